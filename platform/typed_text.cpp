/*
 * Checks a typed text and returns the message that refuses it, or nullopt.
 * Typed_Low_Byte_Text_Error runs the checks of Typed_Text_Error first and adds its own, so the
 * first failing rule decides the message.
 */
#include "platform/typed_text.h"

#include "platform/xml_document.h"

namespace platform {

size_t Char_Count(std::string_view utf8) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so C3 A9 counts as one character.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::optional<std::string> Typed_Text_Error(std::string_view field, std::string_view text, size_t max_chars) {
    const std::string name(field);
    if (auto fault = find_non_xml_char(text))
        return "Error!! " + name + " holds " + describe(*fault) + ", which cannot be saved. Remove it and try again.";
    if (max_chars > 0) {
        const size_t count = Char_Count(text);
        if (count > max_chars)
            return "Error!! " + name + " holds " + std::to_string(count) + " characters; at most " +
                   std::to_string(max_chars) + " can be saved.";
    }
    return std::nullopt;
}

std::optional<std::string> Typed_Low_Byte_Text_Error(std::string_view field, std::string_view text, size_t max_chars) {
    if (auto message = Typed_Text_Error(field, text, max_chars)) return message;
    // Well-formed UTF-8 here: every character beyond U+00FF begins with a byte from 0xC4 up.
    for (char c : text) {
        // The last character allowed, U+00FF, is C3 BF and the next, U+0100, is C4 80;
        // continuation bytes stay below 0xC0 and cannot match.
        if (static_cast<unsigned char>(c) >= 0xC4) {
            return "Error!! " + std::string(field) +
                   " holds a character beyond U+00FF, which the converter cannot store. Replace it and try again.";
        }
    }
    return std::nullopt;
}

}  // namespace platform
