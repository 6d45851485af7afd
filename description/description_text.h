#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the EDS, GSD and GSDML writers share: each builds its file as a list of
// text lines and writes it in one piece, CR LF after every line (the last one
// too), no byte-order mark.
using Text_Lines = std::vector<std::string>;

// The lines joined, each followed by CR LF.
std::string Join_CRLF(const Text_Lines& lines);

// value as exactly `digits` upper-case hexadecimal digits (the low ones when it is wider).
std::string Hex_Upper(uint32_t value, int digits);
