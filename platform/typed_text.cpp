#include "platform/typed_text.h"

#include "platform/xml_document.h"

namespace platform {

size_t Char_Count(std::string_view utf8) {
    size_t n = 0;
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

}  // namespace platform
