/*
 * Turns dialog choices into option flags and flags into updater words, and takes a snapshot of the
 * workspace folders.
 */
#include "update/update_options.h"

#include "app/workspace.h"

namespace update {

std::vector<std::string> Option_Words(const Update_Options& options) {
    return {options.firmware ? "FW" : "NO", options.read_firmware ? "FR" : "NO", options.configuration ? "PW" : "NO",
            options.read_configuration ? "PR" : "NO"};
}

Update_Options Boot_Dialog_Options(int option_index, bool read_back) {
    Update_Options options;
    // Only the opposite index switches a part off, so -1 and 0 both keep firmware and
    // configuration, while 2 with read-back gives NO NO PW PR.
    options.firmware = option_index != 2;
    options.configuration = option_index != 1;
    options.read_firmware = options.firmware && read_back;
    options.read_configuration = options.configuration && read_back;
    return options;
}

Update_Folders Current_Update_Folders() {
    const Workspace& ws = workspace();
    return {ws.App_Dir, ws.Master_Dir, ws.Project_Dir};
}

}  // namespace update
