#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

// Text helpers of the GSD parser. Each of its four passes prepares the lines of
// the file its own way (the passes differ in how they cut comments and tabs),
// joins continuation lines, and tests keywords as prefixes in any letter case.

inline bool GSD_Is_Blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Blanks and control characters (every code up to 0x20) off both ends.
[[gnu::always_inline]] inline std::string_view GSD_Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && GSD_Is_Blank(text[begin])) ++begin;
    while (end > begin && GSD_Is_Blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The first `c` in the text at or after `from`, npos when none; short texts,
// such as most values, are looked through here rather than by a call to the library.
[[gnu::always_inline]] inline size_t GSD_Find(std::string_view text, char c, size_t from = 0) {
    if (from >= text.size()) return std::string_view::npos;
    if (text.size() - from > 16) return text.find(c, from);
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == c) return i;
    }
    return std::string_view::npos;
}

inline std::string_view GSD_Cut_Before_Semicolon(std::string_view text) {
    const size_t semicolon = GSD_Find(text, ';');
    return semicolon == std::string_view::npos ? text : text.substr(0, semicolon);
}

// The cleaned line: trimmed, and cut before its first ";" wherever it stands.
[[gnu::always_inline]] inline std::string_view Get_String_GSD(std::string_view line) {
    return GSD_Trim(GSD_Cut_Before_Semicolon(GSD_Trim(line)));
}

inline char GSD_Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Eight characters of a text as one word, in memory order.
inline uint64_t GSD_Load8(const char* text) {
    uint64_t x;
    std::memcpy(&x, text, sizeof x);
    return x;
}

// A keyword in upper case (letters, digits, "_" and "."), made from a literal
// when the program is compiled, in blocks of eight characters for the
// comparison below. A letter in either case with its case bit 0x20 set is the
// letter in lower case, and no other character is: so a block of a line, with
// the case bit set where the keyword has letters, equals the keyword's block
// in lower case exactly when the line holds the keyword in any case.
struct GSD_Keyword {
    std::string_view text;
    uint64_t head = 0;  // the first up to eight characters, letters in lower case
    uint64_t mask = 0;  // which bytes of `head` the keyword fills
    uint64_t fold = 0;  // the case bits of its letters
    // The characters after the first eight, in the same form, eight at a time,
    // the last block overlapping the one before.
    std::array<uint64_t, 2> rest{}, rest_fold{};

    consteval GSD_Keyword(const char* keyword) : text(keyword) {
        if (text.size() > 8 + 8 * rest.size()) throw "keyword too long";
        for (size_t i = 0; i < text.size() && i < 8; ++i) mask |= uint64_t{0xFF} << shift_of(i);
        head = block(0, false);
        fold = block(0, true);
        for (size_t i = 8, k = 0; i < text.size(); i += 8, ++k) {
            const size_t at = i + 8 > text.size() ? text.size() - 8 : i;
            rest[k] = block(at, false);
            rest_fold[k] = block(at, true);
        }
    }

private:
    static consteval unsigned shift_of(size_t i) {
        return std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
    }
    // Up to eight characters from `from`, letters in lower case; or only their case bits.
    consteval uint64_t block(size_t from, bool case_bits_only) const {
        uint64_t value = 0;
        for (size_t i = 0; from + i < text.size() && i < 8; ++i) {
            const char c = text[from + i];
            const uint64_t case_bit = c >= 'A' && c <= 'Z' ? 0x20 : 0;
            const uint64_t byte = case_bits_only ? case_bit : (uint64_t{static_cast<unsigned char>(c)} | case_bit);
            value |= byte << shift_of(i);
        }
        return value;
    }
};

// The first eight characters of a line as they stand, zeros past its end.
inline uint64_t GSD_Head8(std::string_view line) {
    if (line.size() >= 8) return GSD_Load8(line.data());
    char padded[8] = {};
    std::memcpy(padded, line.data(), line.size());
    return GSD_Load8(padded);
}

// True when a line whose head is `line_head` may begin with the keyword: its
// first up to eight characters match.
inline bool GSD_Head_Matches(uint64_t line_head, const GSD_Keyword& keyword) {
    return ((line_head & keyword.mask) | keyword.fold) == keyword.head;
}

enum class GSD_Pass { General_Keywords, Modules, PrmText, ExtUserPrmData };
inline constexpr size_t GSD_Pass_Count = 4;
// A bit for each pass, 1 << GSD_Pass; and one more, for the header pass's
// keywords that also count inside a module block.
inline uint8_t GSD_Pass_Bit(GSD_Pass pass) { return static_cast<uint8_t>(1u << static_cast<unsigned>(pass)); }
inline constexpr uint8_t GSD_Header_Keyword_In_Module = 1u << GSD_Pass_Count;

// The heads of the passes' keywords by their first two characters, to tell at
// once which passes a line may concern: those with a keyword it may begin with.
class GSD_Keyword_Heads {
public:
    // `bits`: of GSD_Pass_Bit, and GSD_Header_Keyword_In_Module.
    void add(const GSD_Keyword& keyword, uint8_t bits) {
        const size_t group = group_of(keyword.text[0], keyword.text[1]);
        for (size_t k = first_[group]; k < first_[group + 1]; ++k) {
            if (heads_[k].head == keyword.head && heads_[k].mask == keyword.mask) {
                heads_[k].passes |= bits;
                return;
            }
        }
        heads_.insert(heads_.begin() + first_[group + 1], Head{keyword.head, keyword.mask, keyword.fold, bits});
        for (size_t g = group + 1; g < first_.size(); ++g) ++first_[g];
    }

    // The bits of the keywords that a line whose head (see GSD_Head8) is
    // `line_head` may begin with.
    uint8_t passes(uint64_t line_head) const {
        uint8_t found = 0;
        char first_two[2];  // the head holds the characters in memory order
        std::memcpy(first_two, &line_head, 2);
        const size_t group = group_of(first_two[0], first_two[1]);
        for (size_t k = first_[group]; k < first_[group + 1]; ++k) {
            const Head& h = heads_[k];
            if (((line_head & h.mask) | h.fold) == h.head) found |= h.passes;
        }
        return found;
    }

private:
    // Every keyword has more than two characters. The case bit is left out, so
    // that both cases of a letter fall into one group; the groups may hold
    // keywords' beginnings that differ, which the comparison tells apart.
    static size_t group_of(char first, char second) {
        const unsigned folded_first = static_cast<unsigned char>(first) & 0xDFu;
        const unsigned folded_second = static_cast<unsigned char>(second) & 0xDFu;
        return (folded_first * 31u + folded_second) % Group_Count;
    }
    static constexpr size_t Group_Count = 1024;

    struct Head {
        uint64_t head, mask, fold;  // as in GSD_Keyword
        uint8_t passes;
    };
    // All heads, group by group: group g holds heads_[first_[g]] up to heads_[first_[g + 1]].
    std::vector<Head> heads_;
    std::array<uint16_t, Group_Count + 1> first_{};
};

// The start of a prepared line, taken once, so that each keyword the line is
// tested for costs one comparison of eight characters in most cases.
class GSD_Line_Head {
public:
    // `head`: GSD_Head8 of the line, or of a longer text that the line begins
    // (the tests below never read a head past the line's end).
    GSD_Line_Head(std::string_view line, uint64_t head) : line_(line), head_(head) {}

    // True when the line begins with the keyword, in any case of its letters.
    [[gnu::always_inline]] bool has(const GSD_Keyword& keyword) const {
        const size_t n = keyword.text.size();
        if (line_.size() < n || !GSD_Head_Matches(head_, keyword)) return false;
        return n <= 8 || rest_matches(keyword);
    }

    // The same, when the keyword is not continued by a name character (a letter,
    // a digit or "_"): a keyword that goes on is another keyword.
    bool has_word(const GSD_Keyword& keyword) const {
        if (!has(keyword)) return false;
        if (line_.size() == keyword.text.size()) return true;
        const char next = GSD_Upper(line_[keyword.text.size()]);
        return !((next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9') || next == '_');
    }

private:
    // The characters after the first eight, eight at a time, the last block
    // overlapping the one before.
    bool rest_matches(const GSD_Keyword& keyword) const {
        const size_t n = keyword.text.size();
        for (size_t i = 8, k = 0; i < n; i += 8, ++k) {
            const size_t at = i + 8 > n ? n - 8 : i;
            if ((GSD_Load8(line_.data() + at) | keyword.rest_fold[k]) != keyword.rest[k]) return false;
        }
        return true;
    }

    std::string_view line_;
    uint64_t head_;
};

// The text after the first "=" (the whole line without one), trimmed, cut
// before its first ";" and trimmed again. `from` may be the length of the
// keyword the line begins with: keywords hold no "=", so it is looked for after
// it only. Inline, as the helpers below: the passes ask them of thousands of lines.
[[gnu::always_inline]] inline std::string_view GSD_Value(std::string_view line, size_t from = 0) {
    const size_t equals = GSD_Find(line, '=', from);
    if (equals != std::string_view::npos) line.remove_prefix(equals + 1);
    return Get_String_GSD(line);
}

// The text between the first `open` and the next `close` after it; empty when
// either is missing.
inline std::string_view GSD_Between(std::string_view text, char open, char close) {
    const size_t opening = GSD_Find(text, open);
    if (opening == std::string_view::npos) return {};
    const size_t to = GSD_Find(text, close, opening + 1);
    if (to == std::string_view::npos) return {};
    return text.substr(opening + 1, to - opening - 1);
}

// The text after the first quotation mark at or after `from`, up to the next
// one (or to the end of the line when there is none); empty without a quotation
// mark. `after` receives the position after the closing mark (npos when none).
// The opening mark mostly follows a few characters on (" = \""), so those are
// looked at here before the library is asked; the library finds the closing
// mark, most texts being longer than a few characters.
[[gnu::always_inline]] inline std::string_view GSD_Quoted(std::string_view text, size_t from = 0,
                                                          size_t* after = nullptr) {
    if (after) *after = std::string_view::npos;
    if (from >= text.size()) return {};
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* at = start + from;
    const char* const near_end = end - at > 8 ? at + 8 : end;
    while (at < near_end && *at != '"') ++at;
    if (at == near_end) {
        if (at == end) return {};
        at = static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
        if (!at) return {};
    }
    const char* const open = at + 1;
    const auto* close =
        open == end ? nullptr : static_cast<const char*>(std::memchr(open, '"', static_cast<size_t>(end - open)));
    if (!close) return {open, static_cast<size_t>(end - open)};
    if (after) *after = static_cast<size_t>(close - start) + 1;
    return {open, static_cast<size_t>(close - open)};
}

// The numbers of GSD files are mostly a few decimal digits or "0x" and a few
// hexadecimal digits, which fit every width and mean the same to the shared
// integer conversion; they are converted here, inline. This takes such a
// number at the start of the text: "0x" (or "0X") and one to seven hexadecimal
// digits, or one to nine decimal digits, not followed by a further letter or
// digit. Its length, 0 when the text does not begin with one.
// The value of a hexadecimal digit in either letter case, -1 for any other
// character; inline, unlike the shared Hex_Digit, for the parser's numbers.
[[gnu::always_inline]] inline int GSD_Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = c | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

[[gnu::always_inline]] inline size_t GSD_Short_Number_At(std::string_view text, int32_t& value) {
    auto letter_or_digit = [](char c) {
        const int lower = c | 0x20;
        return (c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'z');
    };
    const size_t n = text.size();
    const size_t limit = n < 9 ? n : 9;
    size_t i = 0;
    int32_t v = 0;
    if (n > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && GSD_Hex_Digit(text[2]) >= 0) {
        for (i = 2; i < limit; ++i) {
            const int digit = GSD_Hex_Digit(text[i]);
            if (digit < 0) break;
            v = v * 16 + digit;  // below 2^28
        }
    } else {
        for (; i < limit; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) break;
            v = v * 10 + static_cast<int32_t>(digit);  // below 10^9
        }
    }
    if (i == 0 || (i < n && letter_or_digit(text[i]))) return 0;
    value = v;
    return i;
}

// The same for the whole text; false for any other text.
[[gnu::always_inline]] inline bool GSD_Short_Number(std::string_view text, int32_t& value) {
    int32_t v = 0;
    if (text.empty() || GSD_Short_Number_At(text, v) != text.size()) return false;
    value = v;
    return true;
}

// Reads the one form most lines of a kind are written in, character by
// character from a position on; the parser reads a line this way first and
// the general way when the line is written otherwise. Only what reads the same
// both ways is taken here: blanks are spaces, and numbers are those of
// GSD_Short_Number_At.
class GSD_Scan {
public:
    GSD_Scan(std::string_view text, size_t from) : text_(text), at_(from) {}

    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    GSD_Scan& skip_spaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        return *this;
    }
    [[gnu::always_inline]] bool number(int32_t& value) {
        const size_t length = GSD_Short_Number_At(std::string_view(text_.data() + at_, text_.size() - at_), value);
        at_ += length;
        return length != 0;
    }
    bool at_end() const { return at_ == text_.size(); }
    size_t position() const { return at_; }

private:
    std::string_view text_;
    size_t at_;
};

int32_t GSD_Number_Other(std::string_view trimmed, int32_t default_value);
int64_t GSD_Number64_Other(std::string_view trimmed, int64_t default_value);

// A number of the shared integer conversion, blanks around it allowed; the
// default for anything else.
[[gnu::always_inline]] inline int32_t GSD_Number(std::string_view text, int32_t default_value) {
    text = GSD_Trim(text);
    int32_t value;
    return GSD_Short_Number(text, value) ? value : GSD_Number_Other(text, default_value);
}
[[gnu::always_inline]] inline int64_t GSD_Number64(std::string_view text, int64_t default_value) {
    text = GSD_Trim(text);
    int32_t value;
    return GSD_Short_Number(text, value) ? value : GSD_Number64_Other(text, default_value);
}

// The lines of a GSD file as read, over its text, which the caller keeps while
// the lines are in use. With each line go its bounds without blanks and control
// characters at either end, the same cut before its first ";", and whether it
// holds a tab: every pass of the parser starts from them. Each pass is given
// the lines it may concern, so that it passes over the others unread.
class GSD_Text_Lines {
    struct Line {
        uint64_t head;
        uint32_t trim_begin, trim_end;
        uint32_t cut_end;  // of before_semicolon
        bool has_tab;
        bool may_continue;
        uint8_t head_bits;
    };

public:
    // The lists of an index. Their room is kept from one index to the next
    // (Decode_Text keeps one Storage for each thread): asked for and given back
    // for every file, the memory of a large file's lists went back to the
    // system each time and its pages were faulted in again, which cost more
    // than building the index.
    class Storage {
        friend class GSD_Text_Lines;
        std::vector<Line> lines;
        std::array<std::vector<uint32_t>, GSD_Pass_Count> by_pass;
    };

    // Split at CR LF, LF or CR; `heads` tell which passes each line may concern.
    // The lists are built in `storage`, which must not serve another index while this one is in use.
    GSD_Text_Lines(std::string_view text, const GSD_Keyword_Heads& heads, Storage& storage);
    // Gives the room back when it is far more than real files need.
    ~GSD_Text_Lines();
    GSD_Text_Lines(const GSD_Text_Lines&) = delete;
    GSD_Text_Lines& operator=(const GSD_Text_Lines&) = delete;

    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view trimmed(size_t i) const { return span(lines_[i].trim_begin, lines_[i].trim_end); }
    // The trimmed line cut before its first ";" and trimmed again; the trimmed
    // line when it holds none.
    std::string_view before_semicolon(size_t i) const { return span(lines_[i].trim_begin, lines_[i].cut_end); }
    bool has_tab(size_t i) const { return lines_[i].has_tab; }
    // The first eight characters of the trimmed line (see GSD_Head8).
    uint64_t head(size_t i) const { return lines_[i].head; }
    // False when the line, trimmed or cut before its first ";", cannot end in
    // "\" and so takes no next line.
    bool may_continue(size_t i) const { return lines_[i].may_continue; }
    // What the heads told of a line that takes no next line (see GSD_Keyword_Heads::passes).
    uint8_t head_bits(size_t i) const { return lines_[i].head_bits; }
    // In file order, the lines that begin with the head of one of the pass's
    // keywords, that may take the next line, or for the PrmText pass hold a
    // tab (which the pass takes out, and which may stand inside a keyword).
    const std::vector<uint32_t>& lines_of(GSD_Pass pass) const { return by_pass_[static_cast<size_t>(pass)]; }

private:
    // The index made both bounds inside the text, so they are not checked again.
    std::string_view span(uint32_t begin, uint32_t end) const { return {text_.data() + begin, end - begin}; }

    std::string_view text_;
    Storage& storage_;
    std::vector<Line>& lines_;
    std::array<std::vector<uint32_t>, GSD_Pass_Count>& by_pass_;
};

// One prepared line (possibly several joined) with the number of its first line.
struct GSD_Line {
    std::string_view text;
    int number = 0;
    uint64_t head = 0;  // for GSD_Line_Head(text, head)
};

// Walks the file's lines as a pass prepares them: lines empty after
// preparation are skipped; a prepared line ending in "\" takes the next line
// (prepared the pass's way) in place of the "\", as long as the joined text
// ends in "\". The visitor returns a Status; the first failure ends the walk.
// `wanted` is given the head bits (see GSD_Text_Lines::head_bits) of each line
// that takes no next line and may say no for lines that begin with none of the
// keywords the pass reads at that point: these are skipped unprepared.
template <GSD_Pass Pass>
class GSD_Line_Walker {
public:
    explicit GSD_Line_Walker(const GSD_Text_Lines& lines) : lines_(lines) {}

    // Every line the pass is given (see GSD_Text_Lines::lines_of).
    template <class Visit>
    platform::Status for_each(Visit&& visit) {
        return for_each([](uint8_t) { return true; }, std::forward<Visit>(visit));
    }

    template <class Wanted, class Visit>
    platform::Status for_each(Wanted&& wanted, Visit&& visit) {
        const std::vector<uint32_t>& candidates = lines_.lines_of(Pass);
        size_t taken = 0;  // lines before this one were taken into a joined line
        for (const uint32_t candidate : candidates) {
            if (candidate < taken) continue;
            size_t i = candidate;
            // A tab the pass takes out may stand inside a keyword.
            const bool head_as_prepared = Pass != GSD_Pass::PrmText || !lines_.has_tab(i);
            if (head_as_prepared && !lines_.may_continue(i) && !wanted(lines_.head_bits(i))) continue;
            GSD_Line line{prepare(i, true, first_buffer_), static_cast<int>(i) + 1, lines_.head(i)};
            if (line.text.empty()) continue;
            // The prepared text begins the trimmed line, unless the pass took tabs out.
            if (!head_as_prepared) line.head = GSD_Head8(line.text);
            if (line.text.back() == '\\') {
                joined_.assign(line.text.substr(0, line.text.size() - 1));
                while (i + 1 < lines_.size()) {
                    ++i;
                    joined_ += prepare(i, false, next_buffer_);
                    if (joined_.empty() || joined_.back() != '\\') break;
                    joined_.pop_back();
                }
                taken = i + 1;
                line.text = joined_;
                line.head = GSD_Head8(line.text);
                if (line.text.empty()) continue;
            }
            platform::Status status = visit(line);
            if (!status) return status;
        }
        return {};
    }

private:
    std::string_view prepare(size_t index, bool first, std::string& buffer) const {
        const std::string_view line = lines_.trimmed(index);
        if constexpr (Pass == GSD_Pass::General_Keywords) {
            // A line that begins with ";" stays whole, so it matches no keyword.
            const std::string_view cut = lines_.before_semicolon(index);
            return cut.empty() ? line : cut;
        } else if constexpr (Pass == GSD_Pass::Modules) {
            return lines_.before_semicolon(index);
        } else if constexpr (Pass == GSD_Pass::PrmText) {
            // Tabs go from the first line of an entry only; continuation lines keep theirs.
            if (!first || !lines_.has_tab(index)) return line;
            buffer.clear();
            for (char c : line) {
                if (c != '\t') buffer += c;
            }
            return GSD_Trim(buffer);
        } else {
            return line;
        }
    }

    const GSD_Text_Lines& lines_;
    std::string first_buffer_, next_buffer_, joined_;
};
