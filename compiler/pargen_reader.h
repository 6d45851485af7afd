#pragma once

#include "compiler/compile_state.h"

// Reads pargen.xml of the project into the records of the model: General_Record
// (written whole, with its checksum) for the models that start bank.bin with it,
// PROFINET_Record for 6, 16 and 1006, BACnet_Record for 7, MK64_Record's fields
// for every model. Returns the master's PROFIBUS address (0 to 255), or -1 when
// pargen.xml does not exist. A required value missing stops the compile.
int Read_ParGen(Compile_State& state);

// For models 6 and 1006: the second processor's record from what Read_ParGen
// read, without reading the file again.
void Read_ParGen_MK64(Compile_State& state);

// List index to bit/s.
uint32_t Profi_Baud_Rate(int32_t index);
uint32_t Modbus_Baud_Rate(int32_t index);
uint32_t CANopen_Baud_Rate(int32_t index);
