#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profibus/module_reference.h"

// The PROFIBUS master's network as the slave list window holds it: one Device
// per slave, in slave order, and the master's two watchdog factors. The GSD
// file of a slave is not part of it: a module taken from the GSD file is kept
// by its reference number alone and looked up in the slave's GSD copy.

constexpr int Max_CAN_Frames = 50;
constexpr int Conf_Mod_Bytes = 21;         // configuration bytes of a hand-typed module
constexpr int User_Prm_Bytes = 245;        // parameter bytes of a module block, hand-typed user bytes
constexpr int Max_Usr_PRM_Manually = 237;  // of those, how many the user may type by hand
// The converter keeps a slave's Modbus address (models 0 and 1) in one byte of
// its address map and the Modbus reset time-out (ms) in 16 bits; the slave
// dialog, the slave list and the compile hold them to what those fields carry.
constexpr int Max_Modbus_ID = 255;
constexpr int Min_Modbus_Timeout = 100;
constexpr int Max_Modbus_Timeout = 65535;

// One chosen module. A GSD module keeps its reference only; the name and the
// configuration bytes are the hand-typed module's own.
struct TModulo {
    int32_t Riferimanto = 0;
    std::string Desc_Mod;
    int32_t Len_Conf_Mod = 0;
    std::array<uint8_t, Conf_Mod_Bytes> Data_Conf_Mod{};

    bool operator==(const TModulo&) const = default;
};

// The parameter bytes of one chosen module.
struct TModulo_Prm_Data {
    int32_t Len_User_Prm_Data = 0;
    std::array<uint8_t, User_Prm_Bytes> User_Prm_Data{};

    bool operator==(const TModulo_Prm_Data&) const = default;
};

// A CAN frame's values are the texts typed into the frame grid and byte map;
// Def_Byte[k] names the slave byte (from 1, "0" none) of CAN data byte k + 1.
struct TCAN_Rec_Frame {
    std::string Cob_ID;
    std::string Type_Cob;
    std::string Dimension;
    std::string TimeOut;
    std::string Menmonic;
    std::array<std::string, 8> Def_Byte;

    bool operator==(const TCAN_Rec_Frame&) const = default;
};

struct TCAN_Send_Frame {
    std::string Cob_ID;
    std::string Type_Cob;
    std::string Dimension;
    std::string TypeSend;
    std::string SendFrame;
    std::string Menmonic;
    std::array<std::string, 8> Def_Byte;

    bool operator==(const TCAN_Send_Frame&) const = default;
};

// The rules are the texts of the access grids; a new rule (the constructor)
// has the defaults below and every other field empty.
struct TBACnet_Rule {
    std::string DataType;
    std::string EngUnit;
    std::string Position;
    std::string StartBit;
    std::string Length;
    std::string Swap = "N";
    std::string Mnemonic;

    bool operator==(const TBACnet_Rule&) const = default;
};

struct TMQTT_Publish {
    std::string Topic;
    std::string Retained = "N";
    std::string QoS;
    std::string DataType;
    std::string Dimension;
    std::string Position;
    std::string IP_Address;
    std::string Input_Template;
    std::string Template;
    std::string OnChange = "N";
    std::string OnCMD = "N";
    std::string OnTimer = "N";
    std::string Time;
    std::string Channel;
    std::string Swap = "N";
    std::string SwapWord = "N";
    std::string Mnemonic;

    bool operator==(const TMQTT_Publish&) const = default;
};

struct TMQTT_Subscribe {
    std::string Topic;
    std::string Retained = "N";
    std::string QoS;
    std::string DataType;
    std::string Dimension;
    std::string Position;
    std::string IP_Address;
    std::string Port;
    std::string Type_;
    std::string Input_Template;
    std::string Template;
    std::string Swap = "N";
    std::string SwapWord = "N";
    std::string Mnemonic;

    bool operator==(const TMQTT_Subscribe&) const = default;
};

struct TIEC61850_Server {
    std::string Enable = "Y";
    std::string Name;
    std::string DataType;
    std::string Length = "4";
    std::string ReadOnly = "N";
    std::string Position;
    std::string StartBit;
    std::string Conversion;
    std::string MoltFactor;
    std::string Swap = "N";
    std::string SwapWord = "N";
    std::string Mnemonic;

    bool operator==(const TIEC61850_Server&) const = default;
};

// One PROFIBUS slave. A new entry has every number 0, every text and list
// empty and every flag false. The rule lists exist only in the models that
// use them (7: BACnet, 14: IEC 61850, 15: MQTT); elsewhere they are absent.
struct Device {
    int32_t ID = 0;
    int32_t ID_Modbus = 0;
    std::string Nome_GDS;  // file name of the GSD copy in the project's GSD_File folder
    std::string Model_N;
    std::string Vendor_N;
    int32_t Index_N = 0;
    int32_t Prm_Data_Len = 0;
    std::vector<int32_t> Prm_Data;
    std::vector<int32_t> Prm_Data_Modify;
    int32_t Num_Inp = 0;
    int32_t Num_Out = 0;
    std::vector<TModulo> Mod_Sel;
    std::vector<TModulo_Prm_Data> Prm_Data_Module;  // one block per entry of Mod_Sel, same order
    int32_t Min_Slave_Intervall = 0;
    bool Mod_Conf_readed_from_Slave = false;
    int32_t Ena_Sync = 0;
    int32_t Ena_Freeze = 0;
    bool Use_Usr_PRM_Manually = false;
    int32_t Len_Usr_PRM_Manually = 0;
    std::array<uint8_t, User_Prm_Bytes> Data_Usr_PRM_Manually{};
    uint8_t Reset_Data_PROFI = 0;
    uint8_t Reset_Data_Modbus = 0;
    int32_t TO_Modbus = 0;
    bool Send_in_Broadcast = false;
    std::optional<std::vector<TBACnet_Rule>> BACnet_Object_Read_List;
    std::optional<std::vector<TBACnet_Rule>> BACnet_Object_Write_List;
    int32_t Num_Rec_Frames_CAN = 0;
    std::array<TCAN_Rec_Frame, Max_CAN_Frames> Def_Rec_Frame_CAN;
    int32_t Num_Send_Frames_CAN = 0;
    std::array<TCAN_Send_Frame, Max_CAN_Frames> Def_Send_Frame_CAN;
    std::optional<std::vector<TMQTT_Publish>> MQTT_Publish_List;
    std::optional<std::vector<TMQTT_Subscribe>> MQTT_Subscribe_List;
    std::optional<std::vector<TIEC61850_Server>> IEC61850_Server_List;

    bool operator==(const Device&) const = default;
};

// Gives a slave the empty rule lists of the model (none for most models);
// used for a slave that is added and for one that is loaded.
void Create_Rule_Lists(Device& device, int model_type);

bool Model_Has_CAN_Frames(int model_type);

// A row of a rule file that names no slave of the list: its ID_PROFIBUS is
// missing, no number, or an address that no slave has. It is kept as the file
// holds it, so that saving the list never cuts a rule without a word.
struct Unowned_Rule_Row {
    std::string section;  // the element the row stands in (for IEC61850_Variables.xml the root)
    size_t row = 0;       // its position there, from 1
    std::string element;  // the row element's own name
    std::vector<std::pair<std::string, std::string>> attributes;  // as the file holds them, in order

    bool operator==(const Unowned_Rule_Row&) const = default;
};

// The window's state that the project files keep.
struct Profibus_Network {
    std::vector<Device> Devices;
    std::string WD_Fact1 = "0x1E";
    std::string WD_Fact2 = "0x0A";
    // Written back after the slaves' rows of their section.
    std::vector<Unowned_Rule_Row> Unowned_Rules;

    bool operator==(const Profibus_Network&) const = default;
};

// The index in Devices of the first slave with this address, -1 when none.
int Find_PROFIBUS_Slave(const std::vector<Device>& devices, int32_t id);
