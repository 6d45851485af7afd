#pragma once

#include <cstdint>

// The fixed flash addresses at which the converters load each image file. The
// compiler bases the addresses inside an image on them, and the Ethernet update
// job tells the transfer program to load the file there: both must read them
// from here, or an image would point into the wrong flash.
namespace image_address {

// bank.bin of the models whose bank.bin holds a device record and the PROFIBUS
// network image: the record fills its first 2048 bytes, the station table
// (128 entries of 20 bytes) the next 2560, then the network image's blocks.
inline constexpr uint32_t Bank = 0x68000;
inline constexpr uint32_t Bank_Network_Blocks = 0x69200;

// Models 14, 15 and 17: bank.bin holds the record alone, bank1.bin the network
// image (blocks after its station table) and bank2.bin the protocol tables.
inline constexpr uint32_t Bank_Record = 0x07000;
inline constexpr uint32_t Bank1_Network = 0x80000;
inline constexpr uint32_t Bank1_Network_Blocks = 0x80A00;
inline constexpr uint32_t Bank2_Tables = 0x88000;
inline constexpr uint32_t IEC61850_Tables = 0x88400;  // model 14: after the 1024-byte NTP server text

// Model 4: the byte-offset map in bank2.bin (it holds no addresses itself).
inline constexpr uint32_t Offset_Map = 0x50000;
// Model 7: the BACnet tables in bank2.bin.
inline constexpr uint32_t BACnet_Tables = 0x4F700;

// Second processor (MK64) of models 6 and 1006.
inline constexpr uint32_t MK64_Record = 0x07000;
inline constexpr uint32_t MK64_Network = 0x80000;
inline constexpr uint32_t MK64_Network_Blocks = 0x80A00;

// The USB dialog's Ethernet job loads bank.bin here. It differs from Bank; no
// model reaches that job, and the address is kept as that dialog has it.
inline constexpr uint32_t Boot_Dialog_Bank = 0x60000;

}  // namespace image_address
