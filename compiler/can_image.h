#pragma once

#include "compiler/compile_state.h"

// Models 11 and 12: General_Record in the CAN layout, the PROFIBUS network image
// behind it in state.bank, and the 1024-entry CAN frame table in state.can.
void Create_Bank_CAN(Compile_State& state);

inline constexpr size_t CAN_Frame_Entries = 1024;
inline constexpr size_t CAN_Frame_Entry_Size = 32;

namespace can_frame_layout {
inline constexpr size_t Cob_ID = 0;
inline constexpr size_t Send_Period = 4;
inline constexpr size_t Timeout = 8;
inline constexpr size_t Slave_Address = 12;
inline constexpr size_t Direction = 13;
inline constexpr size_t Dimension = 14;
inline constexpr size_t Slave_Bytes = 16;  // 8 bytes
}  // namespace can_frame_layout

inline constexpr uint32_t CAN_Extended_Frame_Bit = 0x80000000;

uint32_t CAN_Profi_Baud_Rate(int32_t index);
uint32_t CAN_Baud_Rate(int32_t index);
