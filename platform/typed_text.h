#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a text typed into a field can be kept as it stands: every text the
// user types ends up in an XML file, which cannot hold every character, and a
// box's maximum length is also what the converter keeps of the value.

namespace platform {

// The number of characters (not bytes) of a UTF-8 text.
size_t Char_Count(std::string_view utf8);

// The message that refuses the text, or nullopt when the text can be kept: a
// character that XML cannot hold, then (when max_chars is not 0) more
// characters than the field takes. field names the field as the message
// shows it (the caller quotes a caption). The message never quotes the text,
// which may be a password.
std::optional<std::string> Typed_Text_Error(std::string_view field, std::string_view text, size_t max_chars = 0);

// The same for a text that a device keeps one byte per character, the low byte
// of each UTF-16 code unit: a character beyond U+00FF would reach it as
// another character, so it is refused as well (the message names no character).
std::optional<std::string> Typed_Low_Byte_Text_Error(std::string_view field, std::string_view text,
                                                     size_t max_chars = 0);

}  // namespace platform
