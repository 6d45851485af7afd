#pragma once

#include <string_view>

// The text without the blanks and control codes (every code up to 0x20: tabs,
// CR, LF, Ctrl-Z) at either end.
std::string_view Trim(std::string_view text);

// True when nothing is left of the text once trimmed.
inline bool Is_Blank(std::string_view text) { return Trim(text).empty(); }

// True when the text, trimmed, is the word in any letter case (the word given
// in upper case, ASCII only): how the flags and keywords that a check and the
// device image both read are taken.
bool Is_Word(std::string_view text, std::string_view upper_word);
