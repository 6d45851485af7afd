/*
 * Trims views without copying, so a result points into the caller's characters and must not
 * outlive them.
 */
#include "app/trim.h"

#include <cctype>

std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

bool Is_Word(std::string_view text, std::string_view upper_word) {
    text = Trim(text);
    // Equal lengths keep upper_word[i] in range in the loop.
    if (text.size() != upper_word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != upper_word[i]) return false;
    return true;
}
