#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small helpers shared by the table image builders in this folder only: the
// converter reads every multi-byte field least significant byte first, so the
// images are appended byte by byte and never copied from a packed struct.
namespace image_bytes {

class Byte_Writer {
public:
    explicit Byte_Writer(std::vector<uint8_t>& out) : out_(out) {}

    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    void bytes(const std::vector<uint8_t>& data) { out_.insert(out_.end(), data.begin(), data.end()); }
    size_t size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

// The image stores a name one byte per UTF-16 code unit, the unit's low byte,
// as the converter's single-byte text expects. Decodes the UTF-8 text and keeps
// at most max_units units (a character beyond the BMP is two units); a byte
// that is not valid UTF-8 counts as one unit holding that byte.
inline std::string utf16_low_bytes(std::string_view utf8, size_t max_units) {
    std::string out;
    size_t i = 0;
    auto continuation = [&](size_t k) { return k < utf8.size() && (static_cast<uint8_t>(utf8[k]) & 0xC0) == 0x80; };
    while (i < utf8.size() && out.size() < max_units) {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        char32_t cp = lead;
        size_t len = 1;
        if (lead >= 0xC2 && lead <= 0xDF && continuation(i + 1)) {
            cp = ((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            len = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            cp = ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            len = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
            cp = ((lead & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) | ((utf8[i + 2] & 0x3F) << 6) |
                 (utf8[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char>(static_cast<uint8_t>(0xD800 + (v >> 10))));
            if (out.size() < max_units) out.push_back(static_cast<char>(static_cast<uint8_t>(0xDC00 + (v & 0x3FF))));
        } else {
            out.push_back(static_cast<char>(static_cast<uint8_t>(cp)));
        }
    }
    return out;
}

}  // namespace image_bytes
