/*
 * Converts text to integers without exceptions: a text that is no number, or is out of range,
 * gives an empty optional. The 32-bit and 64-bit readers share parse_with_width, which takes sign
 * and prefix, gathers an unsigned magnitude and only then applies the limits of the width. The
 * default-value functions wrap these readers, and Parse_Decimal is a separate, stricter scan.
 */
#include "app/int_text.h"

#include <limits>

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace {

// Parses into a 64-bit magnitude with the given width's limits.
std::optional<int64_t> parse_with_width(std::string_view text, int bits) {
    // Most texts are a few decimal digits alone, which fit every width.
    if (!text.empty() && text.size() <= 9) {
        int64_t small = 0;
        size_t digits = 0;
        for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
            small = small * 10 + (text[digits] - '0');
        }
        // Any other character, a sign or blank included, drops the partial sum and starts the full
        // parse from the beginning.
        if (digits == text.size()) return small;
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digit after it, such as "-" or "0x", is no number.
    if (i == text.size()) return std::nullopt;

    // Shifting a 64-bit value by 64 is undefined, so that width takes its maximum directly. For 32
    // bits the limits are 4294967295 and 2147483647.
    const uint64_t unsigned_max = bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
    const uint64_t signed_max = unsigned_max >> 1;
    const uint64_t base = hex ? 16 : 10;
    // Up to this many digits cannot overflow 64 bits, so the common short
    // numbers are checked against the width once, at the end.
    const size_t safe_digits = hex ? 15 : 19;
    const bool short_number = text.size() - i <= safe_digits;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = hex ? Hex_Digit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0) return std::nullopt;
        // Tested before multiplying, because a wrapped product could look small enough to pass.
        if (!short_number && value > (unsigned_max - d) / base) return std::nullopt;
        value = value * base + d;
    }
    if (value > unsigned_max) return std::nullopt;
    if (!hex) {
        // Decimal keeps to the signed range; the most negative value is allowed.
        if (negative ? value > signed_max + 1 : value > signed_max) return std::nullopt;
    }
    // Hexadecimal: the bit pattern of the width, taken as signed.
    int64_t result;
    // With 32 bits, "$80000000" is 2147483648 - 4294967295 - 1 = -2147483648.
    if (hex && value > signed_max) {
        result = bits == 64 ? static_cast<int64_t>(value)
                            : static_cast<int64_t>(value) - static_cast<int64_t>(unsigned_max) - 1;
    } else if (negative && value == signed_max + 1) {
        // The magnitude 2^63 does not fit int64_t, so the 64-bit minimum is returned without
        // negating.
        return bits == 64 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    } else {
        result = static_cast<int64_t>(value);
    }
    if (negative) {
        // The 64-bit minimum has no positive counterpart; negating it would overflow.
        if (bits == 64 && result == std::numeric_limits<int64_t>::min()) return result;
        result = -result;
    }
    return result;
}

}  // namespace

std::optional<int32_t> Parse_Int(std::string_view text) {
    auto v = parse_with_width(text, 32);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<int64_t> Parse_Int64(std::string_view text) { return parse_with_width(text, 64); }

int32_t Str_To_Int_Def(std::string_view text, int32_t default_value) { return Parse_Int(text).value_or(default_value); }

int64_t Str_To_Int64_Def(std::string_view text, int64_t default_value) {
    return Parse_Int64(text).value_or(default_value);
}

std::optional<int32_t> Parse_Decimal_Int(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return std::nullopt;
    // This pass checks only the form, which shuts out the hexadecimal prefixes; Parse_Int then
    // applies the 32-bit range.
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    return Parse_Int(text);
}

std::optional<int64_t> Parse_Decimal(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Eighteen digits stay below 2^63, so the loop needs no overflow test. Leading zeros count
    // towards the eighteen.
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}
