/*
 * Turns the texts of the LoRaWAN settings into one-byte codes and hexadecimal key texts into byte
 * fields. No converter here reports an error: an unknown band gives 0, which is also the code of
 * AS923, and an unreadable digit pair gives a zero byte.
 */
#include "compiler/lora_codes.h"

#include "app/trim.h"

namespace {

std::string Upper_Trimmed(std::string_view text) {
    std::string out(Trim(text));
    // Only ASCII letters change, so the bytes of other UTF-8 characters pass through as they are.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

struct Code_Row {
    const char* text;
    uint8_t code;
};

constexpr Code_Row Bands[] = {{"AS923", 0}, {"AU915", 1}, {"EU868", 5},       {"KR920", 6},
                              {"IN865", 7}, {"US915", 8}, {"US915-HYBRID", 9}};

// Valid results are 0 to 15, so a negative result marks a character that is no digit.
int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

uint8_t LoRa_Band_Code(std::string_view text) {
    const std::string band = Upper_Trimmed(text);
    for (const Code_Row& row : Bands)
        if (band == row.text) return row.code;
    return 0;
}

uint8_t LoRa_Network_Code(std::string_view text) { return Upper_Trimmed(text) == "PUBLIC" ? 1 : 0; }

uint8_t LoRa_Activation_Code(std::string_view text) {
    return Upper_Trimmed(text) == "OVER-THE-AIR ACTIVATION [OTAA]" ? 1 : 0;
}

uint8_t LoRa_Confirmed_Code(std::string_view text) { return text == "Confirmed" ? 1 : 0; }

std::string Pad_Left_Zero(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.insert(0, width - out.size(), '0');
    return out;
}

void Hex_To_Key(std::string_view text, std::span<uint8_t> field) {
    // Padding on the left keeps a short key at the end of its field: for 4 bytes, "1A2B" becomes
    // "00001A2B" and is stored as 00 00 1A 2B.
    const std::string digits = Pad_Left_Zero(text, 2 * field.size());
    for (size_t i = 0; i < field.size() && 2 * i < digits.size(); ++i) {
        const int high = Hex_Digit(digits[2 * i]);
        if (2 * i + 1 == digits.size()) {
            field[i] = high < 0 ? 0 : static_cast<uint8_t>(high);
            break;
        }
        const int low = Hex_Digit(digits[2 * i + 1]);
        // One bad character clears the whole byte: "G5" gives 0, not 5.
        field[i] = high < 0 || low < 0 ? 0 : static_cast<uint8_t>(high * 16 + low);
    }
}
