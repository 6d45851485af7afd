#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

// The one little-endian byte writer of the compiler's images and the texts they
// hold. The converter reads every multi-byte field least significant byte first,
// so fields are appended byte by byte and the layout never depends on the host's
// struct packing or byte order. Fixed-offset records use Device_Record.

// The capacity that the compile hands to every tables writer: the tables
// buffer holds 100,001 bytes, of which 100,000 may be used.
inline constexpr size_t Tables_Capacity = 100000;

class Image_Bytes {
public:
    void reserve(size_t count) { bytes_.reserve(count); }
    void u8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void u16(uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(uint32_t value) {
        u16(value);
        u16(value >> 16);
    }
    void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void raw(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    void append(const std::vector<uint8_t>& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t>& bytes() { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// A text of the project (UTF-8) as the converter stores names, passwords and
// server names: one byte per UTF-16 code unit, its low 8 bits (a character
// beyond the BMP is two units), at most max_units units, so a pair may be cut
// after its first unit. What is not well-formed UTF-8 cannot be told as a
// character and becomes "?", one for each damaged sequence, in every image alike.
std::string Low_Byte_Text(std::string_view utf8, size_t max_units = SIZE_MAX);
// The number of UTF-16 code units of a UTF-8 text (the "character count"), a
// damaged sequence counting as the one "?" that Low_Byte_Text writes for it.
size_t UTF16_Length(std::string_view utf8);

// Nothing for an empty text; else its UTF-8 bytes and one zero byte.
void Put_String_UTF8(std::string_view text, Image_Bytes& image);
// Nothing for an empty text; else one byte per UTF-16 code unit and a zero byte.
void Put_String_Bytes(std::string_view text, Image_Bytes& image);

// The error for an image that would not fit the buffer it is written into.
platform::Error Image_Too_Large(std::string_view image_name, size_t size, size_t capacity);
