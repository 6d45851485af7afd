#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/ethernet_job.h"
#include "update/update_options.h"

// What each update dialog starts: the program and its arguments, built here
// without widgets. The words of each updater's command line become its
// arguments in order, so a blank or a quote in a typed text stays inside its
// own argument.
namespace update {

// The updaters beside the executable and the firmware files in MASTER are
// found in any letter case, and passed on under the name found.
struct Program_Call {
    std::string program;  // full path, in the executable's folder
    std::vector<std::string> arguments;
};

// The Ethernet update dialog: either the job file and Ethernet_Update.exe
// (without arguments), or the model's TCP updater with the address, the boot
// port, the option words, the firmware file and the image file or folder.
struct Ethernet_Update_Plan {
    std::optional<Job_Writer> job_writer;  // set: write the job first
    Program_Call call;
};
Ethernet_Update_Plan Plan_Ethernet_Update(int model, const std::string& ip_address, const Update_Options& options,
                                          const Update_Folders& folders);
Program_Call Ethernet_Update_Program(const Update_Folders& folders);
// Writes the job beside the executable and then starts Ethernet_Update.exe; a
// job that cannot be saved is the error, and nothing is started. Otherwise as
// Run_Program.
platform::Status Run_Ethernet_Job(const Job_Request& request, platform::XmlDocument& document);
// Starts a program in the executable's folder and waits for it (see Start_Program).
// An updater that cannot be started, ends with an exit code other than 0 or is
// ended by a signal has not updated the converter: that is the error. One still
// running at the time limit goes on by itself and is no error.
platform::Status Run_Program(const Program_Call& call, const Update_Folders& folders);

// The CAN update (models 10 and 12): port, bit-rate index, option words,
// firmware file and the bin folder. None for the other models.
std::optional<Program_Call> CAN_Update_Call(int model, const std::string& port, int baud_index,
                                            const Update_Options& options, const Update_Folders& folders);

// The USB dialog's serial and USB form types: port, option words (none when no
// option is chosen), firmware file and the bin folder. None for the models
// without an updater of that kind.
enum class Boot_Port_Kind { Serial, USB };
std::optional<Program_Call> Boot_Update_Call(Boot_Port_Kind kind, int model, const std::string& port,
                                             const std::vector<std::string>& option_words,
                                             const Update_Folders& folders);

// The older serial wizard: always the same updater.
Program_Call Serial_Wizard_Call(const std::string& port, const Update_Options& options, const Update_Folders& folders);

// Splits a dotted address into its four parts (trimmed); true only when each
// is a number from 0 to 255. The parts found are stored even when it fails.
bool Valid_IP(std::string_view IP, std::string& ip1, std::string& ip2, std::string& ip3, std::string& ip4);

// The address boxes joined with ".", as typed.
std::string Join_IP(const std::string& ip1, const std::string& ip2, const std::string& ip3, const std::string& ip4);

}  // namespace update
