/*
 * Builds CR LF text and fixed-width hexadecimal numbers for the description writers.
 */
#include "description/description_text.h"

std::string Join_CRLF(const Text_Lines& lines) {
    std::string out;
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Fills the digits from the right, so higher ones are cut off: 0x1A3 with 2 digits gives "A3",
// with 4 "01A3". digits must not be negative.
std::string Hex_Upper(uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}
