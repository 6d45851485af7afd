#pragma once

#include "compiler/compile_state.h"

// Models 4, 5 and 10: the 2048-byte map from DefOffset.xml, input area then
// output area, a pair (slave address, slave byte index) per offset, 0xFF where
// no slave byte lies. Uses state.offset_slaves from the network image.
std::vector<uint8_t> Create_Offset_Map(const Compile_State& state);

inline constexpr size_t Offset_Map_Size = 2048;
inline constexpr size_t Offset_Map_Output_Area = 1024;
