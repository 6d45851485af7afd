#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The one integer text conversion that every check and every reader of a number
// uses: optional leading blanks, an optional "+" or "-", then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after.
// Hexadecimal texts may give the full unsigned range of the width; it is taken
// as the two's complement (so "$FFFFFFFF" is -1), as stored files rely on.

std::optional<int32_t> Parse_Int(std::string_view text);
std::optional<int64_t> Parse_Int64(std::string_view text);

// The same, with the caller's default for a text that is no number.
int32_t Str_To_Int_Def(std::string_view text, int32_t default_value);
int64_t Str_To_Int64_Def(std::string_view text, int64_t default_value);

// The same conversion limited to decimal digits: optional leading blanks, an
// optional sign, decimal digits and nothing after, signed 32-bit. For the
// fields that are read as decimal numbers; whatever it accepts, Parse_Int
// reads as the same number.
std::optional<int32_t> Parse_Decimal_Int(std::string_view text);

// The value of one hexadecimal digit (either letter case); -1 for any other character.
int Hex_Digit(char c);

// Decimal digits only, with an optional sign and nothing else (no blanks).
std::optional<int64_t> Parse_Decimal(std::string_view text);
