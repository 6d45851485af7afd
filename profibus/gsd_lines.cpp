#include "profibus/gsd_lines.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/int_text.h"

int32_t GSD_Number_Other(std::string_view trimmed, int32_t default_value) {
    return Str_To_Int_Def(trimmed, default_value);
}

int64_t GSD_Number64_Other(std::string_view trimmed, int64_t default_value) {
    return Str_To_Int64_Def(trimmed, default_value);
}

namespace {

// The first LF or CR at or after `from`, the size when none: sixteen
// characters at a time, so that files with CR LF line ends are not looked
// through twice.
size_t find_line_end(std::string_view text, size_t from) {
    const char* data = text.data();
    const size_t n = text.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; from + 16 <= n; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)));
        if (ends != 0) return from + std::countr_zero(static_cast<unsigned>(ends));
    }
#endif
    while (from < n && data[from] != '\n' && data[from] != '\r') ++from;
    return from;
}

}  // namespace

GSD_Text_Lines::GSD_Text_Lines(std::string_view text, const GSD_Keyword_Heads& heads, Storage& storage)
    : text_(text), storage_(storage), lines_(storage.lines), by_pass_(storage.by_pass) {
    const char* data = text_.data();
    const size_t n = text_.size();
    lines_.clear();
    lines_.reserve(n / 24 + 1);
    for (std::vector<uint32_t>& lines : by_pass_) {
        lines.clear();
        lines.reserve(n / 24 + 1);
    }
    // The rare characters (";", tab) are looked for again only once the last
    // one found lies behind, so each is searched for about once over the whole
    // text instead of once a line.
    struct Next {
        char c;
        size_t at = 0;
    };
    Next semicolon{';'}, tab{'\t'};
    auto find = [&](char c, size_t from) {
        const void* found = std::memchr(data + from, c, n - from);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - data) : n;
    };
    auto next_after = [&](Next& next, size_t pos) {
        if (next.at < pos) next.at = find(next.c, pos);
        return next.at;
    };
    semicolon.at = find(';', 0);
    tab.at = find('\t', 0);
    uint64_t last_head = 0;
    uint8_t last_head_passes = 0;  // of an empty line
    size_t pos = 0;
    while (pos < n) {
        // A CR ends a line too, alone or before its LF.
        const size_t end = find_line_end(text_, pos);
        size_t next = end < n ? end + 1 : n;
        if (end < n && data[end] == '\r' && next < n && data[next] == '\n') ++next;
        size_t begin = pos;
        size_t last = end;
        while (begin < last && GSD_Is_Blank(data[begin])) ++begin;
        while (last > begin && GSD_Is_Blank(data[last - 1])) --last;
        Line line{GSD_Head8(std::string_view(data + begin, last - begin)),
                  static_cast<uint32_t>(begin),
                  static_cast<uint32_t>(last),
                  static_cast<uint32_t>(last),
                  false,
                  false,
                  0};
        line.may_continue = last > begin && data[last - 1] == '\\';
        if (next_after(semicolon, begin) < last) {
            size_t cut = semicolon.at;
            while (cut > begin && GSD_Is_Blank(data[cut - 1])) --cut;
            line.cut_end = static_cast<uint32_t>(cut);
            line.may_continue = line.may_continue || (cut > begin && data[cut - 1] == '\\');
        }
        line.has_tab = next_after(tab, begin) < last;
        // Lines of one kind mostly come in runs (references, texts of a list),
        // so the last head's passes are kept.
        if (line.head != last_head) {
            last_head = line.head;
            last_head_passes = last > begin ? heads.passes(line.head) : 0;
        }
        line.head_bits = last_head_passes;
        uint8_t passes = line.may_continue ? 0xFF : last_head_passes;
        if (line.has_tab) passes |= GSD_Pass_Bit(GSD_Pass::PrmText);
        for (size_t p = 0; p < GSD_Pass_Count; ++p) {
            if (passes & (1u << p)) by_pass_[p].push_back(static_cast<uint32_t>(lines_.size()));
        }
        lines_.push_back(line);
        pos = next;
    }
}

GSD_Text_Lines::~GSD_Text_Lines() {
    // Far above the vendors' largest files (a few hundred kilobytes).
    constexpr size_t Kept_Lines = 100'000;
    if (lines_.capacity() > Kept_Lines) storage_ = Storage{};
}
