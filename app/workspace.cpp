/*
 * Holds the program's one Workspace, derives folder and file paths in it and moves settings to and
 * from disk. Order matters at start: Init_Workspace_Folders sets App_Dir, Read_Settings looks
 * there and fills Project_Name, and Activate_Last_Project turns that name into Project_Dir and
 * calls set_files. The file paths are stored strings, so a change of Project_Dir needs set_files
 * again.
 */
#include "app/workspace.h"

#include <optional>

#include "app/ini_file.h"
#include "app/model_catalogue.h"
#include "app/model_type.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

using platform::join_path;

// Built at the first call and handed out by reference, so a change made by one caller is seen by
// the others.
Workspace& workspace() {
    static Workspace ws;
    return ws;
}

void Init_Workspace_Folders(Workspace& ws, const std::string& app_dir) {
    // Trailing slashes are dropped next: "/opt/tool//" becomes "/opt/tool", while a lone "/" stays
    // as the root.
    ws.App_Dir = app_dir;
    while (ws.App_Dir.size() > 1 && ws.App_Dir.back() == '/') ws.App_Dir.pop_back();
    ws.Master_Dir = join_path(ws.App_Dir, "MASTER");
    ws.Projects_Dir = join_path(ws.App_Dir, "PROJECTS");
    ws.Setting_Dir = join_path(ws.App_Dir, "SETTING");
    ws.Language_Dir = join_path(ws.App_Dir, "LANGUAGE");
    for (const std::string* dir : {&ws.Master_Dir, &ws.Projects_Dir, &ws.Setting_Dir, &ws.Language_Dir}) {
        platform::make_dir(*dir);
    }
}

void set_files(Workspace& ws) {
    auto in_project = [&](const char* name) { return join_path(ws.Project_Dir, name); };
    ws.Pargen_File = in_project("pargen.xml");
    ws.Net_Profi_File = in_project("Net_Profi.xml");
    ws.Profi_Opt_File = in_project("Profi_Opt.xml");
    ws.DefOffset_File = in_project("DefOffset.xml");
    ws.BACnet_SetAccess_File = in_project("BACnet_SetAccess.xml");
    ws.BACnet_BDT_File = in_project("BACnet_BDT.xml");
    ws.BACnet_Access_File = in_project("BACnet_Access.xml");
    // Only model types 8 and 13 get these three paths. The others are assigned "" so that no path
    // from an earlier call remains.
    const bool canopen = Model_Type() == 8 || Model_Type() == 13;
    ws.PDO_Access_File = canopen ? in_project("PDO_Access.xml") : "";
    ws.SDO_Client_Access_File = canopen ? in_project("SDO_Client_Access.xml") : "";
    ws.SDO_Server_Access_File = canopen ? in_project("SDO_Server_Access.xml") : "";
    ws.IEC61850_Variables_File = in_project("IEC61850_Variables.xml");
    ws.TLS_Known_Cert_File = in_project("TLS_Known_Cert.xml");
    ws.MQTT_Set_Topic_File = in_project("MQTT_Set_Topic.xml");
    ws.LoRaWAN_SetAccess_File = in_project("LoRaWAN_SetAccess.xml");
}

std::string Settings_File_Path(const Workspace& ws) {
    return join_path(ws.App_Dir, Model_Catalogue(Model_Type()).settings_base + ".xml");
}

std::string Settings_Ini_Path(const Workspace& ws) {
    return join_path(ws.App_Dir, Model_Catalogue(Model_Type()).settings_base + ".ini");
}

namespace {

// The stored name may carry the leading "\" that the program writes; what
// follows must be one folder name.
bool acceptable_project_name(const std::string& stored) {
    // An empty name is accepted: it means that there is no last project.
    if (stored.empty()) return true;
    std::string_view name = stored;
    // At most one backslash is taken off, so "\Plant" is checked as "Plant".
    if (name.front() == '\\') name.remove_prefix(1);
    return platform::is_single_name(name);
}

}  // namespace

void Read_Settings(Workspace& ws) {
    // Defaults come first, so old values do not survive when neither file can be read. The INI
    // branch sets only the project name and the address; language and internet options then keep
    // these defaults.
    ws.Project_Name.clear();
    ws.Device_IP = Default_Device_IP;
    ws.Language_Name = Default_Language_Name;
    ws.Enable_Internet = false;
    ws.Enable_Update = false;

    const std::string xml_path = Settings_File_Path(ws);
    platform::XmlDocument doc;
    // Existence and loading share one condition, so a damaged XML file also leads to the INI file.
    // An XML file that loads but lacks an element does not: that value takes its default.
    if (platform::file_exists(xml_path) && doc.load_file(xml_path).ok()) {
        const platform::XmlNode root = doc.root();
        ws.Project_Name = root.child("lastproj").child("projectname").text_or("");
        const platform::XmlNode settings = root.child("Settings");
        ws.Device_IP = settings.child("IP_ADDRESS").text_or(Default_Device_IP);
        ws.Language_Name = settings.child("LANGUAGE").text_or(Default_Language_Name);
        const platform::XmlNode internet = settings.child("INTERNET");
        // Only the exact text "1" switches an option on; a missing element or "true" leaves it
        // off.
        ws.Enable_Internet = internet.child("ENABLE_INTERNET").text_or("") == "1";
        ws.Enable_Update = internet.child("ENABLE_UPDATE").text_or("") == "1";
    } else if (auto ini = Read_Ini_File(Settings_Ini_Path(ws))) {
        ws.Project_Name = ini->value("lastproj", "projectname", "");
        ws.Device_IP = ini->value("Settings", "IP_ADDRESS", Default_Device_IP);
    }
    // Stands after both branches so that a name from either source is checked before it becomes
    // part of a path.
    if (!acceptable_project_name(ws.Project_Name)) ws.Project_Name.clear();
}

void Activate_Last_Project(Workspace& ws) {
    // Added only when absent, so a second call does not double it; substr(1) below relies on it
    // being there.
    if (!ws.Project_Name.empty() && ws.Project_Name.front() != '\\') ws.Project_Name.insert(0, "\\");
    // The stored name keeps its letter case; the folder is the one found, as
    // New Configuration compares names ignoring case.
    const std::optional<std::string> folder =
        ws.Project_Name.empty() ? std::nullopt
                                : platform::find_name_ignoring_case(ws.Projects_Dir, ws.Project_Name.substr(1),
                                                                    platform::EntryKind::Folder);
    // With a stored "\plant" and a folder "Plant", Project_Dir ends in "Plant" and Project_Name
    // stays "\plant". If no folder matches, the name is kept all the same.
    ws.Project_Dir = folder ? join_path(ws.Projects_Dir, *folder) : ws.Projects_Dir;
    set_files(ws);
}

// The empty test covers the time before Activate_Last_Project, when no folder has been set yet.
bool Has_Open_Project(const Workspace& ws) { return !ws.Project_Dir.empty() && ws.Project_Dir != ws.Projects_Dir; }

// Element names and nesting must match what Read_Settings looks up, or a value silently returns to
// its default at the next start. The document is built from nothing, so other content of an
// earlier file is not carried over.
platform::Status Save_Setting(const Workspace& ws) {
    platform::XmlDocument doc;
    platform::XmlNode root = doc.add_root("Conf_Settings");
    root.add_child("lastproj").add_child("projectname", ws.Project_Name);
    platform::XmlNode settings = root.add_child("Settings");
    settings.add_child("IP_ADDRESS", ws.Device_IP);
    settings.add_child("LANGUAGE", ws.Language_Name);
    platform::XmlNode internet = settings.add_child("INTERNET");
    internet.add_child("ENABLE_INTERNET", ws.Enable_Internet ? "1" : "0");
    internet.add_child("ENABLE_UPDATE", ws.Enable_Update ? "1" : "0");
    return doc.save_file(Settings_File_Path(ws));
}
