#include "compiler/image_bytes.h"

namespace {

// The UTF-16 code units of a UTF-8 text, one callback per unit. A sequence
// that is not well-formed UTF-8 (a stray or cut-off byte, an overlong form, a
// surrogate, a value beyond U+10FFFF) gives one '?' for each maximal part
// that could have begun a character, as decoders replace them by U+FFFD;
// decoding goes on at the next byte. `each` returns false to stop.
template <class Each>
void For_Each_UTF16_Unit(std::string_view utf8, Each each) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(utf8[k]); };
    size_t i = 0;
    while (i < utf8.size()) {
        const uint8_t lead = byte(i);
        size_t length = 0;
        char32_t cp = 0;
        uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        }
        size_t taken = 1;
        bool whole = length > 0;
        while (whole && taken < length) {
            const size_t k = i + taken;
            const uint8_t lo = taken == 1 ? low : 0x80, hi = taken == 1 ? high : 0xBF;
            if (k >= utf8.size() || byte(k) < lo || byte(k) > hi) {
                whole = false;
                break;
            }
            cp = (cp << 6) | (byte(k) & 0x3F);
            ++taken;
        }
        i += taken;
        if (!whole) {
            if (!each(u'?')) return;
        } else if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            if (!each(static_cast<char16_t>(0xD800 + (v >> 10)))) return;
            if (!each(static_cast<char16_t>(0xDC00 + (v & 0x3FF)))) return;
        } else if (!each(static_cast<char16_t>(cp))) {
            return;
        }
    }
}

}  // namespace

std::string Low_Byte_Text(std::string_view utf8, size_t max_units) {
    std::string bytes;
    For_Each_UTF16_Unit(utf8, [&](char16_t unit) {
        if (bytes.size() == max_units) return false;
        bytes.push_back(static_cast<char>(unit & 0xFF));
        return true;
    });
    return bytes;
}

size_t UTF16_Length(std::string_view utf8) {
    size_t units = 0;
    For_Each_UTF16_Unit(utf8, [&](char16_t) {
        ++units;
        return true;
    });
    return units;
}

void Put_String_UTF8(std::string_view text, Image_Bytes& image) {
    if (text.empty()) return;
    image.raw(text);
    image.u8(0);
}

void Put_String_Bytes(std::string_view text, Image_Bytes& image) {
    if (text.empty()) return;
    image.raw(Low_Byte_Text(text));
    image.u8(0);
}

platform::Error Image_Too_Large(std::string_view image_name, size_t size, size_t capacity) {
    return platform::Error{"The " + std::string(image_name) + " would take " + std::to_string(size) +
                               " bytes, more than the " + std::to_string(capacity) + " bytes of its buffer.",
                           {},
                           0};
}
