#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The converters from the LoRaWAN settings texts of pargen.xml to the codes of
// the LoRaWAN header. Band, network and activation texts are trimmed and
// upper-cased first; the transmission type is compared exactly as written.
uint8_t LoRa_Band_Code(std::string_view text);
uint8_t LoRa_Network_Code(std::string_view text);
uint8_t LoRa_Activation_Code(std::string_view text);
uint8_t LoRa_Confirmed_Code(std::string_view text);

// Prefixes "0" until the text has width characters; a longer text stays as it is.
std::string Pad_Left_Zero(std::string_view text, size_t width);

// Stores a key text into its field, two hexadecimal digits per byte, the first
// pair first (a pair that is no hexadecimal number gives 0, a last single digit
// is read alone). The text is padded to twice the field size first; digits
// beyond the field are not stored, so a key never runs past its field.
void Hex_To_Key(std::string_view text, std::span<uint8_t> field);
inline void Hex_To_DevAddr(std::string_view text, std::span<uint8_t, 4> field) { Hex_To_Key(text, field); }
inline void Hex_To_JoinEUI(std::string_view text, std::span<uint8_t, 8> field) { Hex_To_Key(text, field); }
inline void Hex_To_NwkSKey(std::string_view text, std::span<uint8_t, 16> field) { Hex_To_Key(text, field); }
inline void Hex_To_AppSKey(std::string_view text, std::span<uint8_t, 16> field) { Hex_To_Key(text, field); }
inline void Hex_To_AppKey(std::string_view text, std::span<uint8_t, 16> field) { Hex_To_Key(text, field); }
