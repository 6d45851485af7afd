/*
 * Converts UTF-8 setting texts to the forms the table images store, appends them with a closing
 * zero, and builds the error for an image that outgrows its buffer.
 */
#include "compiler/tables/image_bytes_b.h"

#include <QString>

namespace tables {

std::string Low_Byte_Text(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // One byte per UTF-16 unit: U+0141 is kept as 0x41, and a character beyond U+FFFF gives two
    // bytes.
    for (QChar c : text) bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

size_t UTF16_Length(std::string_view utf8) {
    return static_cast<size_t>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).size());
}

void Put_String_UTF8(std::string_view text, Image_Bytes& image) {
    // No closing zero is written either, and Lay_Out relies on that when it counts.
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

}  // namespace tables
