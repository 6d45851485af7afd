#pragma once

#include <array>
#include <cstdint>

// Flash addresses of the device images. Every address stored inside an image
// follows from the load address of its file, and the Ethernet update job loads
// each file at the same address, so both take them from here.

// bank.bin of the models whose record is followed by the PROFIBUS network image.
inline constexpr uint32_t Bank_Load_Address = 0x68000;
// bank.bin holding MK64_Record alone (models 14, 15, 17), and bank1_MK64.bin.
inline constexpr uint32_t MK64_Record_Load_Address = 0x07000;
// bank1.bin (models 14, 15, 17) and bank2_MK64.bin: the network image alone.
inline constexpr uint32_t PROFIBUS_Image_Address = 0x80000;
// bank2.bin of models 14, 15 and 17.
inline constexpr uint32_t Tables_Load_Address = 0x88000;
// bank2.bin of models 4, 5 and 10 (the byte-offset map).
inline constexpr uint32_t Offset_Map_Load_Address = 0x50000;
// The BACnet tables of model 7.
inline constexpr uint32_t BACnet_Tables_Address = 0x4F700;

inline constexpr uint32_t Device_Record_Size = 2048;
inline constexpr uint32_t Station_Table_Size = 128 * 20;

// Where the first block behind the station table lies.
inline constexpr uint32_t Bank_Blocks_Address = Bank_Load_Address + Device_Record_Size + Station_Table_Size;  // 0x69200
inline constexpr uint32_t Image_Blocks_Address = PROFIBUS_Image_Address + Station_Table_Size;                 // 0x80A00

// Model 14: the NTP server text block at the start of bank2.bin, its tables behind it.
inline constexpr uint32_t NTP_Text_Address = Tables_Load_Address;
inline constexpr uint32_t NTP_Text_Block_Size = 1024;
inline constexpr uint32_t IEC61850_Tables_Address = Tables_Load_Address + NTP_Text_Block_Size;  // 0x88400
// Models 15 and 17: their tables start bank2.bin.
inline constexpr uint32_t MQTT_Tables_Address = Tables_Load_Address;
inline constexpr uint32_t LoRaWAN_Tables_Address = Tables_Load_Address;

// The six CANopen tables of models 8 and 13, in the order of their counts.
inline constexpr std::array<uint32_t, 6> CANopen_Table_Addresses = {0x56000, 0x5A000, 0x5E000, 0x60000, 0x62000, 0x63000};
// bank2.bin of models 8 and 13 is loaded at the address of its first table.
inline constexpr uint32_t CANopen_Tables_Load_Address = CANopen_Table_Addresses[0];

// The USB dialog's Ethernet job loads bank.bin here. It differs from
// Bank_Load_Address; no model reaches that job, and the address is kept as that dialog has it.
inline constexpr uint32_t Boot_Dialog_Bank_Address = 0x60000;

static_assert(Bank_Blocks_Address == 0x69200);
static_assert(Image_Blocks_Address == 0x80A00);
static_assert(IEC61850_Tables_Address == 0x88400);
