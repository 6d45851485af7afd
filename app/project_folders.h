#pragma once

#include <string>
#include <vector>

struct Workspace;

// How a new configuration's name was taken.
enum class New_Project_Outcome {
    Created,
    Name_Not_Valid,  // empty, not a single folder name, hidden (".name"), or the folder cannot be made
    Already_Exists,  // a configuration of that name exists, in any letter case
};

// Makes the folder of a new configuration under PROJECTS with its bin folder and
// makes it active (Project_Name as typed, Project_Dir, set_files). The name is
// used as typed, blanks included. When it is refused nothing is created and the
// workspace is unchanged.
New_Project_Outcome Create_Project(Workspace& ws, const std::string& name);

// The configuration folders under PROJECTS in the file system's order, without
// hidden (dot) folders and without folders whose name is not valid UTF-8.
std::vector<std::string> List_Project_Folders(const std::string& projects_dir);

// The active configuration's folder name; empty when Project_Dir is PROJECTS itself.
std::string Current_Project_Folder(const Workspace& ws);

// The first of names equal to name ignoring letter case, or -1.
int Find_Name_Ignoring_Case(const std::vector<std::string>& names, const std::string& name);

// Makes the configuration of that folder active, as Open Configuration does.
void Activate_Project_Folder(Workspace& ws, const std::string& folder_name);
