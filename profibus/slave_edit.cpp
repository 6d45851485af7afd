/*
 * Moves a slave between its saved Device and the values the slave dialog edits. Priming fills
 * those values, either from just a GSD path for a new slave or from the Device for a saved one.
 * After the dialog's OK, Store_Slave takes the addresses, flags and time-out from the dialog
 * values, but the identity, modules and parameter bytes from the GSD object. Lengths are clamped
 * on the way, so that no copy runs past a fixed array.
 */
#include "profibus/slave_edit.h"

#include <algorithm>
#include <filesystem>

#include "app/int_text.h"
#include "app/text_table.h"
#include "platform/file_io.h"

namespace {

// Asked both when priming and when storing, so for models 2 and 3 a saved 1 shows as unticked and
// is written back as 0.
bool Keeps_PROFI_Reset_Off(int model_type) { return model_type == 2 || model_type == 3; }

std::string File_Name_Of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Bounds a length before it serves as a copy count: with high 21, -4 gives 0 and 30 gives 21. The
// high bound must not be negative, as std::clamp needs ordered limits.
int32_t Clamp(int32_t value, int32_t high) { return std::clamp(value, 0, high); }

// Bytes past Len_Conf_Mod stay 0 from the initialiser, so two modules with the same used bytes
// also compare equal as whole structs.
TModulo Module_Of(const TModule& module) {
    TModulo modulo;
    modulo.Riferimanto = module.Module_Reference;
    if (Is_Manual_Module(module.Module_Reference)) {
        modulo.Desc_Mod = module.Mod_Name;
        modulo.Len_Conf_Mod = Clamp(module.Len_Config, Conf_Mod_Bytes);
        std::copy_n(module.Config.begin(), modulo.Len_Conf_Mod, modulo.Data_Conf_Mod.begin());
    }
    return modulo;
}

TModulo_Prm_Data Module_Prm_Of(const TModule& module) {
    TModulo_Prm_Data block;
    block.Len_User_Prm_Data = Clamp(module.Ext_Module_Prm_Data_Len, User_Prm_Bytes);
    std::copy_n(module.Ext_User_Prm_Data_Modify.begin(), block.Len_User_Prm_Data, block.User_Prm_Data.begin());
    return block;
}

// Keeps the low eight bits of each number, so 0x1FF becomes 0xFF and -1 becomes 0xFF.
std::vector<uint8_t> Low_Bytes(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    return bytes;
}

}  // namespace

// Both IDs and CB_Read_Mod_Conf stay unset here. Store_Slave reads an unset ID as "1" and leaves
// the slave's flag alone when CB_Read_Mod_Conf is still unset.
Slave_Dialog_Values Prime_For_Add(const std::string& gsd_copy) {
    Slave_Dialog_Values values;
    values.File_GSD = gsd_copy;
    values.New_Dev = 1;
    return values;
}

platform::Result<Slave_Dialog_Values> Prime_For_Modify(const Device& device, const std::string& project_dir,
                                                       int model_type) {
    auto path = GSD_Copy_Of(project_dir, device.Nome_GDS);
    if (!path) return path.error();
    // GSD_Copy_Of also succeeds with the stored name when no such file is there, so existence
    // needs its own test.
    if (!platform::file_exists(*path)) {
        return platform::Result<Slave_Dialog_Values>::failure("The GSD file \"" + *path + "\" does not exist.");
    }
    Slave_Dialog_Values values;
    values.File_GSD = *path;
    values.New_Dev = 0;
    values.E_ID = std::to_string(device.ID);
    values.E_ID_Modbus = std::to_string(device.ID_Modbus);
    values.CB_En_Sync = device.Ena_Sync == 1;
    values.CB_En_Freeze = device.Ena_Freeze == 1;
    values.CB_En_PROFI_TO = device.Reset_Data_PROFI == 1 && !Keeps_PROFI_Reset_Off(model_type);
    values.CB_En_Modbus_TO = device.Reset_Data_Modbus == 1;
    values.E_TO_Modbus = std::to_string(device.TO_Modbus);
    values.CB_Read_Mod_Conf = device.Mod_Conf_readed_from_Slave;
    values.CB_SendBroadcast = device.Send_in_Broadcast;
    values.App_Use_Usr_PRM_Manually = device.Use_Usr_PRM_Manually;
    values.App_Len_Usr_PRM_Manually = Clamp(device.Len_Usr_PRM_Manually, Max_Usr_PRM_Manually);
    values.App_Data_Usr_PRM_Manually = device.Data_Usr_PRM_Manually;
    values.List_Mod_Sel = device.Mod_Sel;
    // One parameter block per module; a list saved shorter gives the missing modules empty blocks.
    values.Lista_Prm_Data_Mod.resize(device.Mod_Sel.size());
    // Surplus blocks are dropped: 3 modules with 5 saved blocks give 3, while 3 modules with 2
    // blocks leave the third with length 0.
    for (size_t i = 0; i < device.Mod_Sel.size() && i < device.Prm_Data_Module.size(); ++i) {
        values.Lista_Prm_Data_Mod[i] = device.Prm_Data_Module[i];
    }
    values.Array_Prm_Data = Low_Bytes(device.Prm_Data);
    values.Array_Prm_Data_Modify = Low_Bytes(device.Prm_Data_Modify);
    return values;
}

Slave_Node_Texts Store_Slave(const Slave_Dialog_Values& values, const TGSD_File& gsd, int model_type, bool adding,
                             Device& device) {
    const std::string id_text = values.E_ID.value_or("1");
    const std::string id_modbus_text = values.E_ID_Modbus.value_or("1");
    device.ID = Str_To_Int_Def(id_text, device.ID);
    // The dialog does not check the Modbus ID: a text that is no number keeps the
    // slave's value (1 for a new slave, as the dialog starts), and the node shows that.
    const auto id_modbus = Parse_Int(id_modbus_text);
    device.ID_Modbus = id_modbus ? *id_modbus : (adding ? 1 : device.ID_Modbus);
    device.Ena_Sync = values.CB_En_Sync ? 1 : 0;
    device.Ena_Freeze = values.CB_En_Freeze ? 1 : 0;
    device.Reset_Data_PROFI = (values.CB_En_PROFI_TO && !Keeps_PROFI_Reset_Off(model_type)) ? 1 : 0;
    // Model 3 forces this flag off only while adding; a later modify takes the tick as it stands.
    device.Reset_Data_Modbus = (values.CB_En_Modbus_TO && !(adding && model_type == 3)) ? 1 : 0;
    device.TO_Modbus = Str_To_Int_Def(values.E_TO_Modbus, 1000);
    device.Nome_GDS = File_Name_Of(values.File_GSD);

    device.Model_N = gsd.Model_Name;
    device.Vendor_N = gsd.Vendor_Name;
    device.Index_N = gsd.Ident_Number;
    device.Prm_Data_Len = gsd.Max_User_Prm_Data_Len;
    // One length cuts both arrays, so the two vectors end up equally long. Prm_Data_Len above
    // keeps the GSD maximum and may differ from their size.
    const int32_t prm_len = Clamp(gsd.Len_Ext_Prm_Data_Const, GSD_Prm_Bytes);
    device.Prm_Data.assign(gsd.Arr_Ext_Prm_Data_Const.begin(), gsd.Arr_Ext_Prm_Data_Const.begin() + prm_len);
    device.Prm_Data_Modify.assign(gsd.Arr_Ext_Prm_Data_Modify.begin(), gsd.Arr_Ext_Prm_Data_Modify.begin() + prm_len);
    device.Num_Inp = gsd.Byte_In_Used();
    device.Num_Out = gsd.Byte_Out_Used();
    // Both lists are cleared and refilled in one loop, which keeps block i belonging to module i.
    device.Mod_Sel.clear();
    device.Prm_Data_Module.clear();
    for (const auto& module : gsd.Selected_Modules) {
        device.Mod_Sel.push_back(Module_Of(module));
        device.Prm_Data_Module.push_back(Module_Prm_Of(module));
    }
    device.Use_Usr_PRM_Manually = gsd.Use_Usr_PRM_Manually;
    device.Len_Usr_PRM_Manually = Clamp(gsd.Len_Usr_PRM_Manually, Max_Usr_PRM_Manually);
    device.Data_Usr_PRM_Manually = gsd.Data_Usr_PRM_Manually;
    device.Min_Slave_Intervall = gsd.Min_Slave_Intervall;

    if (values.CB_Read_Mod_Conf) device.Mod_Conf_readed_from_Slave = *values.CB_Read_Mod_Conf;
    device.Send_in_Broadcast = values.CB_SendBroadcast;
    // Must not run on a modify, because it resets the lists and the slave's rules would be lost.
    if (adding) Create_Rule_Lists(device, model_type);

    const std::string shown_modbus = id_modbus ? id_modbus_text : std::to_string(device.ID_Modbus);
    auto texts = Slave_Node_Of(device, model_type, id_text, shown_modbus);
    // Index 8 is the GSD file line, which Slave_Node_Of filled from Nome_GDS; it is replaced by
    // the name the GSD object carries.
    texts.details[8] = Lang_String(977) + File_Name_Of(gsd.NameFile_GSD);
    return texts;
}
