#pragma once

#include <string>

#include "platform/result.h"

// The PROFIBUS DP device description (GSD, revision 5) of the PROFIBUS-slave
// gateway DX59125: a modular slave whose input and output bytes are cut into
// modules of up to 64 bytes. Only the two byte counts vary; the rest is fixed.

struct Gateway_Byte_Counts {
    int Num_Byte_In = 0;
    int Num_Byte_Out = 0;
};

// The largest byte count in one direction that a DP slave can carry.
inline constexpr int Max_Gateway_Bytes = 244;

// Reads Profi_NB_IN and Profi_NB_OUT (decimal) from the pargen.xml at path,
// each on its own: a missing element or a text that is no decimal number
// leaves that count as it was, and so does a missing file. A file that is not
// well-formed is an error and changes nothing.
platform::Status Read_Profi_NB_IO(const std::string& path, Gateway_Byte_Counts& counts);

// The whole GSD file in Windows-1252 with CR LF line ends. Counts outside 0 to
// 244 are refused: beyond them the module identifiers would no longer be bytes.
platform::Result<std::string> Build_GSD_File(const Gateway_Byte_Counts& counts);

// Reads the counts of the open project's pargen.xml (0 when it holds none) and
// writes the description to FileName, replacing it without asking.
platform::Status Create_GSD_File(const std::string& FileName);
