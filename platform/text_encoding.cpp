/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, with UTF-8 as the form handed back by the
 * decoders. decode_text_file looks at the byte-order mark and passes the rest to the matching
 * converter. Both decoders to UTF-8 build their output with append_utf8, while utf8_to_windows1252
 * and is_valid_utf8 share the strict decode_utf8_at. kHighControls serves both directions, by
 * index when decoding and by search when encoding.
 */
#include "platform/text_encoding.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t windows1252_code_point(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when invalid.
size_t decode_utf8_at(std::string_view text, size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    size_t len = 0;
    if (b0 < 0x80) { cp = b0; return 1; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
    // below inside the text.
    if (pos + len > text.size()) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs each length, indexed by len. It refuses overlong forms: C0 80
    // decodes to 0, which is below 0x80. The surrogate test likewise refuses ED A0 80, which
    // decodes to U+D800.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The position of the first byte from 0x80 up at or after `from`, the size
// when none: text files are mostly ASCII, looked through sixteen bytes at a time.
size_t next_non_ascii(std::string_view bytes, size_t from) {
#if defined(__SSE2__)
    for (; from + 16 <= bytes.size(); from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + from));
        // The mask holds the top bit of each byte, the first byte lowest, so the count of trailing
        // zeros is the offset of the first non-ASCII byte: a mask of 0b1000 gives from + 3.
        if (const int high = _mm_movemask_epi8(block)) return from + std::countr_zero(static_cast<unsigned>(high));
    }
#endif
    while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80) ++from;
    return from;
}

}  // namespace

// Builds the bytes from cp without checking it, so callers must keep out surrogates and values
// above U+10FFFF. U+20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string windows1252_to_utf8(std::string_view bytes) {
    // The UTF-8 form of every byte, worked out once: vendor files run to hundreds of kilobytes.
    struct Encoded {
        // Three bytes are enough because the highest code point of the page, U+2122, lies below
        // 0x10000.
        char text[3];
        unsigned char length;
    };
    static const auto table = [] {
        std::array<Encoded, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string e;
            append_utf8(e, windows1252_code_point(static_cast<unsigned char>(b)));
            t[b].length = static_cast<unsigned char>(e.size());
            for (size_t i = 0; i < e.size(); ++i) t[b].text[i] = e[i];
        }
        return t;
    }();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    size_t run_start = 0;
    // Jumps from one non-ASCII byte to the next and copies the ASCII run between them in one
    // piece. For 61 80 62 it appends "a", then E2 82 AC from the table; the append after the loop
    // adds the final "b".
    for (size_t i = next_non_ascii(bytes, 0); i < bytes.size(); i = next_non_ascii(bytes, i + 1)) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.append(bytes.data() + run_start, i - run_start);
        out.append(table[b].text, table[b].length);
        run_start = i + 1;
    }
    out.append(bytes.data() + run_start, bytes.size() - run_start);
    return out;
}

std::string utf8_to_windows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        size_t len = decode_utf8_at(utf8, pos, cp);
        if (len == 0) {  // not UTF-8: keep the byte as it is
            out += utf8[pos++];
            continue;
        }
        pos += len;
        // U+0080 to U+009F are left out because those byte values mostly stand for other
        // characters. They go through the table search instead, where U+0081 is found and stays
        // 0x81 but U+0080 is not and becomes "?".
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == cp) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit_at = [&](size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
    };
    // Rounds down, so an odd last byte is not read and unit_at never passes the end.
    const size_t units = bytes.size() / 2;
    for (size_t u = 0; u < units; ++u) {
        char16_t w = unit_at(u * 2);
        if (w >= 0xD800 && w <= 0xDBFF && u + 1 < units) {
            char16_t w2 = unit_at((u + 1) * 2);
            if (w2 >= 0xDC00 && w2 <= 0xDFFF) {
                // Each half carries ten bits, counted from 0x10000: D83D DE00 gives 0x10000 +
                // 0xF400 + 0x200 = U+1F600. The extra step of u skips the second half.
                append_utf8(out, 0x10000 + ((char32_t(w) - 0xD800) << 10) + (w2 - 0xDC00));
                ++u;
                continue;
            }
        }
        // Only this one unit is replaced; whatever follows an unpaired surrogate is decoded in its
        // own turn.
        if (w >= 0xD800 && w <= 0xDFFF) append_utf8(out, 0xFFFD);
        else append_utf8(out, w);
    }
    return out;
}

std::string decode_text_file(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        std::string_view body = bytes.substr(3);
        // A file that claims UTF-8 but is not still loses no byte.
        return is_valid_utf8(body) ? std::string(body) : windows1252_to_utf8(body);
    }
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return utf16_to_utf8(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return utf16_to_utf8(bytes.substr(2), true);
    // Valid UTF-8 without a mark comes here too: C3 A9 is read as the two characters U+00C3 and
    // U+00A9.
    return windows1252_to_utf8(bytes);
}

bool is_valid_utf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        size_t len = decode_utf8_at(text, pos, cp);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

}  // namespace platform
