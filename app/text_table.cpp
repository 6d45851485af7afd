#include "app/text_table.h"

#include <QString>

#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "resources/english_texts.h"

int Lang_Count = 0;

std::vector<std::string>& Lang_Strings() {
    static std::vector<std::string> strings;
    return strings;
}

const std::string& Lang_String(int n) {
    static const std::string empty;
    const auto& s = Lang_Strings();
    if (n < 0 || static_cast<size_t>(n) >= s.size()) return empty;
    return s[static_cast<size_t>(n)];
}

void Load_Default_Texts() {
    auto& s = Lang_Strings();
    s.clear();
    s.reserve(tessiro_resources::English_Text_Count);
    for (std::string_view text : tessiro_resources::English_Texts) s.emplace_back(text);
    Lang_Count = static_cast<int>(s.size());
}

namespace {

// The line rules count UTF-16 code units, as the language files were made for
// such a reader: "the character before '='" must be one unit, not one byte.
constexpr QChar Pilcrow(0x00B6);

// Removes every code up to 32 (blanks and control characters) at both ends;
// U+00A0 and other Unicode spaces stay.
QString Trim_Controls(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32) ++begin;
    while (end > begin && s[end - 1].unicode() <= 32) --end;
    return s.mid(begin, end - begin);
}

// An optional sign and decimal digits, nothing else, within 32 bits; else -1.
int Decimal_Or_Minus_One(const QString& s) {
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i == s.size()) return -1;
    long long value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
        if (value > 2147483648LL) return -1;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return -1;
    return static_cast<int>(value);
}

}  // namespace

std::optional<Lng_Entry> Parse_Lng_Line(std::string_view raw_line) {
    const QString line = Trim_Controls(QString::fromUtf8(raw_line.data(), static_cast<qsizetype>(raw_line.size())));
    if (!line.startsWith(u"STR")) return std::nullopt;

    // The number sits between "STR" and the "=", less the one character just before
    // the "=" (the blank of "STR12 = text"): so "STR12= x" is text 1, not 12.
    const qsizetype eq = line.indexOf(u'=');
    int number = -1;
    if (eq >= 0) {
        const qsizetype length = eq - 4;  // the first "=" at 1-based p gives p - 5 characters
        number = length > 0 ? Decimal_Or_Minus_One(Trim_Controls(line.mid(3, length))) : -1;
    }
    if (number < 0 || number >= Lang_Count) return std::nullopt;

    QString value = Trim_Controls(line.mid(eq + 1));
    if (value.isEmpty()) return std::nullopt;
    // The comment marker is searched before the pilcrows, so it cuts even a quoted text.
    const qsizetype comment = value.indexOf(u"/#/");
    if (comment >= 0) {
        value = Trim_Controls(value.left(comment));
        if (value.isEmpty()) return std::nullopt;
    }
    // Quoting keeps leading and trailing blanks: nothing is trimmed after this.
    if (value.startsWith(Pilcrow)) value.remove(0, 1);
    const qsizetype closing = value.indexOf(Pilcrow);
    if (closing >= 0) value.truncate(closing);
    return Lng_Entry{number, value.toStdString()};
}

void Apply_Lng_Text(std::string_view text) {
    auto& strings = Lang_Strings();
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        const std::string_view line = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        if (auto entry = Parse_Lng_Line(line); entry && static_cast<size_t>(entry->number) < strings.size())
            strings[static_cast<size_t>(entry->number)] = std::move(entry->text);
        if (end == std::string_view::npos) break;
        pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

platform::Status Load_Lng_File(const std::string& FileName) {
    auto bytes = platform::read_file(FileName);
    if (!bytes) return bytes.error();
    Apply_Lng_Text(platform::decode_text_file(*bytes));
    return {};
}

void Load_Language(Workspace& ws) {
    Load_Default_Texts();
    // A name that is not a plain file name counts as a missing file.
    const bool plain_name = platform::is_single_name(ws.Language_Name);
    const std::string chosen = platform::join_path(ws.Language_Dir, ws.Language_Name + ".lng");
    if (plain_name && platform::file_exists(chosen)) {
        // An unreadable file keeps the built-in texts; the start-up goes on.
        (void)Load_Lng_File(chosen);
        return;
    }
    ws.Language_Name = Default_Language_Name;
    const std::string english = platform::join_path(ws.Language_Dir, std::string(Default_Language_Name) + ".lng");
    if (platform::file_exists(english)) (void)Load_Lng_File(english);
}
