#include "app/project_folders.h"

#include <filesystem>
#include <system_error>

#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "platform/xml_document.h"

namespace fs = std::filesystem;

namespace {

// Names of every entry under folder that is a folder itself, in enumeration order.
std::vector<std::string> sub_folders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_directory(type_ec)) names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

New_Project_Outcome Create_Project(Workspace& ws, const std::string& name) {
    // A name that is not one folder name would put the configuration outside
    // PROJECTS; one that XML cannot hold could not be kept in the settings file;
    // one that begins with "." makes a hidden folder, which Open Configuration
    // does not list, so the configuration could not be opened again.
    if (name.empty() || !platform::is_single_name(name) || platform::find_non_xml_char(name) || name.front() == '.')
        return New_Project_Outcome::Name_Not_Valid;
    // Configurations must move to computers whose folder names do not differ by case.
    if (Find_Name_Ignoring_Case(sub_folders(ws.Projects_Dir), name) >= 0) return New_Project_Outcome::Already_Exists;

    const std::string folder = platform::join_path(ws.Projects_Dir, name);
    std::error_code ec;
    if (!fs::create_directory(folder, ec) || ec) return New_Project_Outcome::Name_Not_Valid;
    if (!platform::make_dir(platform::join_path(folder, "bin"))) {
        fs::remove(folder, ec);  // a configuration without bin is not made at all
        return New_Project_Outcome::Name_Not_Valid;
    }
    ws.Project_Name = name;
    ws.Project_Dir = folder;
    set_files(ws);
    return New_Project_Outcome::Created;
}

std::vector<std::string> List_Project_Folders(const std::string& projects_dir) {
    std::vector<std::string> names;
    for (std::string& name : sub_folders(projects_dir))
        // A name that is not UTF-8 cannot be shown or chosen as it is, so it is not offered.
        if (name.front() != '.' && platform::is_valid_utf8(name)) names.push_back(std::move(name));
    return names;
}

std::string Current_Project_Folder(const Workspace& ws) {
    const std::string prefix = ws.Projects_Dir + "/";
    if (ws.Project_Dir.size() <= prefix.size() || ws.Project_Dir.compare(0, prefix.size(), prefix) != 0) return "";
    return ws.Project_Dir.substr(prefix.size());
}

int Find_Name_Ignoring_Case(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (platform::same_name_ignoring_case(names[i], name)) return static_cast<int>(i);
    return -1;
}

void Activate_Project_Folder(Workspace& ws, const std::string& folder_name) {
    ws.Project_Name = "\\" + folder_name;
    ws.Project_Dir = platform::join_path(ws.Projects_Dir, folder_name);
    set_files(ws);
}
