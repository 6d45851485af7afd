#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Dotted IPv4 texts: true when valid; the four parts as trimmed texts. Parts
// found before an error are stored; later ones are left as they were.
bool Split_IP_Address(std::string_view Text, std::string& Part1, std::string& Part2, std::string& Part3,
                      std::string& Part4);

// Dotted IPv4 text to four bytes. Note the sense: true means an error. All four
// bytes are written (an out-of-range or unreadable part as 0) unless Text is empty.
bool Decode_IP_Address(std::string_view Text, uint8_t& B1, uint8_t& B2, uint8_t& B3, uint8_t& B4);

// The user's decimal separator: "," or "."; "," when the setting says neither.
char Get_Decimal_Separator();
// Tests (and only tests) set the separator that Get_Decimal_Separator reports;
// 0 goes back to the user's locale.
void Set_Decimal_Separator_For_Test(char separator);

// Text to a 32-bit float, taking either separator: with Separator "." every
// "," becomes ".", with any other every "." becomes ","; the result must then
// read as a number with the user's separator. Failure: Value 1.0 and false.
bool Str_To_Float_Sep(std::string_view Text, char Separator, float& Value);

// The serial ports that can be opened (or are held by another program), by
// device path: /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, each kind in number order.
std::vector<std::string> List_COM_Ports();
// The same under another device folder (tests).
std::vector<std::string> List_COM_Ports_In(const std::string& dev_dir);
