#pragma once

#include <string_view>

// The text without the blanks and control codes (every code up to 0x20: tabs,
// CR, LF, Ctrl-Z) at either end.
std::string_view Trim(std::string_view text);

// True when nothing is left of the text once trimmed.
inline bool Is_Blank(std::string_view text) { return Trim(text).empty(); }
