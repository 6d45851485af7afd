#pragma once

// Reader of the reviewed English text file (english_texts.txt). Shared by the
// build-time generator and the tests, so it depends on the standard library only.
//
// The format, one entry a line:   NNNN "text"
//   - the text is everything between the first and the last double quote, verbatim,
//     so leading and trailing blanks and inner quotes need no escape;
//   - two escapes only: \t for a tab and \\ for a backslash;
//   - lines starting with '#' are comments, blank lines are ignored;
//   - a number without a line holds a single blank " ".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text_source {

inline constexpr int Text_Count = 2500;
inline constexpr const char* Blank_Text = " ";

struct Source_Error {
    int line = 0;
    std::string message;
};

struct Source_Table {
    std::vector<std::string> texts;   // Text_Count entries
    std::vector<bool> given;          // true where the file has a line for the number
};

namespace detail {

inline bool valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const char32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Resolves the two escapes; nullopt names the offending sequence in `bad`.
inline std::optional<std::string> unescape(std::string_view raw, std::string& bad) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\t') {
            bad = "a raw tab (write \\t)";
            return std::nullopt;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            bad = "a control character";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= raw.size()) {
            bad = "a lone backslash at the end of the text";
            return std::nullopt;
        }
        const char next = raw[++i];
        if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            bad = std::string("the escape \\") + next + " (only \\t and \\\\ exist)";
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace detail

// Reads the whole file; the first fault stops it.
inline std::optional<Source_Error> Parse_Text_Source(std::string_view content, Source_Table& table) {
    table.texts.assign(Text_Count, Blank_Text);
    table.given.assign(Text_Count, false);
    std::vector<int> first_line(Text_Count, 0);
    int line_no = 0;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        if (digits == 0) return Source_Error{line_no, "the line does not start with a text number"};
        if (digits > 6) return Source_Error{line_no, "text number " + std::string(line.substr(0, digits)) +
                                                         " is outside 0..2499"};
        const int number = std::stoi(std::string(line.substr(0, digits)));
        if (number >= Text_Count)
            return Source_Error{line_no, "text number " + std::to_string(number) + " is outside 0..2499"};
        if (digits + 1 >= line.size() || line[digits] != ' ' || line[digits + 1] != '"')
            return Source_Error{line_no, "expected one blank and a double quote after the number"};
        const size_t open = digits + 1;
        const size_t close = line.rfind('"');
        if (close == open) return Source_Error{line_no, "the text has no closing double quote"};
        if (close + 1 != line.size()) return Source_Error{line_no, "characters after the closing double quote"};
        if (table.given[static_cast<size_t>(number)])
            return Source_Error{line_no, "text number " + std::to_string(number) + " is given twice (first on line " +
                                             std::to_string(first_line[static_cast<size_t>(number)]) + ")"};
        const std::string_view raw = line.substr(open + 1, close - open - 1);
        if (!detail::valid_utf8(raw)) return Source_Error{line_no, "the text is not valid UTF-8"};
        std::string bad;
        auto text = detail::unescape(raw, bad);
        if (!text) return Source_Error{line_no, "the text holds " + bad};
        table.texts[static_cast<size_t>(number)] = std::move(*text);
        table.given[static_cast<size_t>(number)] = true;
        first_line[static_cast<size_t>(number)] = line_no;
    }
    return std::nullopt;
}

}  // namespace text_source
