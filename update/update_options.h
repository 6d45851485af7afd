#pragma once

#include <string>
#include <vector>

namespace update {

// The four choices of every update dialog: write the firmware, read it back,
// write the configuration images, read them back. All set at start.
struct Update_Options {
    bool firmware = true;
    bool read_firmware = true;
    bool configuration = true;
    bool read_configuration = true;
};

// The words by which the updaters receive the options: "FW" or "NO", "FR" or
// "NO", "PW" or "NO", "PR" or "NO", in that order.
std::vector<std::string> Option_Words(const Update_Options& options);

// The USB dialog's choices: one list (0 "Firmware + Configuration",
// 1 "Firmware", 2 "Configuration"; -1 none chosen) and one "Read Back" box,
// which reads back whatever is written.
Update_Options Boot_Dialog_Options(int option_index, bool read_back);

// Where the updaters and their files are: the executable's folder, the
// firmware folder and the project folder.
struct Update_Folders {
    std::string app_dir;
    std::string master_dir;
    std::string project_dir;
};
// The folders of the workspace as they are now.
Update_Folders Current_Update_Folders();

}  // namespace update
