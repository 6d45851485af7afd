#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The expected bytes of an image, spelled out field by field in the tests,
// little-endian, independent of the writer under test.
struct Expected_Bytes {
    std::vector<uint8_t> bytes;

    Expected_Bytes& u8(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        return *this;
    }
    Expected_Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Expected_Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Expected_Bytes& f32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    Expected_Bytes& zeros(size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    // The text's bytes as they stand, then one zero byte.
    Expected_Bytes& text(std::string_view t) {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return u8(0);
    }
    Expected_Bytes& chars(std::string_view t) {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
};

// Little-endian reads out of an image, for tests that look at single fields.
inline uint32_t U32_At(const std::vector<uint8_t>& image, size_t offset) {
    return image.at(offset) | image.at(offset + 1) << 8 | image.at(offset + 2) << 16 |
           static_cast<uint32_t>(image.at(offset + 3)) << 24;
}
inline uint32_t U16_At(const std::vector<uint8_t>& image, size_t offset) {
    return image.at(offset) | image.at(offset + 1) << 8;
}
