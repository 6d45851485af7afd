#include "profibus/gsd_lines.h"

#include <cstring>

#include "app/int_text.h"

namespace {

std::string_view cut_before_semicolon(std::string_view text) {
    const size_t semicolon = text.find(';');
    return semicolon == std::string_view::npos ? text : text.substr(0, semicolon);
}

}  // namespace

std::string_view Get_String_GSD(std::string_view line) { return GSD_Trim(cut_before_semicolon(GSD_Trim(line))); }

std::string_view GSD_Value(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) line.remove_prefix(equals + 1);
    return GSD_Trim(cut_before_semicolon(GSD_Trim(line)));
}

std::string_view GSD_Between(std::string_view text, char open, char close) {
    const size_t from = text.find(open);
    if (from == std::string_view::npos) return {};
    const size_t to = text.find(close, from + 1);
    if (to == std::string_view::npos) return {};
    return text.substr(from + 1, to - from - 1);
}

std::string_view GSD_Quoted(std::string_view text, size_t from, size_t* after) {
    if (after) *after = std::string_view::npos;
    const size_t open = text.find('"', from);
    if (open == std::string_view::npos) return {};
    const size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) return text.substr(open + 1);
    if (after) *after = close + 1;
    return text.substr(open + 1, close - open - 1);
}

int32_t GSD_Number(std::string_view text, int32_t default_value) {
    return Str_To_Int_Def(GSD_Trim(text), default_value);
}

int64_t GSD_Number64(std::string_view text, int64_t default_value) {
    return Str_To_Int64_Def(GSD_Trim(text), default_value);
}

GSD_Text_Lines::GSD_Text_Lines(std::string text) : text_(std::move(text)) {
    const char* data = text_.data();
    const size_t n = text_.size();
    lines_.reserve(n / 24 + 1);
    // The next CR is looked for only once it lies behind, so files with LF
    // line ends are searched for CRs once in all.
    auto find = [&](char c, size_t from) {
        const void* found = std::memchr(data + from, c, n - from);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - data) : n;
    };
    size_t next_cr = find('\r', 0);
    size_t pos = 0;
    while (pos < n) {
        size_t end = find('\n', pos);
        size_t next = end < n ? end + 1 : n;
        if (next_cr < pos) next_cr = find('\r', pos);
        // A CR ends a line too, alone or before its LF.
        if (next_cr < end) {
            end = next_cr;
            next = end + 1 < n && data[end + 1] == '\n' ? end + 2 : end + 1;
        }
        add_line(pos, end);
        pos = next;
    }
}

void GSD_Text_Lines::add_line(size_t begin, size_t end) {
    Line line{static_cast<uint32_t>(begin), static_cast<uint32_t>(end), 0, 0, kNone, false};
    while (begin < end && GSD_Is_Blank(text_[begin])) ++begin;
    while (end > begin && GSD_Is_Blank(text_[end - 1])) --end;
    line.trim_begin = static_cast<uint32_t>(begin);
    line.trim_end = static_cast<uint32_t>(end);
    const char* from = text_.data() + begin;
    if (const void* semicolon = std::memchr(from, ';', end - begin)) {
        line.semicolon = static_cast<uint32_t>(static_cast<const char*>(semicolon) - from);
    }
    line.has_tab = std::memchr(from, '\t', end - begin) != nullptr;
    lines_.push_back(line);
}
