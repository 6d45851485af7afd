#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "compiler/compile_state.h"
#include "platform/xml_document.h"

// How one build of the PROFIBUS network image runs. The CAN models use the same
// builder with their own differences switched on.
struct Net_Image_Options {
    uint8_t master_address = 255;  // above 127: no entry is the master's
    uint32_t base_address = Bank_Blocks_Address;
    size_t capacity = Image_Capacity;
    bool can_variant = false;
    // Called for each Device after its station values are read (the CAN frame table).
    std::function<void(const platform::XmlNode& device, uint8_t address)> per_device;
};

// Builds the station table (128 entries of 20 bytes) and the blocks of every
// configured slave from Profi_Opt.xml, Net_Profi.xml and the slaves' GSD files.
// For models 4, 5 and 10 it also fills state.offset_slaves.
std::vector<uint8_t> Create_PROFIBUS_Net(Compile_State& state, const Net_Image_Options& options);

// Field offsets of one station entry.
namespace station_layout {
inline constexpr size_t Entry_Size = 20;
inline constexpr size_t Status = 0;
inline constexpr size_t Flags = 1;
inline constexpr size_t Reset_Timeout = 2;
inline constexpr size_t Min_Slave_Interval = 6;
inline constexpr size_t Parameter_Address = 8;
inline constexpr size_t Config_Address = 12;
inline constexpr size_t Output_Address = 16;
}  // namespace station_layout

inline constexpr uint8_t Status_Master = 1;
inline constexpr uint8_t Status_Slave = 4;
inline constexpr uint8_t Status_Slave_Read_Config = 5;

// Appends a little-endian value to an image.
void Append_U16(std::vector<uint8_t>& image, uint32_t value);
void Append_U32(std::vector<uint8_t>& image, uint32_t value);
