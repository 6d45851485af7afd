#include "compiler/image_bytes.h"

#include <QString>

std::string Low_Byte_Text(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

std::string Low_Byte_Text_Keeping_Stray_Bytes(std::string_view utf8, size_t max_units) {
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

size_t UTF16_Length(std::string_view utf8) {
    return static_cast<size_t>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).size());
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
