#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/image_addresses.h"

using Ip4 = std::array<uint8_t, 4>;

// One 2048-byte device record: little-endian fields written byte by byte, the
// last four bytes closing it with the sum of all bytes before them. Offsets are
// the fixed constants of the layouts below; a write outside the record is a
// programming error and throws.
class Device_Record {
public:
    static constexpr size_t Size = Device_Record_Size;
    static constexpr size_t Checksum_Offset = Size - 4;

    Device_Record() : bytes_(Size, 0) {}

    void clear() { bytes_.assign(Size, 0); }
    void put_u8(size_t offset, uint32_t value);
    void put_u16(size_t offset, uint32_t value);
    void put_u32(size_t offset, uint32_t value);
    void put_ip(size_t offset, const Ip4& address);
    void fill(size_t offset, size_t count, uint8_t value);
    // A text one byte per UTF-16 unit (its low 8 bits), at most field_size - 1
    // of them so that the field always ends in a zero; the rest stays as it is.
    void put_text(size_t offset, size_t field_size, std::string_view utf8);
    uint32_t get_u32(size_t offset) const;
    uint8_t get_u8(size_t offset) const { return bytes_.at(offset); }

    // The sum of bytes 0 to 2043 as an unsigned 32-bit number.
    uint32_t checksum() const;
    // Stores the checksum in the last four bytes.
    void seal() { put_u32(Checksum_Offset, checksum()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Field offsets shared by General_Record and the header of PROFINET_Record.
namespace general_layout {
inline constexpr size_t Second_Side_Baud = 0;
inline constexpr size_t Reserved_4 = 4;
inline constexpr size_t Serial_Baud = 8;
inline constexpr size_t Serial_Parity = 12;
inline constexpr size_t DeviceNet_Node = 24;
inline constexpr size_t IP_Address = 40;
inline constexpr size_t Subnet_Mask = 44;
inline constexpr size_t Gateway = 48;
inline constexpr size_t Fixed_10000 = 52;
inline constexpr size_t Data_Port = 54;
inline constexpr size_t Second_Data_Port = 56;
inline constexpr size_t Master_Address = 58;
inline constexpr size_t Model_Code = 59;
inline constexpr size_t PROFIBUS_Baud = 60;
inline constexpr size_t Fixed_2 = 64;
inline constexpr size_t Destination_IP = 72;
inline constexpr size_t Destination_Port = 76;
inline constexpr size_t Slave_Side = 78;
inline constexpr size_t Flags = 80;
inline constexpr size_t Modbus_Map = 84;
inline constexpr size_t Modbus_Map_Size = 256;
inline constexpr size_t Answer_Delay = 340;
inline constexpr size_t Byte_Count_1 = 360;
inline constexpr size_t Byte_Count_2 = 364;
inline constexpr size_t CANopen_Node = 404;
inline constexpr size_t CANopen_Flags = 408;
inline constexpr size_t CANopen_Delay = 412;
inline constexpr size_t SDO_Timeout = 416;
inline constexpr size_t CANopen_Counts = 420;
inline constexpr size_t CANopen_Addresses = 472;
// PROFINET_Record only.
inline constexpr size_t PROFINET_Parity = 14;
inline constexpr size_t PROFINET_Flags = 376;
inline constexpr size_t PROFINET_Station_Name = 976;
inline constexpr size_t PROFINET_Station_Name_Size = 32;
// The CAN models' record.
inline constexpr size_t CAN_Frame_Count = 36;
}  // namespace general_layout

// Flag bits of the flags words.
inline constexpr uint32_t Flag_Byte_Swap = 0x20;
inline constexpr uint32_t Flag_Input_Registers = 0x80;
inline constexpr uint32_t Flag_Sync = 0x100;
inline constexpr uint32_t Flag_Freeze = 0x200;

namespace bacnet_layout {
inline constexpr size_t Fixed_125000 = 0;
inline constexpr size_t MSTP_Baud = 12;
inline constexpr size_t MSTP_Data_Bits = 16;
inline constexpr size_t MSTP_Parity = 18;
inline constexpr size_t MSTP_Stop_Bits = 20;
inline constexpr size_t IP_Address = 40;
inline constexpr size_t Subnet_Mask = 44;
inline constexpr size_t Gateway = 48;
inline constexpr size_t Fixed_10000 = 52;
inline constexpr size_t Data_Port = 54;
inline constexpr size_t Second_Data_Port = 56;
inline constexpr size_t Model_Code = 58;  // 16-bit here
inline constexpr size_t Fixed_9600 = 60;
inline constexpr size_t UDP_Port = 104;
inline constexpr size_t Object_Counts_1 = 132;
inline constexpr size_t Device_Identifier = 168;
inline constexpr size_t Object_Counts_2 = 288;
inline constexpr size_t MSTP_Device_Instance = 328;
inline constexpr size_t MSTP_MAC = 332;
inline constexpr size_t MSTP_Max_Master = 333;
inline constexpr size_t MSTP_Max_Info_Frames = 334;
inline constexpr size_t MSTP_Network = 336;
inline constexpr size_t Device_Name = 588;
inline constexpr size_t Device_Name_Size = 16;
inline constexpr size_t Flags = 604;  // bit 0 BBMD, bit 1 foreign device registration
inline constexpr size_t Tables_Address = 608;
inline constexpr size_t Master_Address = 620;
inline constexpr size_t PROFIBUS_Baud = 624;
inline constexpr size_t PROFIBUS_Flags = 628;
}  // namespace bacnet_layout

namespace mk64_layout {
inline constexpr size_t Fixed_125000_A = 0;
inline constexpr size_t Fixed_125000_B = 4;
inline constexpr size_t Fixed_9600 = 12;
inline constexpr size_t IP_Address = 40;
inline constexpr size_t Subnet_Mask = 44;
inline constexpr size_t Gateway = 48;
inline constexpr size_t Fixed_10000 = 52;
inline constexpr size_t Data_Port = 54;
inline constexpr size_t Second_Data_Port = 56;
inline constexpr size_t NTP_Text_Address = 60;
inline constexpr size_t NTP_Poll_Time = 64;
inline constexpr size_t Master_Address = 129;
inline constexpr size_t PROFINET_Flags = 384;
inline constexpr size_t Serial_Baud = 400;       // u32 per port 0..5
inline constexpr size_t Serial_Parity = 424;     // u8 per port
inline constexpr size_t Serial_Stop_Bits = 430;  // u8 per port
inline constexpr size_t Serial_Data_Bits = 436;  // u8 per port
inline constexpr int PROFIBUS_Port = 3;
inline constexpr int LoRa_Serial_Port = 5;
inline constexpr size_t Station_Name = 1012;
inline constexpr size_t Station_Name_Size = 32;
inline constexpr size_t Network_Flags = 1256;
inline constexpr size_t Device_Name = 1300;
inline constexpr size_t Device_Name_Size = 32;
inline constexpr size_t Secondary_DNS = 1340;
inline constexpr size_t Server_Name = 1396;
inline constexpr size_t Server_Name_Size = 16;
inline constexpr size_t DNS_Server = 1420;
inline constexpr size_t MQTT_Tables_Address = 1424;
inline constexpr size_t IEC61850_Tables_Address = 1512;
inline constexpr size_t Reserved_1584 = 1584;
inline constexpr size_t PROFIBUS_Flags = 1588;
inline constexpr size_t PROFIBUS_Image_Address = 1596;
inline constexpr size_t LoRaWAN_Tables_Address = 1628;
}  // namespace mk64_layout

void Init_PROFINET_Record(Device_Record& record);
void Init_BACnet_Record(Device_Record& record);
void Init_MK64_Record(Device_Record& record);

// Seals the record and appends its 2048 bytes to the image.
void Copy_Record(Device_Record& record, std::vector<uint8_t>& image);
