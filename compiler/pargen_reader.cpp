/*
 * Reads pargen.xml and spreads its settings over the device records in the compile state.
 * Read_ParGen writes MK64_Record directly and gathers what the other records share in a
 * General_Values, with the model deciding which settings are read. Only at the end is that
 * collection written out, as the PROFINET record or the general record, so a value must be
 * gathered before that point to reach them. The Modbus map comes from a second file,
 * Net_Profi.xml, and a clash between its addresses ends the reading with a Compile_Error.
 */
#include "compiler/pargen_reader.h"

#include <algorithm>
#include <array>

#include "app/int_text.h"
#include "app/model_type.h"
#include "comm_settings/pargen_names.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"
#include "profibus/slave_model.h"

namespace {

constexpr const char* Pargen_Name = "pargen.xml";

// The setting holds a position in this list, not a rate, so the order must stay as it is: 115200
// comes last although it is not the highest rate. New rates belong at the end.
constexpr uint32_t Profi_Bauds[] = {9600,   19200,   31250,   45450,   93750, 187500,
                                    500000, 1500000, 3000000, 6000000, 115200};
constexpr uint32_t Modbus_Bauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr uint32_t CANopen_Bauds[] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
constexpr uint32_t BACnet_Serial_Bauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

struct Model_Code_Row {
    int model;
    uint8_t code;
};
constexpr Model_Code_Row Model_Codes[] = {{0, 32}, {1, 64},  {2, 0},   {3, 4},   {4, 128},  {5, 24},     {10, 24},
                                          {8, 16}, {13, 16}, {6, 192}, {7, 192}, {16, 192}, {1006, 192}, {9, 32}};

// A model without a row gets 32, the same code as models 0 and 9.
uint8_t Model_Code_Of(int model) {
    for (const Model_Code_Row& row : Model_Codes)
        if (row.model == model) return row.code;
    return 32;
}

// The values shared by every record, gathered before they are handed on.
struct General_Values {
    uint8_t master = 0;
    uint32_t profi_baud = 0;
    uint32_t flags = 0;
    // Stays 1200 for models whose Modbus serial settings are not read.
    uint32_t serial_baud = 1200;
    uint32_t parity = 0;
    uint32_t answer_delay = 0;
    Ip4 ip{192, 168, 2, 205}, mask{255, 255, 255, 0}, gateway{255, 255, 255, 255};
    uint16_t data_port = 0;
    Ip4 destination{};
    uint16_t destination_port = 0;
    uint32_t count_1 = 0, count_2 = 0;
    uint32_t devicenet_node = 0;
    uint32_t second_baud = 0;
    uint32_t canopen_node = 0, canopen_flags = 0, canopen_delay = 0, sdo_timeout = 0;
    std::array<uint8_t, 256> modbus_map{};
};

// Reads four settings named prefix1 to prefix4. The fallback works byte by byte, so an address
// with only its third byte missing takes just that byte from the fallback; with required set, the
// fallback is not used. Each number is cut to its low 8 bits, so 256 becomes 0.
Ip4 Read_Ip(const Setting_Reader& reader, const std::string& prefix, const Ip4& fallback, bool required) {
    Ip4 address{};
    for (int i = 0; i < 4; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        address[i] = static_cast<uint8_t>(required ? reader.required(name) : reader.number_or(name, fallback[i]));
    }
    return address;
}

constexpr Ip4 No_Gateway{255, 255, 255, 255};

void Read_Modbus_Map(Compile_State& state, General_Values& values) {
    // Filled before the early returns, so that models without a map still hand on 255 in each
    // entry. A zero would read as PROFIBUS address 0, which is a valid slave.
    values.modbus_map.fill(255);
    if (state.model != 0 && state.model != 1) return;
    const std::string path = state.file("Net_Profi.xml");
    if (!platform::file_exists(path)) return;
    platform::XmlDocument document;
    Load_Project_File(document, path);
    // The added 1 leaves 0 free to mean "not taken yet", since 0 is itself a valid PROFIBUS
    // address.
    std::array<int, Max_Modbus_ID + 1> slave_at{};  // the PROFIBUS address + 1 under each Modbus address
    for (const platform::XmlNode& device : document.root().elements()) {
        const Setting_Reader slave(device, path);
        slave.require_element("ID");
        // An ID that is no number becomes 1000, which the range check below then skips.
        const int32_t address = slave.number_or("ID", 1000);
        // No slave of the map; the network image refuses an address outside 0 to 127.
        if (address < 0 || address > 126) continue;
        // A slave without its own Modbus address answers under its PROFIBUS address. This can
        // clash with an explicit setting: slave 5 without ID_Modbus and slave 7 with ID_Modbus 5
        // are refused as a duplicate.
        const int32_t modbus = slave.number_or("ID_Modbus", address);
        if (modbus < 0 || modbus > Max_Modbus_ID) {
            throw Compile_Error(path + ", slave " + std::to_string(address) + ": the Modbus address " +
                                std::to_string(modbus) + " is outside 0 to " + std::to_string(Max_Modbus_ID) + ".");
        }
        // One entry per Modbus address: a second slave there would hide the first.
        int& taken = slave_at[static_cast<size_t>(modbus)];
        if (taken != 0) {
            throw Compile_Error(path + ": slave " + std::to_string(taken - 1) + " and slave " +
                                std::to_string(address) + " have the Modbus address " + std::to_string(modbus) + ".");
        }
        taken = address + 1;
        values.modbus_map[static_cast<size_t>(modbus)] = static_cast<uint8_t>(address);
    }
}

// Serves models 14, 15 and 17 and writes straight into MK64_Record, so the addresses in
// General_Values keep their defaults for these models. Models 14 and 15 return early; whatever
// follows the last return applies to model 17 alone.
void Read_MK64_Network(const Setting_Reader& reader, Compile_State& state) {
    using namespace mk64_layout;
    Device_Record& record = state.MK64_Record;
    const int model = state.model;
    if (model == 14) {
        record.put_ip(IP_Address, Read_Ip(reader, pargen::IEC61850_Server_IP, {192, 168, 2, 205}, false));
        record.put_ip(Subnet_Mask, Read_Ip(reader, pargen::IEC61850_Server_SM, {255, 255, 255, 0}, false));
        const Ip4 gateway = Read_Ip(reader, pargen::IEC61850_Server_GAT, {192, 168, 2, 1}, false);
        record.put_ip(Gateway, reader.flag(pargen::IEC61850_Server_EN_GAT) ? gateway : No_Gateway);
        // A DNS byte that is no number falls back to a different address than a missing one.
        constexpr Ip4 not_number{192, 168, 2, 1};
        Ip4 dns{};
        for (int i = 0; i < 4; ++i) {
            const std::string name = pargen::IEC61850_Server_DNS + std::to_string(i + 1);
            dns[i] = !reader.has(name) ? 8 : static_cast<uint8_t>(reader.number_or(name, not_number[i]));
        }
        record.put_ip(DNS_Server, reader.flag(pargen::IEC61850_Server_EN_DNS) ? dns : Ip4{0, 0, 0, 0});
        record.put_u32(NTP_Poll_Time, static_cast<uint32_t>(reader.number_or(pargen::NTP_Poll_Time, 1000)));
        state.NTP_Server_Text = reader.text_or(pargen::NTP_Server_URL, "");
        record.put_text(Server_Name, Server_Name_Size,
                        reader.text_or(pargen::IEC61850_Server_Name_Of_Server, "Gateway"));
        return;
    }
    record.put_ip(IP_Address, Read_Ip(reader, pargen::Ethernet_IP, {192, 168, 0, 10}, false));
    record.put_ip(Subnet_Mask, Read_Ip(reader, pargen::Ethernet_SM, {255, 255, 255, 0}, false));
    const Ip4 gateway = Read_Ip(reader, pargen::Ethernet_GAT, {192, 168, 0, 1}, false);
    record.put_ip(Gateway, reader.flag(pargen::Ethernet_EN_GAT) ? gateway : No_Gateway);
    if (model == 15) {
        const Ip4 dns = Read_Ip(reader, pargen::Ethernet_DNS, {8, 8, 8, 8}, false);
        record.put_ip(DNS_Server, reader.flag(pargen::Ethernet_EN_DNS) ? dns : Ip4{8, 8, 8, 8});
        return;
    }
    // Model 17.
    record.put_text(Device_Name, Device_Name_Size, reader.text_or(pargen::Eth_Conn_Device_Name, ""));
    record.put_u16(Network_Flags, reader.flag(pargen::Eth_Conn_DHCP_Cable) ? 1 : 0);
    // With DNS disabled neither field is written, so both keep what the record already holds.
    if (reader.flag(pargen::Eth_Conn_Enable_DNS)) {
        record.put_ip(DNS_Server, Read_Ip(reader, pargen::Eth_Conn_Primary_DNS, {8, 8, 8, 8}, false));
        record.put_ip(Secondary_DNS, Read_Ip(reader, pargen::Eth_Conn_Secondary_DNS, {8, 8, 4, 4}, false));
    }
    // The settings of this port are fixed and not read from pargen.xml. Baud rates lie four bytes
    // apart per port, while parity, stop bits and data bits lie one byte apart, hence the
    // different index steps.
    record.put_u32(Serial_Baud + 4 * LoRa_Serial_Port, 19200);
    record.put_u8(Serial_Parity + LoRa_Serial_Port, 0);
    record.put_u8(Serial_Stop_Bits + LoRa_Serial_Port, 1);
    record.put_u8(Serial_Data_Bits + LoRa_Serial_Port, 8);
}

// Takes the addresses, master address, baud rate and flags from values, so it must run after
// Read_ParGen has read them.
void Read_BACnet(const Setting_Reader& reader, Compile_State& state, const General_Values& values) {
    using namespace bacnet_layout;
    Device_Record& record = state.BACnet_Record;
    record.put_ip(IP_Address, values.ip);
    record.put_ip(Subnet_Mask, values.mask);
    record.put_ip(Gateway, values.gateway);
    record.put_u16(Model_Code, 192);
    state.Long_Object_Names = reader.flag(pargen::BACnet_Desc_Chars_Limit);
    const bool ms_tp = reader.number_or(pargen::BACnet_Type, 0) != 0;
    // Any type other than 0 selects the serial branch. Each branch writes its own fields and
    // leaves those of the other as they were; the UDP port and the device name are set in both,
    // but from different settings.
    if (ms_tp) {
        record.put_u32(MSTP_Baud,
                       Rate_From_Index(BACnet_Serial_Bauds, reader.number_or(pargen::BACnet_Ser_Baudrate, 3), 9600));
        record.put_u16(MSTP_Data_Bits, 8);
        record.put_u16(MSTP_Parity, static_cast<uint8_t>(reader.number_or(pargen::BACnet_Ser_Parity, 0)));
        record.put_u32(MSTP_Stop_Bits, 1);
        // The serial branch uses the standard BACnet port and does not look at the Ethernet port
        // setting.
        record.put_u16(UDP_Port, 47808);
        record.put_u32(MSTP_Device_Instance, static_cast<uint32_t>(reader.number_or(pargen::BACnet_Ser_DEV_IDE, 0)));
        record.put_u8(MSTP_MAC, static_cast<uint32_t>(reader.number_or(pargen::BACnet_Ser_ID, 0)));
        record.put_u8(MSTP_Max_Master, static_cast<uint32_t>(reader.number_or(pargen::BACnet_Ser_Max_Master, 1)));
        record.put_u8(MSTP_Max_Info_Frames,
                      static_cast<uint32_t>(reader.number_or(pargen::BACnet_Ser_Max_Info_Frames, 1)));
        record.put_u16(MSTP_Network, static_cast<uint32_t>(reader.number_or(pargen::BACnet_Ser_Network, 1)));
        record.put_text(Device_Name, Device_Name_Size, reader.text_or(pargen::BACnet_Ser_NAME_STA, "bacnet_name1"));
    } else {
        record.put_u16(UDP_Port, static_cast<uint32_t>(reader.number_or(pargen::Eth_PORT, 47808)));
        record.put_u32(Device_Identifier, static_cast<uint32_t>(reader.number_or(pargen::BACnet_Device_Identifier, 1)));
        record.put_text(Device_Name, Device_Name_Size, reader.text_or(pargen::BACnet_Device_Name, "bacnet_name1"));
        record.put_u32(
            Flags, (reader.flag(pargen::BACnet_EN_BBMD) ? 1u : 0u) | (reader.flag(pargen::BACnet_EN_FDR) ? 2u : 0u));
    }
    record.put_u8(Master_Address, values.master);
    record.put_u32(PROFIBUS_Baud, values.profi_baud);
    // Only the sync and freeze bits are let through, whatever else the shared flags hold.
    record.put_u32(PROFIBUS_Flags, values.flags & (Flag_Sync | Flag_Freeze));
}

// The header that General_Record and PROFINET_Record share, up to the Modbus map.
void Write_Common_Header(Device_Record& record, const General_Values& values, uint8_t model_code) {
    using namespace general_layout;
    record.put_u32(Second_Side_Baud, values.second_baud);
    record.put_u32(Serial_Baud, values.serial_baud);
    record.put_u32(DeviceNet_Node, values.devicenet_node);
    record.put_ip(IP_Address, values.ip);
    record.put_ip(Subnet_Mask, values.mask);
    record.put_ip(Gateway, values.gateway);
    record.put_u16(Fixed_10000, 10000);
    record.put_u16(Data_Port, values.data_port);
    record.put_u16(Second_Data_Port, values.data_port);
    record.put_u8(Master_Address, values.master);
    record.put_u8(Model_Code, model_code);
    record.put_u32(PROFIBUS_Baud, values.profi_baud);
    record.put_u32(Fixed_2, 2);
    record.put_ip(Destination_IP, values.destination);
    record.put_u16(Destination_Port, values.destination_port);
    record.put_u32(Flags, values.flags);
    // Copied for each model that gets this header, so Read_Modbus_Map must have run first even
    // where it only fills in 255.
    for (size_t i = 0; i < Modbus_Map_Size; ++i) record.put_u8(Modbus_Map + i, values.modbus_map[i]);
    record.put_u32(Answer_Delay, values.answer_delay);
    record.put_u32(Byte_Count_1, values.count_1);
    record.put_u32(Byte_Count_2, values.count_2);
}

// Runs after all settings are gathered. The CANopen counts do not come from pargen.xml but from
// the compile state, and are copied as they stand at this moment.
void Write_General_Record(Compile_State& state, const General_Values& values) {
    using namespace general_layout;
    Device_Record& record = state.General_Record;
    record.clear();
    Write_Common_Header(record, values, Model_Code_Of(state.model));
    record.put_u32(Serial_Parity, values.parity);
    record.put_u8(Slave_Side, state.model == 3 ? 1 : 0);
    record.put_u32(CANopen_Node, values.canopen_node);
    record.put_u32(CANopen_Flags, values.canopen_flags);
    record.put_u32(CANopen_Delay, values.canopen_delay);
    record.put_u32(SDO_Timeout, values.sdo_timeout);
    // Counts and addresses are parallel lists of 32-bit values, so the same i must mean the same
    // table in both: i = 2 writes 8 bytes into each list and pairs the third count with 0x5E000.
    // The addresses are written even for models without CANopen.
    for (size_t i = 0; i < 6; ++i) {
        record.put_u32(CANopen_Counts + 4 * i, state.CANopen_Counts[i]);
        record.put_u32(CANopen_Addresses + 4 * i, CANopen_Table_Addresses[i]);
    }
    // Stays the last step; a new field has to be written above it.
    record.seal();
}

// The result is kept in state.PROFINET, where Read_ParGen_MK64 later finds the same settings for
// the other record. The two diagnostic switches become bits 0 and 1, so both together give 3.
PROFINET_Settings Read_PROFINET(const Setting_Reader& reader, const General_Values& values) {
    return {values.ip, values.mask, values.gateway,
            (reader.flag(pargen::PROFINET_ENABLE_DIAGNOSTIC) ? 1u : 0u) |
                (reader.flag(pargen::PROFINET_ENABLE_EXTENDED_DIAGNOSTIC) ? 2u : 0u),
            reader.text_or(pargen::Profinet_Name_Of_Station, "DeviceName1")};
}

// Needs state.PROFINET to be set, as it is dereferenced without a test; Read_ParGen assigns it
// just before the call.
void Write_PROFINET_Record(Compile_State& state, const General_Values& values) {
    using namespace general_layout;
    Device_Record& record = state.PROFINET_Record;
    Write_Common_Header(record, values, 192);
    record.put_u16(PROFINET_Parity, 0);
    record.put_u32(PROFINET_Flags, state.PROFINET->diagnostics);
    // Clearing the whole field first leaves zeros behind a name shorter than the field.
    record.fill(PROFINET_Station_Name, PROFINET_Station_Name_Size, 0);
    record.put_text(PROFINET_Station_Name, PROFINET_Station_Name_Size, state.PROFINET->station_name);
}

}  // namespace

uint32_t Profi_Baud_Rate(int32_t index) { return Rate_From_Index(Profi_Bauds, index, 1500000); }
uint32_t Modbus_Baud_Rate(int32_t index) { return Rate_From_Index(Modbus_Bauds, index, 9600); }
uint32_t CANopen_Baud_Rate(int32_t index) { return Rate_From_Index(CANopen_Bauds, index, 250000); }

// Returns the PROFIBUS master address, or -1 if there is no pargen.xml. The address is held in 8
// bits, so it cannot be mistaken for -1. Without the file nothing in the state is changed, and
// Read_ParGen_MK64 relies on state.PROFINET then being unset.
int Read_ParGen(Compile_State& state) {
    const std::string path = state.file(Pargen_Name);
    if (!platform::file_exists(path)) return -1;
    const int model = state.model;
    platform::XmlDocument document;
    Load_Project_File(document, path);
    const Setting_Reader reader(document.root(), path);
    Device_Record& mk64 = state.MK64_Record;
    General_Values values;

    values.master = static_cast<uint8_t>(reader.required(pargen::Profi_ID));
    values.profi_baud = Profi_Baud_Rate(reader.required(pargen::Profi_Baud));
    // Model 3 ignores both switches and starts with all flags clear.
    if (model != 3) {
        if (reader.flag(pargen::Profi_Sync)) values.flags |= Flag_Sync;
        if (reader.flag(pargen::Profi_Freeze)) values.flags |= Flag_Freeze;
    }
    mk64.put_u8(mk64_layout::Master_Address, values.master);
    mk64.put_u32(mk64_layout::Serial_Baud + 4 * mk64_layout::PROFIBUS_Port, values.profi_baud);
    mk64.put_u8(mk64_layout::Serial_Parity + mk64_layout::PROFIBUS_Port, 2);
    // At this point the flags hold at most sync and freeze. The input register and byte swap bits
    // that models 0 and 1 add further down do not reach this field.
    mk64.put_u32(mk64_layout::PROFIBUS_Flags, values.flags);

    // A model number that is not listed is treated like models 0 and 9 here and gets the Modbus
    // serial settings too.
    if (model == 0 || model == 9 || !Is_Listed_Model(model)) {
        values.serial_baud = Modbus_Baud_Rate(reader.number_or(pargen::Modbus_Baud, 7));
        // Only the low byte of the setting counts, so 257 acts as 1. The codes 1 and 2 change
        // places between the setting and the record; everything else becomes 0.
        switch (reader.number_or(pargen::Modbus_Parity, 0) & 0xFF) {
            case 1: values.parity = 2; break;
            case 2: values.parity = 1; break;
            default: values.parity = 0; break;
        }
        // Stored as unsigned 32-bit by the settings dialog.
        values.answer_delay = static_cast<uint32_t>(reader.text(pargen::Modbus_Answer_Delay)
                                                        ? Str_To_Int64_Def(*reader.text(pargen::Modbus_Answer_Delay), 0)
                                                        : 0);
    }
    if (model == 0) {
        reader.require_element(pargen::Modbus_Slave_READ_INPUT_REG);
        if (reader.flag(pargen::Modbus_Slave_READ_INPUT_REG)) values.flags |= Flag_Input_Registers;
    }

    if (model == 15) tables::Read_MQTT_ParGen(document.root(), state.MQTT);
    if (Is_MK64_Model(model)) {
        Read_MK64_Network(reader, state);
    } else if (model != 10 && model != 13) {
        // These addresses are read as required settings, so the empty fallback is never used.
        values.ip = Read_Ip(reader, pargen::Eth_IP, {}, true);
        values.mask = Read_Ip(reader, pargen::Eth_SM, {}, true);
        if (One_Of(model, {1, 2, 3, 4, 6, 7, 16, 1006})) {
            values.gateway = Read_Ip(reader, pargen::Eth_GAT, {}, true);
            // The four gateway bytes are read before the switch is looked at, so they are needed
            // in the file even when the gateway is turned off.
            if (reader.required(pargen::Eth_EN_GAT) == 0) values.gateway = No_Gateway;
        }
    }

    mk64.put_u16(mk64_layout::Fixed_10000, 10000);
    // Models 1, 2 and 3 take the port from the file, cut to 16 bits; model 4 and the PROFINET
    // models have a fixed one, and the rest keep 0. Write_Common_Header puts this one value into
    // both data port fields.
    if (One_Of(model, {1, 2, 3}))
        values.data_port = static_cast<uint16_t>(reader.required(pargen::Eth_PORT));
    else if (model == 4)
        values.data_port = 44818;
    else if (Is_PROFINET_Model(model))
        values.data_port = 10001;
    if (model == 1) {
        reader.require_element(pargen::Modbus_TCP_Slave_READ_INPUT_REG);
        if (reader.flag(pargen::Modbus_TCP_Slave_READ_INPUT_REG)) values.flags |= Flag_Input_Registers;
        if (reader.flag(pargen::Modbus_TCP_Slave_SWAPBYTES)) values.flags |= Flag_Byte_Swap;
    }
    if (model == 14 || model == 15) mk64.put_u32(mk64_layout::Reserved_1584, 0);

    // The byte number stands in the middle of these names, before "_Dest", so Read_Ip, which puts
    // it last, cannot read them. A missing byte or port gives 0.
    if (model == 2 || model == 3) {
        for (int i = 0; i < 4; ++i)
            values.destination[i] =
                static_cast<uint8_t>(reader.number_or(pargen::Eth_IP + std::to_string(i + 1) + "_Dest", 0));
        values.destination_port = static_cast<uint16_t>(reader.number_or(pargen::Eth_PORT_Dest, 0));
    }
    // Placed after the address block, whose results it copies into the BACnet record.
    if (model == 7) Read_BACnet(reader, state, values);
    if (model == 4) {
        values.count_1 = static_cast<uint16_t>(reader.number_or(pargen::Num_Byte_IN, 0));
        values.count_2 = static_cast<uint16_t>(reader.number_or(pargen::Num_Byte_OUT, 0));
    }
    if (Is_DeviceNet_Model(model)) {
        values.devicenet_node = static_cast<uint16_t>(reader.number_or(pargen::DN_ID_Device, 3));
        // Only the low byte decides. 0 and 1 select the lower rates; 2, a missing setting and any
        // other value give 500000.
        switch (reader.number_or(pargen::DN_Baud, 2) & 0xFF) {
            case 0: values.second_baud = 125000; break;
            case 1: values.second_baud = 250000; break;
            default: values.second_baud = 500000; break;
        }
        // The order is the reverse of model 4: here the OUT count goes into count_1 and the IN
        // count into count_2.
        values.count_1 = static_cast<uint16_t>(reader.number_or(pargen::DN_Num_Byte_OUT, 0));
        values.count_2 = static_cast<uint16_t>(reader.number_or(pargen::DN_Num_Byte_IN, 0));
    }
    if (Is_CANopen_Model(model)) {
        values.canopen_node = static_cast<uint32_t>(reader.number_or(pargen::CANopen_ID, 5));
        values.second_baud = CANopen_Baud_Rate(reader.number_or(pargen::CANopen_Baud, 5));
        values.canopen_flags = (reader.flag(pargen::CANopen_Set_Operational) ? 1u : 0u) |
                               (reader.flag(pargen::CANopen_Net_Operational) ? 2u : 0u);
        // Stored as a thousandfold of the setting, so 5 becomes 5000; the largest setting whose
        // product fits 32 bits is 4294967. The SDO timeout below is stored as it is read.
        values.canopen_delay = static_cast<uint32_t>(reader.number_or(pargen::CANopen_Delay, 0)) * 1000u;
        values.sdo_timeout = static_cast<uint32_t>(reader.number_or(pargen::CANopen_SDO_Timeout, 10000));
    }

    if (model == 14) tables::Read_IEC61850_ParGen(document.root(), state.IEC61850);
    if (model == 17) {
        // This reader reports failure by its return value, which is turned into the exception that
        // the other errors here use.
        if (const platform::Status read = tables::Read_LoRaWAN_ParGen(document.root(), state.LoRaWAN); !read)
            throw Compile_Error(read.message());
    }
    // Called for each model and before either record is written, because the common header copies
    // the map.
    Read_Modbus_Map(state, values);
    // A model gets at most one of the two records, and the PROFINET test comes first.
    if (Is_PROFINET_Model(model)) {
        state.PROFINET = Read_PROFINET(reader, values);
        Write_PROFINET_Record(state, values);
    } else if (Uses_General_Record(model)) {
        Write_General_Record(state, values);
    }
    return values.master;
}
