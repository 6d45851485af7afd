/*
 * Turns an update request into the XML job that the Ethernet transfer program reads.
 * Build_Ethernet_Job picks title and firmware from a table, collects the guard codes and lets the
 * step function of the request's writer append the transfers in the order they are to run.
 * Fill_Job_Document then copies that job into XML without further decisions, and
 * Write_Ethernet_Job does both and saves the result. Which step starts the application again
 * depends on what follows it, so a step added or moved usually means changing the flags of its
 * neighbours.
 */
#include "update/ethernet_job.h"

#include <cstdio>

#include "compiler/image_addresses.h"
#include "platform/file_io.h"
#include "update/guard_codes.h"

namespace update {
namespace {

constexpr int Any_Model = -1;

struct Title_Row {
    Job_Writer writer;
    int model;  // Any_Model: the writer's row for every model not listed
    const char* title;
    const char* firmware;
};

// Title of the transfer program's window and the firmware file of step F1.
const Title_Row Title_Rows[] = {
    {Job_Writer::MK60_MK64, 4, "Velmaro - CX59105 Ethernet Update", "Sim59105.sim"},
    {Job_Writer::MK60_MK64, 6, "Velmaro - CX59107 Ethernet Update", "Sim59107.sim"},
    {Job_Writer::MK60_MK64, 1006, "Velmaro - CX59107 Ethernet Update", "Sim59107.sim"},
    {Job_Writer::MK60_MK64, 16, "Velmaro - CX59117 Ethernet Update", "Sim59117.sim"},
    {Job_Writer::MK60_MK64, Any_Model, "Velmaro - Ethernet Update", "Sim59107.sim"},
    {Job_Writer::Plain, 1, "Velmaro - CX59102 Ethernet Update", "Sim59102.sim"},
    {Job_Writer::Plain, 6, "Velmaro - CX59107 Ethernet Update", "Sim59107.sim"},
    {Job_Writer::Plain, 1006, "Velmaro - CX59107 Ethernet Update", "Sim59107.sim"},
    {Job_Writer::Plain, 7, "Velmaro - CX59108 Ethernet Update", "Sim59108.sim"},
    {Job_Writer::Plain, 16, "Velmaro - Ethernet Update", "Sim59117.sim"},
    {Job_Writer::Plain, Any_Model, "Velmaro - Ethernet Update", "Sim59131.sim"},
    {Job_Writer::New_Boot, 14, "Velmaro - CX59115 Ethernet Update", "Sim59115.sim"},
    {Job_Writer::New_Boot, 15, "Velmaro - CX59116 Ethernet Update", "Sim59116.sim"},
    {Job_Writer::New_Boot, 17, "Velmaro - CX59118 Ethernet Update", "Sim59118.sim"},
    {Job_Writer::New_Boot, Any_Model, "Velmaro - Ethernet Update", "Sim59115.sim"},
    {Job_Writer::Boot_Dialog, 10, "Velmaro - CX59119 Ethernet Update", "Sim59119.sim"},
    {Job_Writer::Boot_Dialog, Any_Model, "Velmaro - Ethernet Update", "Sim59119.sim"},
};

// A row for the exact model wins wherever it stands; otherwise the writer's Any_Model row is used.
// New_Boot with model 17 gives Sim59118.sim, with an unlisted model Sim59115.sim. Each writer must
// keep an Any_Model row, because the fallback is dereferenced without a test.
const Title_Row& Title_For(Job_Writer writer, int model) {
    const Title_Row* fallback = nullptr;
    for (const auto& row : Title_Rows) {
        if (row.writer != writer) continue;
        if (row.model == model) return row;
        if (row.model == Any_Model) fallback = &row;
    }
    return *fallback;
}

// The firmware's load address, which the boot loader fixes (not an image of the compiler).
constexpr const char* Firmware_Start = "0x8000";
// The CSS address and command of each processor's boot loader; their meaning
// belongs to the transfer program.
constexpr const char* MK60_CSS_Firmware = "0x78100";
constexpr const char* MK60_CSS_Image = "0x50100";
// New_Boot uses this one address for firmware and images, whereas the MK60 has a separate address
// for each.
constexpr const char* MK64_CSS = "0x07A00";
constexpr const char* CSS_Command_MK60 = "0x0B";
constexpr const char* CSS_Command_MK64 = "0x02";

// Pads to at least five upper-case digits, so 0x8000 becomes 0x08000; longer addresses are not
// cut.
std::string Hex_Address(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%05X", unsigned(address));
    return text;
}

// Appends steps in call order. It holds references only, so it must not outlive the request or the
// job; each step function makes its own.
struct Step_Builder {
    const Job_Request& request;
    Ethernet_Job& job;

    // The table's spelling may differ from the file on disk in letter case, so the real name is
    // looked up.
    std::string firmware_file(const std::string& name) const {
        return platform::path_ignoring_case(request.folders.master_dir, name);
    }
    // Image names are joined as given, without a search for other letter cases.
    std::string image_file(const std::string& name) const {
        return platform::join_path(platform::join_path(request.folders.project_dir, "bin"), name);
    }
    void firmware(const std::string& file, const char* address_css, const char* command_css, bool go_to_app,
                  const std::string& protection = "") {
        // The values are matched to the step's fields by position, here and in image, so both
        // lists must follow the order in which the fields are declared.
        job.steps.push_back({protection, firmware_file(file), Firmware_Start, true, request.options.read_firmware,
                             address_css, command_css, go_to_app});
    }
    void image(const std::string& file, uint32_t start, const char* address_css, const char* command_css,
               bool go_to_app, const std::string& protection = "") {
        job.steps.push_back({protection, image_file(file), Hex_Address(start), false,
                             request.options.read_configuration, address_css, command_css, go_to_app});
    }
};

void MK60_MK64_Steps(const Job_Request& r, Ethernet_Job& job, const std::string& firmware) {
    Step_Builder add{r, job};
    const bool single_processor = r.model == 4 || r.model == 16;
    // With two processors each step carries the guard code of the one it is meant for; with a
    // single processor the steps carry none, and the code stands only in the job's own list.
    const std::string mk60 = single_processor ? "" : Guard_Code(Guard::MK60);
    const std::string mk64 = single_processor ? "" : Guard_Code(Guard::MK64);
    const bool conf = r.options.configuration;
    if (r.options.firmware) {
        // Firmware returns to the application only when no configuration follows; otherwise a
        // later image step does so.
        add.firmware(firmware, MK60_CSS_Firmware, CSS_Command_MK60, !conf, mk60);
        if (!single_processor) add.firmware("Sim59107_K64.sim", MK64_CSS, CSS_Command_MK64, !conf, mk64);
    }
    if (!conf) return;
    // Model 4 still has bank2.bin to come, so it must not leave the boot loader here.
    add.image("bank.bin", Bank_Load_Address, MK60_CSS_Image, CSS_Command_MK60, r.model != 4, mk60);
    if (r.model == 4) add.image("bank2.bin", Offset_Map_Load_Address, MK60_CSS_Image, CSS_Command_MK60, true);
    if (!single_processor) {
        add.image("bank1_MK64.bin", MK64_Record_Load_Address, MK60_CSS_Image, CSS_Command_MK60, false, mk64);
        add.image("bank2_MK64.bin", PROFIBUS_Image_Address, MK60_CSS_Image, CSS_Command_MK60, true, mk64);
    }
}

// Model 7 has a second image, so its return to the application moves from bank.bin to bank2.bin.
// For the other models bank.bin is the last step.
void Plain_Steps(const Job_Request& r, Ethernet_Job& job, const std::string& firmware) {
    Step_Builder add{r, job};
    const bool conf = r.options.configuration;
    if (r.options.firmware) add.firmware(firmware, MK60_CSS_Firmware, CSS_Command_MK60, !conf);
    if (!conf) return;
    add.image("bank.bin", Bank_Load_Address, MK60_CSS_Image, CSS_Command_MK60, r.model != 7);
    if (r.model == 7) add.image("bank2.bin", BACnet_Tables_Address, MK60_CSS_Image, CSS_Command_MK60, true);
}

// The three images belong together: only bank2.bin, the last, returns to the application. A full
// update therefore has four steps, the first three with the flag off.
void New_Boot_Steps(const Job_Request& r, Ethernet_Job& job, const std::string& firmware) {
    Step_Builder add{r, job};
    const bool conf = r.options.configuration;
    if (r.options.firmware) add.firmware(firmware, MK64_CSS, CSS_Command_MK64, !conf);
    if (!conf) return;
    add.image("bank.bin", MK64_Record_Load_Address, MK64_CSS, CSS_Command_MK64, false);
    add.image("bank1.bin", PROFIBUS_Image_Address, MK64_CSS, CSS_Command_MK64, false);
    add.image("bank2.bin", Tables_Load_Address, MK64_CSS, CSS_Command_MK64, true);
}

void Boot_Dialog_Steps(const Job_Request& r, Ethernet_Job& job, const std::string& firmware) {
    Step_Builder add{r, job};
    const bool conf = r.options.configuration;
    if (r.options.firmware) add.firmware(firmware, MK60_CSS_Firmware, CSS_Command_MK60, !conf);
    // The bank has its own load address in this dialog, not the Bank_Load_Address of the other
    // writers.
    if (conf) add.image("bank.bin", Boot_Dialog_Bank_Address, MK60_CSS_Image, CSS_Command_MK60, true);
}

// These codes apply to the job as a whole and are separate from those on the steps. Models 6 and
// 1006 list two, one for each processor.
std::vector<std::string> Protections(const Job_Request& r) {
    switch (r.writer) {
        case Job_Writer::MK60_MK64:
            if (r.model == 4) return {Guard_Code(Guard::Model_4)};
            if (r.model == 16) return {Guard_Code(Guard::Model_16)};
            if (r.model == 6 || r.model == 1006) return {Guard_Code(Guard::MK60), Guard_Code(Guard::MK64)};
            return {Guard_Code(Guard::MK60)};
        case Job_Writer::Plain:
            if (r.model == 1) return {Guard_Code(Guard::Model_1)};
            // Type 1 selects the MSTP code; any other value counts as IP.
            if (r.model == 7) return {Guard_Code(r.bacnet_type == 1 ? Guard::BACnet_MSTP : Guard::BACnet_IP)};
            return {Guard_Code(Guard::MK60)};
        case Job_Writer::New_Boot:
            if (r.model == 15) return {Guard_Code(Guard::Model_15)};
            if (r.model == 17) return {Guard_Code(Guard::Model_17)};
            return {Guard_Code(Guard::Model_14)};
        case Job_Writer::Boot_Dialog: return {Guard_Code(Guard::Boot_Dialog)};
    }
    return {};
}

const char* Bool_Text(bool value) { return value ? "1" : "0"; }

}  // namespace

// An empty result means that the model has no job file of this kind. Boot_Dialog is never
// returned, so a caller that wants it must set it in the request.
std::optional<Job_Writer> Ethernet_Job_Writer_For(int model) {
    switch (model) {
        case 1:
        case 7: return Job_Writer::Plain;
        case 4:
        case 6:
        case 16:
        case 1006: return Job_Writer::MK60_MK64;
        case 14:
        case 15:
        case 17: return Job_Writer::New_Boot;
        default: return std::nullopt;
    }
}

// Takes the writer from the request and does not check that it suits the model; an unlisted pair
// gets the writer's general title and firmware. With both options off the job has no steps.
Ethernet_Job Build_Ethernet_Job(const Job_Request& request) {
    const Title_Row& row = Title_For(request.writer, request.model);
    Ethernet_Job job;
    job.title = row.title;
    job.ip_address = request.ip_address;
    job.address_protection = request.writer == Job_Writer::New_Boot ? "0x07800" : "0x78000";
    // Left unset for the other writers, and the document then has no such element.
    if (request.writer == Job_Writer::MK60_MK64) job.address_protection_sec = "0x07800";
    job.protections = Protections(request);
    job.internal_data_write = request.writer == Job_Writer::New_Boot;
    switch (request.writer) {
        case Job_Writer::MK60_MK64: MK60_MK64_Steps(request, job, row.firmware); break;
        case Job_Writer::Plain: Plain_Steps(request, job, row.firmware); break;
        case Job_Writer::New_Boot: New_Boot_Steps(request, job, row.firmware); break;
        case Job_Writer::Boot_Dialog: Boot_Dialog_Steps(request, job, row.firmware); break;
    }
    return job;
}

void Fill_Job_Document(const Ethernet_Job& job, platform::XmlDocument& document) {
    // The document may hold an earlier job, whose root must not remain beside the new one.
    document.clear();
    platform::XmlNode root = document.add_root("Ethernet_Update");
    root.add_child("Version", "1000");
    root.add_child("Title", job.title);
    root.add_child("IP_Address_Dev", job.ip_address);
    root.add_child("Application_Port", "10000");
    root.add_child("Boot_Port", "2008");
    root.add_child("Boot_Port_Sec", "2007");
    root.add_child("Address_Protection", job.address_protection);
    if (job.address_protection_sec) root.add_child("Address_Protection_Sec", *job.address_protection_sec);
    platform::XmlNode protections = root.add_child("Protections");
    for (const auto& code : job.protections) protections.add_child("Protection", code);
    platform::XmlNode operations = root.add_child("Operations");
    for (const auto& step : job.steps) {
        platform::XmlNode op = operations.add_child("Operation");
        // Despite its name this element gets the guard code itself, or an empty text when the step
        // has none, not 1 or 0.
        op.add_child("Ope_Protection_Enabled", step.protection_enabled);
        op.add_child("Ope_GoToBoot_Before", "0");
        op.add_child("Ope_GoToApp_Before", "0");
        op.add_child("Ope_IP_Address", "");
        // Both ports repeat the root's Boot_Port and Boot_Port_Sec, so a change belongs in both
        // places.
        op.add_child("Ope_Port", "2008");
        op.add_child("Ope_Port_Sec", "2007");
        op.add_child("Ope_Erase_Memory", "0");
        op.add_child("Ope_FileName", step.file_name);
        op.add_child("Ope_Start_Address", step.start_address);
        op.add_child("Ope_Memory_Type", "0");
        op.add_child("Ope_Bank_Type", step.firmware ? "1" : "2");
        op.add_child("Ope_Read_Back", Bool_Text(step.read_back));
        // An image step writes 0 here but still lists its CSS address and command below.
        op.add_child("Ope_Write_CSS", Bool_Text(step.firmware));
        op.add_child("Ope_Address_CSS", step.address_css);
        op.add_child("Ope_Command_CSS", step.command_css);
        if (job.internal_data_write) {
            op.add_child("Ope_Write_Internal_Data", "0");
            op.add_child("Ope_WID_Address", "0x07810");
            op.add_child("Ope_WID_Command", "0x02");
            op.add_child("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
        }
        op.add_child("Ope_GoToApp_After", Bool_Text(step.go_to_app_after));
    }
}

std::string Ethernet_Job_Path(const std::string& app_dir) {
    return platform::join_path(app_dir, "Ethernet_Update.xml");
}

// The caller's document is filled before saving, so it holds the new job even when the returned
// status reports a failure.
platform::Status Write_Ethernet_Job(const Job_Request& request, platform::XmlDocument& document,
                                    const std::string& path) {
    Fill_Job_Document(Build_Ethernet_Job(request), document);
    return document.save_file(path);
}

}  // namespace update
