#pragma once

#include <string>

#include "platform/result.h"

// The folders beside the executable and the active project's file paths, read
// by every window. Set at start and when a project is created or opened; the
// project file paths are assigned by set_files only.
struct Workspace {
    std::string App_Dir;  // the executable's folder, no trailing separator
    std::string Master_Dir;
    std::string Projects_Dir;
    std::string Setting_Dir;
    std::string Language_Dir;

    std::string Project_Name;  // shown and stored unchanged; "\" + name after start and Open
    std::string Project_Dir;   // never empty after start: Projects_Dir when nothing is active
    std::string Device_IP = "192.168.2.205";
    std::string Language_Name = "English";
    bool Enable_Internet = false;
    bool Enable_Update = false;

    std::string App_Title;
    std::string SW_Code;
    std::string SW_Desc;

    std::string Pargen_File;
    std::string Net_Profi_File;
    std::string Profi_Opt_File;
    std::string DefOffset_File;
    std::string BACnet_SetAccess_File;
    std::string BACnet_BDT_File;
    std::string BACnet_Access_File;
    std::string PDO_Access_File;
    std::string SDO_Client_Access_File;
    std::string SDO_Server_Access_File;
    std::string IEC61850_Variables_File;
    std::string TLS_Known_Cert_File;
    std::string MQTT_Set_Topic_File;
    std::string LoRaWAN_SetAccess_File;
};

// The program's one workspace.
Workspace& workspace();

inline constexpr const char* Default_Device_IP = "192.168.2.205";
inline constexpr const char* Default_Language_Name = "English";

// Sets the folder globals under app_dir and creates MASTER, PROJECTS, SETTING
// and LANGUAGE where missing (a folder that cannot be made is not reported).
void Init_Workspace_Folders(Workspace& ws, const std::string& app_dir);

// Assigns every project file path from ws.Project_Dir, for the built model.
void set_files(Workspace& ws);

// The settings file of the built model (XML) and its read-only INI fallback.
std::string Settings_File_Path(const Workspace& ws);
std::string Settings_Ini_Path(const Workspace& ws);

// Reads the settings file into the workspace (last project, device address,
// language, internet options), each value on its own with its default. A file
// that is not well-formed counts as missing; so does a project name that is
// not a single folder name (it would lead outside PROJECTS).
void Read_Settings(Workspace& ws);

// Makes the last project active: "\" in front of the name, the folder when it
// exists, else PROJECTS itself; then set_files.
void Activate_Last_Project(Workspace& ws);

// True when a configuration's folder is active (Project_Dir is not PROJECTS itself).
bool Has_Open_Project(const Workspace& ws);

// Writes the settings file; an error names the file.
platform::Status Save_Setting(const Workspace& ws);
