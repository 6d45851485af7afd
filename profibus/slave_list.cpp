/*
 * Builds the texts of the slave tree, checks the slave list before a save and locates GSD copies
 * inside the project folder. The checks run in a fixed order and stop at the first failure,
 * returning its message. The GSD helpers at the end serve the copy template in the header, which
 * first finds the target and makes the folder only once the chosen file has been decoded.
 */
#include "profibus/slave_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "access/iec61850/iec61850_variables.h"
#include "app/model_catalogue.h"
#include "app/text_table.h"

namespace {

// The width is a minimum: Hex(0x1E, 4) gives "001E", and a longer value is not cut. A 32-bit value
// has at most 8 digits, so the buffer holds it at the widths used here.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The values 1 and -1 give "0x01,0xFF"; the mask keeps each entry at two digits. An empty list
// gives an empty text.
std::string Prm_Data_Text(const std::vector<int32_t>& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ",";
        text += "0x" + Hex(static_cast<uint32_t>(bytes[i]) & 0xFFu, 2);
    }
    return text;
}

// Decides both whether the node shows a Modbus ID and whether check_IDs tests it, so the other
// models are never refused for an ID the tree does not show.
bool Uses_Modbus_ID(int model_type) { return model_type == 0 || model_type == 1; }

// The first pair i != j whose key is equal, i the first slave whose key repeats.
template <class Key>
std::optional<std::string> Duplicate(const std::vector<Device>& devices, Key key, int first_text, int second_text) {
    // With keys 5, 7, 5, 7 this stops at i = 0, j = 2, so the message names the first and third
    // slave. Without i != j each slave would match itself.
    for (size_t i = 0; i < devices.size(); ++i) {
        for (size_t j = 0; j < devices.size(); ++j) {
            if (i != j && key(devices[i]) == key(devices[j])) {
                return Lang_String(first_text) + "\"" + devices[i].Model_N + "\"" + Lang_String(second_text) + "\"" +
                       devices[j].Model_N + "\"";
            }
        }
    }
    return std::nullopt;
}

constexpr int Max_IEC61850_Server_Rules = 50;

}  // namespace

// The range test keeps the catalogue lookup to models 0 to 17; any other number gets the fixed
// code.
std::string Slave_Root_Text(int model_type) {
    const std::string hw_code =
        (model_type >= 0 && model_type <= 17) ? Model_Catalogue(model_type).hw_code : std::string("DX59101");
    return hw_code + " " + Lang_String(model_type == 3 ? 187 : 186);
}

Slave_Node_Texts Slave_Node_Of(const Device& device, int model_type, const std::string& id_text,
                               const std::string& id_modbus_text) {
    Slave_Node_Texts texts;
    texts.node = device.Model_N + Lang_String(174) + id_text;
    if (Uses_Modbus_ID(model_type)) texts.node += Lang_String(175) + id_modbus_text;
    // The order matters to callers: Store_Slave overwrites the last entry by its index. The ident
    // number is padded to four digits, so 0x9AB shows as 09AB.
    texts.details = {
        Lang_String(176) + device.Model_N,
        Lang_String(177) + device.Vendor_N,
        Lang_String(178) + Hex(static_cast<uint32_t>(device.Index_N), 4),
        Lang_String(179) + std::to_string(device.Prm_Data.size()),
        Lang_String(180) + Prm_Data_Text(device.Prm_Data),
        Lang_String(181) + std::to_string(device.Num_Inp),
        Lang_String(182) + std::to_string(device.Num_Out),
        Lang_String(device.Mod_Conf_readed_from_Slave ? 183 : 184),
        Lang_String(977) + device.Nome_GDS,
    };
    return texts;
}

Slave_Node_Texts Slave_Node_Of(const Device& device, int model_type) {
    return Slave_Node_Of(device, model_type, std::to_string(device.ID), std::to_string(device.ID_Modbus));
}

std::optional<std::string> check_IDs(const std::vector<Device>& devices, int model_type) {
    if (auto error = Duplicate(devices, [](const Device& d) { return d.ID; }, 188, 189)) return error;
    if (Uses_Modbus_ID(model_type)) {
        for (const Device& d : devices) {
            // The range is tested for the whole list before duplicates are, so an ID of 300 used
            // twice is reported as out of range.
            if (d.ID_Modbus < 0 || d.ID_Modbus > Max_Modbus_ID)
                return Lang_String(190) + "\"" + d.Model_N + "\"" + Lang_String(1191);
        }
        if (auto error = Duplicate(devices, [](const Device& d) { return d.ID_Modbus; }, 190, 191)) return error;
    }
    if (std::count_if(devices.begin(), devices.end(), [](const Device& d) { return d.Send_in_Broadcast; }) > 1) {
        return Lang_String(877);
    }
    if (model_type == 14) {
        // The limit covers the enabled rules of all slaves together: 30 in one and 20 in another
        // pass, one more fails. Disabled rules do not count.
        int enabled = 0;
        for (const auto& device : devices) {
            if (!device.IEC61850_Server_List) continue;
            for (const auto& rule : *device.IEC61850_Server_List) {
                if (IEC61850_Flag_Set(rule.Enable)) ++enabled;  // as the IEC 61850 image takes Enable
            }
        }
        if (enabled > Max_IEC61850_Server_Rules) return Lang_String(1132);
    }
    return std::nullopt;
}

void Remove_Slave(std::vector<Device>& devices, int index) {
    // The negative test comes first, and the size is cast to int so that the comparison stays
    // signed.
    if (index < 0 || index >= static_cast<int>(devices.size())) return;
    devices.erase(devices.begin() + index);
}

std::string GSD_Folder(const std::string& project_dir) { return platform::join_path(project_dir, "GSD_File"); }

platform::Result<std::string> GSD_Copy_Of(const std::string& project_dir, const std::string& nome_gds) {
    if (!platform::is_single_name(nome_gds)) {
        return platform::Result<std::string>::failure("The GSD file name \"" + nome_gds +
                                                      "\" of the slave is not a file name.");
    }
    return platform::path_ignoring_case(GSD_Folder(project_dir), nome_gds);
}

namespace slave_list_detail {

platform::Result<GSD_Target> Find_GSD_Target(const std::string& project_dir, const std::string& source) {
    namespace fs = std::filesystem;
    const std::string folder = GSD_Folder(project_dir);
    const std::string name = fs::path(source).filename().string();
    if (!platform::is_single_name(name)) {
        return platform::Result<GSD_Target>::failure("\"" + source + "\" is not a file.");
    }
    // A copy whose name differs only in letter case is the same GSD file of the project.
    const std::optional<std::string> existing = platform::find_name_ignoring_case(folder, name);
    GSD_Target target;
    // An existing copy keeps its own spelling, so writing to it replaces that file instead of
    // adding a second one that differs only in case.
    target.destination = platform::join_path(folder, existing ? *existing : name);
    target.exists = existing.has_value();
    std::error_code ec;
    // The files are compared only when a copy exists. The error_code overload returns false on
    // failure instead of throwing, so an undecided comparison counts as a different file and the
    // user is asked before overwriting.
    target.same_file = target.exists && fs::equivalent(source, target.destination, ec);
    return target;
}

platform::Status Make_GSD_Folder(const std::string& project_dir) {
    const std::string folder = GSD_Folder(project_dir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Success is judged by the folder being there, not by ec, so a folder that existed before
    // passes too.
    if (!platform::dir_exists(folder))
        return platform::Status::failure("The folder \"" + folder + "\" cannot be created.");
    return {};
}

}  // namespace slave_list_detail
