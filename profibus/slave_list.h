#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/result.h"
#include "profibus/gsd_file.h"
#include "profibus/slave_model.h"

// The slave list window's logic without widgets: the tree texts, the list
// checks before a save, removing a slave and bringing a GSD file into the
// project's GSD_File folder.

// A slave node and its nine detail lines, in tree order.
constexpr int Slave_Detail_Count = 9;
struct Slave_Node_Texts {
    std::string node;
    std::array<std::string, Slave_Detail_Count> details;
};

// The root line: the model's hardware code and the master's kind.
std::string Slave_Root_Text(int model_type);

// The node of a slave. The address and the Modbus ID are shown as given: the
// stored numbers after a load, the typed texts right after an add or modify.
Slave_Node_Texts Slave_Node_Of(const Device& device, int model_type, const std::string& id_text,
                               const std::string& id_modbus_text);
Slave_Node_Texts Slave_Node_Of(const Device& device, int model_type);

// The checks before a save, in their order; the message of the first that
// fails, nothing when the list may be saved.
std::optional<std::string> check_IDs(const std::vector<Device>& devices, int model_type);

// Takes the slave at index out of the list; the later ones move up. An index
// outside the list changes nothing.
void Remove_Slave(std::vector<Device>& devices, int index);

// The project's folder of GSD copies.
std::string GSD_Folder(const std::string& project_dir);

// Brings the chosen GSD file into the GSD_File folder and gives the copy's
// path. A file already in the folder is used as it is. When the folder holds
// a file of that name (in any letter case), ask_overwrite decides; that copy
// keeps its name and every slave naming it uses the new contents. Nothing when
// the user declines. The chosen file is decoded first: one that the GSD
// reader refuses gives its error (naming the chosen file) and nothing is
// written, so a damaged file never replaces a copy that other slaves use.
template <class Ask>
platform::Result<std::optional<std::string>> Copy_GSD_Into_Project(const std::string& project_dir,
                                                                   const std::string& source, Ask&& ask_overwrite);

// The path of a slave's GSD copy, found in any letter case (the name as stored
// when there is none); an error when the stored name is not a single file name
// (a project file edited to point elsewhere).
platform::Result<std::string> GSD_Copy_Of(const std::string& project_dir, const std::string& nome_gds);

namespace slave_list_detail {
struct GSD_Target {
    std::string destination;
    bool same_file = false;  // the source is the copy itself
    bool exists = false;     // a copy of that name is there already
};
platform::Result<GSD_Target> Find_GSD_Target(const std::string& project_dir, const std::string& source);
// Made only when a file is copied into it, so a cancelled add leaves no folder.
platform::Status Make_GSD_Folder(const std::string& project_dir);
}  // namespace slave_list_detail

template <class Ask>
platform::Result<std::optional<std::string>> Copy_GSD_Into_Project(const std::string& project_dir,
                                                                   const std::string& source, Ask&& ask_overwrite) {
    auto target = slave_list_detail::Find_GSD_Target(project_dir, source);
    if (!target) return target.error();
    if (target->same_file) return std::optional<std::string>(target->destination);
    if (target->exists && !ask_overwrite()) return std::optional<std::string>();
    // Read as a GSD file is, so a pipe or a device picked under "Any file" is refused at once.
    auto bytes = Read_GSD_File(source);
    if (!bytes) return bytes.error();
    TGSD_File decoded;
    decoded.NameFile_GSD = source;
    if (platform::Status read = decoded.Decode_File_Contents(*bytes); !read) return read.error();
    if (auto made = slave_list_detail::Make_GSD_Folder(project_dir); !made) return made.error();
    if (auto copied = platform::write_file_atomically(target->destination, *bytes); !copied) return copied.error();
    return std::optional<std::string>(target->destination);
}
