#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

// The check messages of the table windows: a row prefix text ("Error row "),
// the grid row number, the failed test's text and, for range messages, the
// bound, joined without separators.
platform::Status Row_Error(int prefix_text, int row, int message_text, std::string_view tail = {});

// The bound that ends a range message, in decimal.
inline std::string Bound_Text(int bound) { return std::to_string(bound); }
