#pragma once

#include <array>
#include <string_view>

namespace tessiro_resources {

inline constexpr int English_Text_Count = 2500;

// The built-in English texts (UTF-8) in number order, generated at build time
// from english_texts.txt. Numbers without a text of their own hold " ".
extern const std::array<std::string_view, English_Text_Count> English_Texts;

}  // namespace tessiro_resources
