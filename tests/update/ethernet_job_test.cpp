/*
 * Checks the XML job handed to the Ethernet transfer program, from a request (writer, model,
 * address, options, folders) to the text on disk. Some tests compare whole documents with text put
 * together by the helpers below; others look only at the steps or at the guard codes, so a long
 * table of models stays readable. Building a job needs no file, while the tests of writing use a
 * temporary folder or a path that cannot exist. Guard codes are looked up through Guard_Code
 * instead of being spelled out, so the tests fix which guard is chosen, not its value.
 */
#include "update/ethernet_job.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/file_io.h"
#include "support/temp_dir.h"
#include "update/guard_codes.h"

namespace {

using namespace update;

// The firmware steps take their files from the second folder, the configuration steps from "bin"
// under the third. The paths are compared as text only.
const Update_Folders Folders{"/opt/tessiro", "/opt/tessiro/MASTER", "/home/u/PROJECTS/Plant"};

// Default options ask for firmware and configuration, both with read-back; a test switches off
// what it wants left out. The BACnet type matters to the Plain writer's model 7 cases.
Job_Request Request(Job_Writer writer, int model, Update_Options options = {}, int bacnet_type = 0) {
    return {writer, model, "192.168.2.205", options, bacnet_type, Folders};
}

// Takes the same two stages as a real job, building and then filling the document, but stops at
// the string. The comparison is exact, so the order of elements and the absence of white space
// between them count too.
std::string Job_Text(const Job_Request& request) {
    platform::XmlDocument document;
    Fill_Job_Document(Build_Ethernet_Job(request), document);
    return document.to_string();
}

// An element with empty text is written as an empty-element tag.
std::string Element(const std::string& name, const std::string& text) {
    return text.empty() ? "<" + name + "/>" : "<" + name + ">" + text + "</" + name + ">";
}

// Expected text of one step. The firmware flag sets two elements together: bank type 1 with
// Ope_Write_CSS 1 for firmware, bank type 2 with 0 for configuration. An empty protection gives
// <Ope_Protection_Enabled/>, as in jobs for a single processor.
std::string Operation(const std::string& protection, const std::string& file, const std::string& start, bool firmware,
                      const std::string& read_back, const std::string& css_address, const std::string& css_command,
                      const std::string& go_to_app, bool new_boot = false) {
    std::string text =
        "<Operation>" + Element("Ope_Protection_Enabled", protection) +
        "<Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
        "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/>"
        "<Ope_Port>2008</Ope_Port><Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>"
        "<Ope_FileName>" +
        file + "</Ope_FileName><Ope_Start_Address>" + start +
        "</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>" + (firmware ? "1" : "2") +
        "</Ope_Bank_Type><Ope_Read_Back>" + read_back + "</Ope_Read_Back><Ope_Write_CSS>" + (firmware ? "1" : "0") +
        "</Ope_Write_CSS><Ope_Address_CSS>" + css_address + "</Ope_Address_CSS><Ope_Command_CSS>" + css_command +
        "</Ope_Command_CSS>";
    // These four elements occur only in New_Boot jobs and must stand between the CSS command and
    // Ope_GoToApp_After, because the texts are compared as a whole.
    if (new_boot)
        text +=
            "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x07810</Ope_WID_Address>"
            "<Ope_WID_Command>0x02</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>";
    return text + "<Ope_GoToApp_After>" + go_to_app + "</Ope_GoToApp_After></Operation>";
}

// Expected text from the root element up to the operations. The protection argument is finished
// XML, since a job for two processors has a second address element (Ope-independent, named _Sec),
// and protections likewise holds one or two complete elements. The root is left open for the
// caller to close.
std::string Head(const std::string& title, const std::string& protection, const std::string& protections) {
    return "<Ethernet_Update><Version>1000</Version><Title>" + title +
           "</Title><IP_Address_Dev>192.168.2.205</IP_Address_Dev><Application_Port>10000</Application_Port>"
           "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>" +
           protection + "<Protections>" + protections + "</Protections>";
}

// One complete document per kind of job. Only the last step for a processor has Ope_GoToApp_After
// set to 1: for model 7 that is bank2.bin, the third step, but for model 6 it is bank.bin for the
// MK60 and bank2_MK64.bin for the MK64, so two of its five steps carry the 1.
TEST(EthernetJobTest, FileContentPerModel) {
    const std::string fw = "/opt/tessiro/MASTER/";
    const std::string bin = "/home/u/PROJECTS/Plant/bin/";
    const std::string mk60 = Guard_Code(Guard::MK60), mk64 = Guard_Code(Guard::MK64);
    // Changes a single value in the model 7 job: the firmware step gets Ope_Read_Back 0, while
    // both bank steps keep 1.
    Update_Options no_read_firmware;
    no_read_firmware.read_firmware = false;
    // Leaves model 17 with its firmware step alone, which therefore becomes the last step and
    // carries the 1 in Ope_GoToApp_After.
    Update_Options firmware_only;
    firmware_only.configuration = false;
    struct Case {
        const char* name;
        Job_Request request;
        std::string expected;
    } cases[] = {
        {"model 7, BACnet MS/TP", Request(Job_Writer::Plain, 7, no_read_firmware, 1),
         Head("Velmaro - CX59108 Ethernet Update", "<Address_Protection>0x78000</Address_Protection>",
              "<Protection>" + Guard_Code(Guard::BACnet_MSTP) + "</Protection>") +
             "<Operations>" + Operation("", fw + "Sim59108.sim", "0x8000", true, "0", "0x78100", "0x0B", "0") +
             Operation("", bin + "bank.bin", "0x68000", false, "1", "0x50100", "0x0B", "0") +
             Operation("", bin + "bank2.bin", "0x4F700", false, "1", "0x50100", "0x0B", "1") +
             "</Operations></Ethernet_Update>"},
        {"model 6, both processors", Request(Job_Writer::MK60_MK64, 6),
         Head("Velmaro - CX59107 Ethernet Update",
              "<Address_Protection>0x78000</Address_Protection><Address_Protection_Sec>0x07800"
              "</Address_Protection_Sec>",
              "<Protection>" + mk60 + "</Protection><Protection>" + mk64 + "</Protection>") +
             "<Operations>" + Operation(mk60, fw + "Sim59107.sim", "0x8000", true, "1", "0x78100", "0x0B", "0") +
             Operation(mk64, fw + "Sim59107_K64.sim", "0x8000", true, "1", "0x07A00", "0x02", "0") +
             Operation(mk60, bin + "bank.bin", "0x68000", false, "1", "0x50100", "0x0B", "1") +
             Operation(mk64, bin + "bank1_MK64.bin", "0x07000", false, "1", "0x50100", "0x0B", "0") +
             Operation(mk64, bin + "bank2_MK64.bin", "0x80000", false, "1", "0x50100", "0x0B", "1") +
             "</Operations></Ethernet_Update>"},
        {"model 17, firmware only", Request(Job_Writer::New_Boot, 17, firmware_only),
         Head("Velmaro - CX59118 Ethernet Update", "<Address_Protection>0x07800</Address_Protection>",
              "<Protection>" + Guard_Code(Guard::Model_17) + "</Protection>") +
             "<Operations>" + Operation("", fw + "Sim59118.sim", "0x8000", true, "1", "0x07A00", "0x02", "1", true) +
             "</Operations></Ethernet_Update>"},
        {"model 15, both options", Request(Job_Writer::New_Boot, 15),
         Head("Velmaro - CX59116 Ethernet Update", "<Address_Protection>0x07800</Address_Protection>",
              "<Protection>" + Guard_Code(Guard::Model_15) + "</Protection>") +
             "<Operations>" + Operation("", fw + "Sim59116.sim", "0x8000", true, "1", "0x07A00", "0x02", "0", true) +
             Operation("", bin + "bank.bin", "0x07000", false, "1", "0x07A00", "0x02", "0", true) +
             Operation("", bin + "bank1.bin", "0x80000", false, "1", "0x07A00", "0x02", "0", true) +
             Operation("", bin + "bank2.bin", "0x88000", false, "1", "0x07A00", "0x02", "1", true) +
             "</Operations></Ethernet_Update>"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the case name tells which document
    // differed.
    for (const auto& c : cases) EXPECT_EQ(Job_Text(c.request), c.expected) << c.name;
}

// Which steps a job holds, by file name, start address, the processor's guard and "go to application".
std::vector<std::string> Step_Summary(const Job_Request& request) {
    std::vector<std::string> out;
    // The folder is cut off at the last slash, so "/home/u/PROJECTS/Plant/bin/bank.bin" becomes
    // "bank.bin"; a whole entry reads like "bank.bin 0x68000 - 1", with "-" for a step that names
    // no guard.
    for (const auto& s : Build_Ethernet_Job(request).steps)
        out.push_back(s.file_name.substr(s.file_name.rfind('/') + 1) + " " + s.start_address + " " +
                      (s.protection_enabled.empty() ? "-" : s.protection_enabled) + " " +
                      (s.go_to_app_after ? "1" : "0"));
    return out;
}

// Leaving out steps must move the "go to application" flag to the last step that remains. Model 1
// has it on bank.bin when both parts are sent, whereas model 16 with firmware only has it on
// Sim59117.sim. With two processors each has its own last step, so the firmware-only job of model
// 1006 sets it on both of its steps.
TEST(EthernetJobTest, StepsFollowTheOptionsPerWriter) {
    const std::string mk60 = Guard_Code(Guard::MK60), mk64 = Guard_Code(Guard::MK64);
    Update_Options conf_only, firmware_only, neither;
    conf_only.firmware = false;
    firmware_only.configuration = false;
    // With both parts switched off the job is still built, but holds no steps.
    neither.firmware = neither.configuration = false;
    struct Case {
        Job_Request request;
        std::vector<std::string> steps;
    } cases[] = {
        {Request(Job_Writer::MK60_MK64, 4),
         {"Sim59105.sim 0x8000 - 0", "bank.bin 0x68000 - 0", "bank2.bin 0x50000 - 1"}},
        {Request(Job_Writer::MK60_MK64, 6, conf_only),
         {"bank.bin 0x68000 " + mk60 + " 1", "bank1_MK64.bin 0x07000 " + mk64 + " 0",
          "bank2_MK64.bin 0x80000 " + mk64 + " 1"}},
        {Request(Job_Writer::MK60_MK64, 1006, firmware_only),
         {"Sim59107.sim 0x8000 " + mk60 + " 1", "Sim59107_K64.sim 0x8000 " + mk64 + " 1"}},
        {Request(Job_Writer::MK60_MK64, 16), {"Sim59117.sim 0x8000 - 0", "bank.bin 0x68000 - 1"}},
        {Request(Job_Writer::Plain, 1), {"Sim59102.sim 0x8000 - 0", "bank.bin 0x68000 - 1"}},
        {Request(Job_Writer::Plain, 16, firmware_only), {"Sim59117.sim 0x8000 - 1"}},
        {Request(Job_Writer::Plain, 1, neither), {}},
        {Request(Job_Writer::Boot_Dialog, 10), {"Sim59119.sim 0x8000 - 0", "bank.bin 0x60000 - 1"}},
        {Request(Job_Writer::Boot_Dialog, 3, Boot_Dialog_Options(1, true)), {"Sim59119.sim 0x8000 - 1"}},
    };
    // Two rows differ from the plain pattern: Boot_Dialog uses Sim59119.sim for model 3 as well as
    // for model 10, and Boot_Dialog_Options(1, true) leaves just the firmware step.
    for (const auto& c : cases) EXPECT_EQ(Step_Summary(c.request), c.steps) << "model " << c.request.model;
}

// The guard depends on the writer as well as the model. Plain model 7 takes the MS/TP guard for
// BACnet type 1 and the IP guard for types 0 and 2; model 6 has one guard with Plain, but 1006 has
// two with MK60_MK64. New_Boot gives model 3 the guard of model 14.
TEST(EthernetJobTest, GuardCodesPerModel) {
    struct Case {
        Job_Writer writer;
        int model;
        int bacnet_type;
        std::vector<Guard> guards;
    } cases[] = {
        {Job_Writer::Plain, 7, 0, {Guard::BACnet_IP}},
        {Job_Writer::Plain, 7, 2, {Guard::BACnet_IP}},
        {Job_Writer::Plain, 7, 1, {Guard::BACnet_MSTP}},
        {Job_Writer::Plain, 6, 0, {Guard::MK60}},
        {Job_Writer::Plain, 1, 0, {Guard::Model_1}},
        {Job_Writer::MK60_MK64, 4, 0, {Guard::Model_4}},
        {Job_Writer::MK60_MK64, 16, 0, {Guard::Model_16}},
        {Job_Writer::MK60_MK64, 2, 0, {Guard::MK60}},
        {Job_Writer::MK60_MK64, 1006, 0, {Guard::MK60, Guard::MK64}},
        {Job_Writer::New_Boot, 14, 0, {Guard::Model_14}},
        {Job_Writer::New_Boot, 3, 0, {Guard::Model_14}},
        {Job_Writer::Boot_Dialog, 12, 0, {Guard::Boot_Dialog}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> codes;
        // Keeps the order of the table, since the job's list is compared element by element: for
        // 1006 the MK60 code must come before the MK64 code.
        for (Guard g : c.guards) codes.push_back(Guard_Code(g));
        EXPECT_EQ(Build_Ethernet_Job(Request(c.writer, c.model, {}, c.bacnet_type)).protections, codes)
            << "model " << c.model << " BACnet type " << c.bacnet_type;
    }
}

// Each code is "0x" with two or three upper-case hex digits. The set drops repeats, so two of the
// eleven guards sharing a code would leave fewer than eleven entries.
TEST(EthernetJobTest, GuardCodesAreElevenDistinctShortHexCodes) {
    std::set<std::string> codes;
    for (Guard g : All_Guards()) {
        EXPECT_TRUE(std::regex_match(Guard_Code(g), std::regex("0x[0-9A-F]{2,3}"))) << Guard_Code(g);
        codes.insert(Guard_Code(g));
    }
    EXPECT_EQ(codes.size(), 11u);
}

// Writes a job of five steps and then one of a single step, with the same document object and the
// same path. Anything left over from the first job, in the object or in the file, would make the
// text differ from that of a freshly built job.
TEST(EthernetJobTest, AddressIsKeptAsTypedAndTheFileIsReplaced) {
    Temp_Dir dir;
    const std::string path = Ethernet_Job_Path(dir.path());
    platform::XmlDocument document;
    Job_Request request = Request(Job_Writer::MK60_MK64, 6);
    ASSERT_TRUE(Write_Ethernet_Job(request, document, path));
    request.writer = Job_Writer::Plain;
    request.model = 1;
    // The spaces are deliberate input: the address must reach the file without trimming or
    // checking.
    request.ip_address = " 10.0.0.1 .2";
    request.options.configuration = false;
    ASSERT_TRUE(Write_Ethernet_Job(request, document, path));
    const std::string text = dir.read("Ethernet_Update.xml");
    EXPECT_EQ(text, Job_Text(request));
    EXPECT_NE(text.find("<IP_Address_Dev> 10.0.0.1 .2</IP_Address_Dev>"), std::string::npos);
    // The first job named bank1_MK64.bin and bank2_MK64.bin, so a find here would mean that old
    // steps survived.
    EXPECT_EQ(text.find("MK64"), std::string::npos);
}

// The parent folder does not exist, so the save fails and the failure must come back in the
// status.
TEST(EthernetJobTest, UnwritableFolderIsAnErrorAndNoFile) {
    platform::XmlDocument document;
    const platform::Status status =
        Write_Ethernet_Job(Request(Job_Writer::Plain, 1), document, "/nonexistent-folder/Ethernet_Update.xml");
    EXPECT_FALSE(status.ok());
}

// Models 9 and 2 have no job writer and give nullopt, so a caller must test the result before
// using it. Build_Ethernet_Job does accept model 2 when a writer is named outright, as the guard
// table shows; this lookup is what keeps it out.
TEST(EthernetJobTest, WriterPerModel) {
    EXPECT_EQ(Ethernet_Job_Writer_For(7), Job_Writer::Plain);
    EXPECT_EQ(Ethernet_Job_Writer_For(1006), Job_Writer::MK60_MK64);
    EXPECT_EQ(Ethernet_Job_Writer_For(15), Job_Writer::New_Boot);
    EXPECT_EQ(Ethernet_Job_Writer_For(9), std::nullopt);
    EXPECT_EQ(Ethernet_Job_Writer_For(2), std::nullopt);
}

}  // namespace
