/*
 * Turns a model, a port or address and the chosen options into the command line of an external
 * updater, and runs it. Tables map models to a program and a firmware file; Find_Updater picks the
 * row and Updater_Call puts the arguments in order. Models with an Ethernet job writer take
 * another path: the job is written to a file and the updater is started without arguments.
 * Building a call starts nothing, so callers pass the result to Run_Program, which turns the way
 * the program ended into a status with a readable message.
 */
#include "update/update_commands.h"

#include <cstring>

#include "app/int_text.h"
#include "app/trim.h"
#include "platform/file_io.h"
#include "platform/program_runner.h"

namespace update {
namespace {

constexpr int Any_Model = -1;
// The boot port that the TCP updaters are told.
constexpr const char* Tcp_Boot_Port = "2007";

// Only Plan_Ethernet_Update reads this choice. The CAN, USB and serial calls pass the bin folder
// whatever the row says.
enum class Image_Argument { Bank_File, Bin_Folder };

struct Updater_Row {
    int model;  // Any_Model: every model not listed
    const char* program;
    const char* firmware;
    Image_Argument image = Image_Argument::Bin_Folder;
};

// The Ethernet dialog's TCP updaters (the models without an Ethernet job).
// Model 9 has no updater of its own and runs model 0's.
const Updater_Row Tcp_Updaters[] = {
    {2, "TCP_59103_Update.exe", "sim59103.sim", Image_Argument::Bank_File},
    {3, "TCP_59104_Update.exe", "sim59104.sim", Image_Argument::Bank_File},
    {5, "TCP_59106_Update.exe", "sim59106.sim", Image_Argument::Bin_Folder},
    {8, "TCP_59109_Update.exe", "sim59109.sim", Image_Argument::Bin_Folder},
    {11, "TCP_59112_Update.exe", "sim59112.sim", Image_Argument::Bin_Folder},
    {Any_Model, "TCP_59101_Update.exe", "sim59101.sim", Image_Argument::Bank_File},
};

// This table and the USB and serial ones below have no Any_Model row, so an unlisted model finds
// nothing and its caller returns no call.
const Updater_Row CAN_Updaters[] = {
    {10, "CAN_59111_Update.exe", "Sim59111.sim"},
    {12, "CAN_59113_Update.exe", "Sim59113.sim"},
};

const Updater_Row USB_Updaters[] = {
    {12, "USB_59113_Update.exe", "sim59113.sim"},
    {13, "USB_59114_Update.exe", "sim59114.sim"},
};

const Updater_Row Serial_Updaters[] = {
    {5, "Ser_59132_Update.exe", "sim59133.sim"},
};

// Used directly and never searched, so its model value plays no part.
const Updater_Row Serial_Wizard_Updater = {Any_Model, "Ser_59103_Update.exe", "sim59103.sim"};

template <size_t N>
const Updater_Row* Find_Updater(const Updater_Row (&rows)[N], int model) {
    // An exact match wins wherever the Any_Model row stands. In Tcp_Updaters model 5 gives
    // TCP_59106_Update.exe and model 9 falls to TCP_59101_Update.exe; in CAN_Updaters model 9
    // gives null.
    const Updater_Row* fallback = nullptr;
    for (const auto& row : rows) {
        if (row.model == model) return &row;
        if (row.model == Any_Model) fallback = &row;
    }
    return fallback;
}

std::string Bin_Folder(const Update_Folders& folders) { return platform::join_path(folders.project_dir, "bin"); }

// Leading words, then the option words, the firmware file and the image
// argument, the order every older updater takes.
Program_Call Updater_Call(const Updater_Row& row, std::vector<std::string> arguments,
                          const std::vector<std::string>& option_words, const std::string& image_argument,
                          const Update_Folders& folders) {
    // The updaters read their arguments by position, so the order matters. For the serial wizard
    // on port COM3 the list is COM3, the option words, the path of sim59103.sim in master_dir, and
    // the project's bin folder ending in "/".
    arguments.insert(arguments.end(), option_words.begin(), option_words.end());
    arguments.push_back(platform::path_ignoring_case(folders.master_dir, row.firmware));
    arguments.push_back(image_argument);
    return {platform::path_ignoring_case(folders.app_dir, row.program), std::move(arguments)};
}

// The bin folder with its separator at the end, as the CAN, USB and serial updaters take it.
std::string Bin_Folder_With_Separator(const Update_Folders& folders) { return Bin_Folder(folders) + "/"; }

}  // namespace

Program_Call Ethernet_Update_Program(const Update_Folders& folders) {
    return {platform::path_ignoring_case(folders.app_dir, "Ethernet_Update.exe"), {}};
}

platform::Status Run_Ethernet_Job(const Job_Request& request, platform::XmlDocument& document) {
    const platform::Status written = Write_Ethernet_Job(request, document, Ethernet_Job_Path(request.folders.app_dir));
    // Stops here so that the updater is not started when its job could not be written.
    if (!written) return written;
    return Run_Program(Ethernet_Update_Program(request.folders), request.folders);
}

platform::Status Run_Program(const Program_Call& call, const Update_Folders& folders) {
    // The status covers starting and ending only. An empty status means that no failure was seen,
    // and the callers then show no message.
    const platform::Program_Run run = platform::Start_Program(call.program, call.arguments, 0, folders.app_dir);
    const std::string program = "The update program \"" + call.program + "\"";
    switch (run.outcome) {
        case platform::Program_Run::Outcome::Not_Started:
            return platform::Status::failure(program + " could not be started: " + std::strerror(run.error_number) +
                                             ". The converter was not updated.");
        case platform::Program_Run::Outcome::Ended:
            // The signal is tested before the exit code, so a program that was killed is reported
            // as such and not by a code.
            if (run.signal != 0)
                return platform::Status::failure(program + " was stopped by signal " + std::to_string(run.signal) +
                                                 " before it ended. The update did not complete.");
            if (run.exit_code != 0)
                return platform::Status::failure(program + " ended with exit code " + std::to_string(run.exit_code) +
                                                 ". The update did not complete.");
            return {};
        // A program that has not ended yet counts as success, so a failure it meets later is not
        // reported from here.
        case platform::Program_Run::Outcome::Still_Running: return {};
    }
    return {};
}

Ethernet_Update_Plan Plan_Ethernet_Update(int model, const std::string& ip_address, const Update_Options& options,
                                          const Update_Folders& folders) {
    // Models with a job writer leave here and never reach the table below. The returned writer
    // also tells the caller which of the two ways to take.
    if (auto writer = Ethernet_Job_Writer_For(model)) return {writer, Ethernet_Update_Program(folders)};
    // The dereference relies on the Any_Model row in Tcp_Updaters: without that row an unlisted
    // model would give a null pointer.
    const Updater_Row& row = *Find_Updater(Tcp_Updaters, model);
    // Model 2 is given the path of bank.bin inside the project's bin folder, model 5 the folder
    // itself, without the "/" that the other kinds of updater get.
    const std::string image = row.image == Image_Argument::Bank_File
                                  ? platform::join_path(Bin_Folder(folders), "bank.bin")
                                  : Bin_Folder(folders);
    return {std::nullopt, Updater_Call(row, {ip_address, Tcp_Boot_Port}, Option_Words(options), image, folders)};
}

std::optional<Program_Call> CAN_Update_Call(int model, const std::string& port, int baud_index,
                                            const Update_Options& options, const Update_Folders& folders) {
    const Updater_Row* row = Find_Updater(CAN_Updaters, model);
    if (!row) return std::nullopt;
    // The baud rate goes out as its index in decimal text, so index 3 is sent as "3" and not as a
    // speed.
    return Updater_Call(*row, {port, std::to_string(baud_index)}, Option_Words(options),
                        Bin_Folder_With_Separator(folders), folders);
}

std::optional<Program_Call> Boot_Update_Call(Boot_Port_Kind kind, int model, const std::string& port,
                                             const std::vector<std::string>& option_words,
                                             const Update_Folders& folders) {
    // Every kind other than USB is looked up in the serial table. The same model can have a row in
    // one table and none in the other: 12 is found for USB only, 5 for serial only.
    const Updater_Row* row =
        kind == Boot_Port_Kind::USB ? Find_Updater(USB_Updaters, model) : Find_Updater(Serial_Updaters, model);
    if (!row) return std::nullopt;
    return Updater_Call(*row, {port}, option_words, Bin_Folder_With_Separator(folders), folders);
}

Program_Call Serial_Wizard_Call(const std::string& port, const Update_Options& options, const Update_Folders& folders) {
    return Updater_Call(Serial_Wizard_Updater, {port}, Option_Words(options), Bin_Folder_With_Separator(folders),
                        folders);
}

bool Valid_IP(std::string_view IP, std::string& ip1, std::string& ip2, std::string& ip3, std::string& ip4) {
    // The views point into the caller's text while the parts are being written, so IP must not
    // refer to one of the four output strings.
    std::string_view rest = Trim(IP);
    std::string* parts[] = {&ip1, &ip2, &ip3};
    for (std::string* part : parts) {
        const size_t dot = rest.find('.');
        // Parts found so far stay written: "10.0" sets ip1 to "10" and returns false with the
        // others untouched. Callers should use the parts only after true.
        if (dot == std::string_view::npos) return false;
        *part = std::string(Trim(rest.substr(0, dot)));
        rest = Trim(rest.substr(dot + 1));
    }
    // Takes all that follows the third dot, so "1.2.3.4.5" leaves "4.5" here for the number check
    // to judge.
    ip4 = std::string(rest);
    for (const std::string* part : {&ip1, &ip2, &ip3, &ip4}) {
        // The default of 1000 lies outside 0 to 255, so a part that is not a number fails the same
        // range test as one that is too large. The outputs keep their trimmed text and are not
        // rewritten as numbers.
        const int32_t value = Str_To_Int_Def(*part, 1000);
        if (value < 0 || value > 255) return false;
    }
    return true;
}

std::string Join_IP(const std::string& ip1, const std::string& ip2, const std::string& ip3, const std::string& ip4) {
    // Joins the parts as they are. The range check is Valid_IP's work.
    return ip1 + "." + ip2 + "." + ip3 + "." + ip4;
}

}  // namespace update
