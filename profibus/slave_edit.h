#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "profibus/gsd_file.h"
#include "profibus/slave_list.h"
#include "profibus/slave_model.h"

// What the slave list window hands to the slave dialog and takes back from it
// when a slave is added or modified, and how a Device is made from it. The
// names are the dialog's members; an unset optional is a control that adding
// leaves as the dialog last had it.
struct Slave_Dialog_Values {
    std::string File_GSD;  // full path of the slave's GSD copy
    uint8_t New_Dev = 1;
    std::optional<std::string> E_ID;
    std::optional<std::string> E_ID_Modbus;
    bool CB_En_Sync = false;
    bool CB_En_Freeze = false;
    bool CB_En_PROFI_TO = false;
    bool CB_En_Modbus_TO = false;
    std::string E_TO_Modbus = "1000";
    std::optional<bool> CB_Read_Mod_Conf;
    bool CB_SendBroadcast = false;
    bool App_Use_Usr_PRM_Manually = false;
    int32_t App_Len_Usr_PRM_Manually = 0;
    std::array<uint8_t, User_Prm_Bytes> App_Data_Usr_PRM_Manually{};
    // Modify only: the slave's modules and parameter bytes as saved.
    std::vector<TModulo> List_Mod_Sel;
    std::vector<TModulo_Prm_Data> Lista_Prm_Data_Mod;
    std::vector<uint8_t> Array_Prm_Data;
    std::vector<uint8_t> Array_Prm_Data_Modify;
};

// The dialog's priming for a new slave whose GSD copy is gsd_copy.
Slave_Dialog_Values Prime_For_Add(const std::string& gsd_copy);

// The dialog's priming for a saved slave; an error when its GSD copy cannot be
// named or is missing, so the dialog never works on another slave's model.
platform::Result<Slave_Dialog_Values> Prime_For_Modify(const Device& device, const std::string& project_dir,
                                                       int model_type);

// Fills the slave from the dialog after its OK. Adding also gives the slave
// the model's empty rule lists; modifying keeps its rules and CAN frames.
// Returns the node texts with the address and the Modbus ID as typed.
Slave_Node_Texts Store_Slave(const Slave_Dialog_Values& values, const TGSD_File& gsd, int model_type, bool adding,
                             Device& device);
