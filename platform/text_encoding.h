#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, as Windows itself does, so no byte is ever lost.
std::string windows1252_to_utf8(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page cannot hold becomes "?".
// Invalid UTF-8 bytes are taken as Windows-1252 bytes.
std::string utf8_to_windows1252(std::string_view utf8);

// UTF-16 (little- or big-endian code units) to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian);

// Text files we read from outside (language files, GSD files): a UTF-8 or UTF-16
// byte-order mark is honoured and dropped; without one the bytes are Windows-1252.
std::string decode_text_file(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace platform
