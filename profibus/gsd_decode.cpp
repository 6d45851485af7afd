// Decode_File and its four passes over the lines of a GSD file.

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/int_text.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "profibus/gsd_file.h"
#include "profibus/gsd_lines.h"

using platform::Error;
using platform::Status;

namespace {

// ---- General keywords ----------------------------------------------------

template <auto Field>
void store_number(TGSD_File& file, std::string_view value) {
    using T = std::remove_reference_t<decltype(file.*Field)>;
    file.*Field = static_cast<T>(GSD_Number(value, 0));  // a Byte or Word keeps the low bits
}

template <auto Field>
void store_text(TGSD_File& file, std::string_view value) {
    file.*Field = std::string(value);
}

template <auto Field>
void store_flag(TGSD_File& file, std::string_view value) {
    file.*Field = GSD_Number(value, -1) == 1;
}

template <auto Field>
void store_tsdr(TGSD_File& file, std::string_view value) {
    const int32_t n = GSD_Number(value, -1);
    if (n >= 0 && n <= 65535) file.*Field = static_cast<uint16_t>(n);
}

enum class General_Action { Value, Const_Bytes, User_Prm_Data, Module_Begin, Module_End, Slave_Reference };

struct General_Keyword {
    GSD_Keyword keyword;
    General_Action action;
    void (*store)(TGSD_File&, std::string_view value);
};

// In test order: the first keyword that prefixes the line decides.
const General_Keyword kGeneralKeywords[] = {
    {"GSD_REVISION", General_Action::Value, store_number<&TGSD_File::GSD_Revision>},
    {"VENDOR_NAME", General_Action::Value, store_text<&TGSD_File::Vendor_Name>},
    {"MODEL_NAME", General_Action::Value, store_text<&TGSD_File::Model_Name>},
    {"REVISION_NUMBER", General_Action::Value, store_number<&TGSD_File::Revision_Number>},
    {"REVISION", General_Action::Value, store_text<&TGSD_File::Revision>},
    {"IDENT_NUMBER", General_Action::Value, store_number<&TGSD_File::Ident_Number>},
    {"PROTOCOL_IDENT", General_Action::Value, store_number<&TGSD_File::Protocol_Ident>},
    {"STATION_TYPE", General_Action::Value, store_number<&TGSD_File::Station_Type>},
    {"HARDWARE_RELEASE", General_Action::Value, store_text<&TGSD_File::Hardware_Release>},
    {"SOFTWARE_RELEASE", General_Action::Value, store_text<&TGSD_File::Software_Release>},
    {"MIN_SLAVE_INTERVALL", General_Action::Value, store_number<&TGSD_File::Min_Slave_Intervall>},
    {"MAX_MODULE", General_Action::Value, store_number<&TGSD_File::Max_Module>},
    {"MAX_INPUT_LEN", General_Action::Value, store_number<&TGSD_File::Max_Input_Len>},
    {"MAX_OUTPUT_LEN", General_Action::Value, store_number<&TGSD_File::Max_Output_Len>},
    {"MAX_USER_PRM_DATA_LEN", General_Action::Value, store_number<&TGSD_File::Max_User_Prm_Data_Len>},
    {"MAX_DATA_LEN", General_Action::Value, store_number<&TGSD_File::Max_Data_Len>},
    {"FMS_SUPP", General_Action::Value, store_number<&TGSD_File::FMS_supp>},
    {"EXT_USER_PRM_DATA_CONST", General_Action::Const_Bytes, nullptr},
    {"USER_PRM_DATA", General_Action::User_Prm_Data, nullptr},
    {"MODULE", General_Action::Module_Begin, nullptr},
    {"ENDMODULE", General_Action::Module_End, nullptr},
    {"9.6_SUPP", General_Action::Value, store_flag<&TGSD_File::supp__9600>},
    {"19.2_SUPP", General_Action::Value, store_flag<&TGSD_File::supp_19200>},
    {"31.25_SUPP", General_Action::Value, store_flag<&TGSD_File::supp_31K25>},
    {"45.45_SUPP", General_Action::Value, store_flag<&TGSD_File::supp_45K45>},
    {"93.75_SUPP", General_Action::Value, store_flag<&TGSD_File::supp_93K75>},
    {"187.5_SUPP", General_Action::Value, store_flag<&TGSD_File::supp_187K5>},
    {"500_SUPP", General_Action::Value, store_flag<&TGSD_File::supp__500K>},
    {"1.5M_SUPP", General_Action::Value, store_flag<&TGSD_File::supp___1M5>},
    {"3M_SUPP", General_Action::Value, store_flag<&TGSD_File::supp____3M>},
    {"6M_SUPP", General_Action::Value, store_flag<&TGSD_File::supp____6M>},
    {"12M_SUPP", General_Action::Value, store_flag<&TGSD_File::supp___12M>},
    {"MAXTSDR_9.6", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr__9600>},
    {"MAXTSDR_19.2", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr_19200>},
    {"MAXTSDR_31.25", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr_31K25>},
    {"MAXTSDR_45.45", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr_45K45>},
    {"MAXTSDR_93.75", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr_93K75>},
    {"MAXTSDR_187.5", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr_187K5>},
    {"MAXTSDR_500", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr__500K>},
    {"MAXTSDR_1.5M", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr___1M5>},
    {"MAXTSDR_3M", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr____3M>},
    {"MAXTSDR_6M", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr____6M>},
    {"MAXTSDR_12M", General_Action::Value, store_tsdr<&TGSD_File::MaxTsdr___12M>},
    {"FREEZE_MODE_SUPP", General_Action::Value, store_flag<&TGSD_File::Freeze_Mode_supp>},
    {"SYNC_MODE_SUPP", General_Action::Value, store_flag<&TGSD_File::Sync_Mode_supp>},
    {"AUTO_BAUD_SUPP", General_Action::Value, store_flag<&TGSD_File::Auto_Baud_supp>},
    {"SET_SLAVE_ADD_SUPP", General_Action::Value, store_flag<&TGSD_File::Set_Slave_Add_supp>},
    {"FAIL_SAFE", General_Action::Value, store_flag<&TGSD_File::Fail_Safe>},
    {"EXT_USER_PRM_DATA_REF", General_Action::Slave_Reference, nullptr},
};

const General_Keyword* find_general_keyword(const GSD_Line& line) {
    // The keywords by their first letter, each group in test order.
    static const auto by_first_letter = [] {
        std::array<std::vector<const General_Keyword*>, 128> groups;
        for (const General_Keyword& k : kGeneralKeywords) {
            groups[static_cast<unsigned char>(k.keyword.text.front())].push_back(&k);
        }
        return groups;
    }();
    const auto first = static_cast<unsigned char>(GSD_Upper(line.text.front()));
    if (first >= by_first_letter.size()) return nullptr;
    const GSD_Line_Head head(line.text, line.head);
    for (const General_Keyword* candidate : by_first_letter[first]) {
        const General_Keyword& k = *candidate;
        // Whole words only: Fail_Safe_required must not clear Fail_Safe, and
        // User_Prm_Data_Len, which only says how many bytes follow, is no byte list.
        if (head.has_word(k.keyword)) return &k;
    }
    return nullptr;
}

// The keywords of the other passes.
namespace module_keywords {
constexpr GSD_Keyword kModule = "MODULE", kReference = "EXT_USER_PRM_DATA_REF", kLength = "EXT_MODULE_PRM_DATA_LEN",
                      kConst = "EXT_USER_PRM_DATA_CONST", kEnd = "ENDMODULE";
constexpr GSD_Keyword kAll[] = {kModule, kReference, kLength, kConst, kEnd};
}  // namespace module_keywords

namespace prm_text_keywords {
constexpr GSD_Keyword kBegin = "PRMTEXT", kText = "TEXT", kEnd = "ENDPRMTEXT";
constexpr GSD_Keyword kAll[] = {kBegin, kText, kEnd};
}  // namespace prm_text_keywords

namespace definition_keywords {  // and the data types of kTypeKeywords
constexpr GSD_Keyword kBegin = "EXTUSERPRMDATA", kTextRef = "PRM_TEXT_REF", kChangeable = "CHANGEABLE",
                      kVisible = "VISIBLE", kEnd = "ENDEXTUSERPRMDATA";
constexpr GSD_Keyword kAll[] = {kBegin, kTextRef, kChangeable, kVisible, kEnd};
}  // namespace definition_keywords

// A reference line not in the common form (see parse_reference): the number
// ends at the first ")" after the first "("; the value follows the first ")".
// Kept apart, so that the common form is read without this one's setup.
[[gnu::noinline]] TExt_User_Prm_Data_Ref parse_reference_other(std::string_view line, int line_number) {
    constexpr size_t from = module_keywords::kReference.text.size();
    TExt_User_Prm_Data_Ref ref;
    ref.Line = line_number;
    const size_t open = GSD_Find(line, '(', from);
    const size_t close = GSD_Find(line, ')', from);
    if (open != std::string_view::npos) {
        const size_t end = close != std::string_view::npos && close > open ? close : GSD_Find(line, ')', open + 1);
        if (end != std::string_view::npos) ref.Byte_Start = GSD_Number(line.substr(open + 1, end - open - 1), 0);
    }
    ref.Ref_Prm_Data =
        GSD_Number(close == std::string_view::npos ? GSD_Value(line, from) : GSD_Value(line.substr(close)), 0);
    return ref;
}

// Ext_User_Prm_Data_Ref(offset) = reference number
inline TExt_User_Prm_Data_Ref parse_reference(std::string_view line, int line_number) {
    // Mostly "(8) = 286" (the passes that read references cut comments off).
    GSD_Scan scan(line, module_keywords::kReference.text.size());
    int32_t start = 0, number = 0;
    if (scan.take('(') && scan.number(start) && scan.take(')') && scan.skip_spaces().take('=') &&
        scan.skip_spaces().number(number) && scan.at_end()) {
        return TExt_User_Prm_Data_Ref{start, number, line_number};
    }
    return parse_reference_other(line, line_number);
}

// ---- ExtUserPrmData type lines -------------------------------------------

struct Type_Keyword {
    GSD_Keyword keyword;
    int32_t type;
};

// By first letter; of two that a line may begin with, the longer goes first.
const Type_Keyword kTypeKeywords[] = {
    {"BITAREA", Type_BitArea},       {"BIT", Type_Bit},
    {"SIGNED8", Type_Signed8},       {"SIGNED16", Type_Signed16},
    {"SIGNED32", Type_Signed32},     {"UNSIGNED8", Type_Unsigned8},
    {"UNSIGNED16", Type_Unsigned16}, {"UNSIGNED32", Type_Unsigned32},
};

// The data type keyword the line begins with, nullptr when none: only those
// with the line's first letter are tested.
const Type_Keyword* find_type_keyword(const GSD_Line_Head& head, char first) {
    size_t from = 0, to = 0;
    switch (GSD_Upper(first)) {
        case 'B': from = 0, to = 2; break;
        case 'S': from = 2, to = 5; break;
        case 'U': from = 5, to = 8; break;
        default: return nullptr;
    }
    for (size_t i = from; i < to; ++i) {
        if (head.has(kTypeKeywords[i].keyword)) return &kTypeKeywords[i];
    }
    return nullptr;
}

// The default, then a range "min-max" or a list of allowed values; false when
// the list is longer than GSD_Max_Allowed_Values.
bool read_default_and_values(std::string_view rest, TExtUserPrmData& definition) {
    const size_t blank = GSD_Find(rest, ' ');
    const std::string_view default_text = blank == std::string_view::npos ? std::string_view{} : rest.substr(0, blank);
    definition.Default_Value = GSD_Number64(default_text, 0);
    std::string_view tail = rest;
    if (blank != std::string_view::npos) tail = rest.substr(blank + 1);
    tail = GSD_Trim(tail);
    const size_t semicolon = GSD_Find(tail, ';');
    if (semicolon != std::string_view::npos) tail = GSD_Trim(tail.substr(0, semicolon));

    if (GSD_Find(tail, '-') != std::string_view::npos) {
        // The separating "-" is the first one after the minimum's own sign, so
        // signed ranges such as -27648-27648 keep their negative minimum.
        size_t separator = GSD_Find(tail, '-', tail.front() == '-' || tail.front() == '+' ? 1 : 0);
        if (separator == std::string_view::npos) separator = GSD_Find(tail, '-');
        definition.Min_Value = GSD_Number64(tail.substr(0, separator), 0);
        definition.Max_Value = GSD_Number64(tail.substr(separator + 1), 0);
        return true;
    }
    // Allowed values are kept whatever their width (an Unsigned16 may list 1000),
    // dropping only the pieces that are no number.
    definition.Min_Value = -1;
    definition.Max_Value = -1;
    definition.Allowed_Values.clear();
    while (!tail.empty()) {
        const size_t comma = GSD_Find(tail, ',');
        const std::string_view piece = tail.substr(0, comma);
        if (auto v = Parse_Int64(GSD_Trim(piece))) {
            if (definition.Len_Allowed_Values() == GSD_Max_Allowed_Values) return false;
            definition.Allowed_Values.push_back(*v);
        }
        if (comma == std::string_view::npos) break;
        tail.remove_prefix(comma + 1);
    }
    return true;
}

bool read_type_line(std::string_view line, int32_t type, TExtUserPrmData& definition, std::string& buffer) {
    // Vendors align these fields with tabs as well as blanks; both separate.
    if (GSD_Find(line, '\t') != std::string_view::npos) {
        buffer.assign(line);
        std::replace(buffer.begin(), buffer.end(), '\t', ' ');
        line = buffer;
    }
    definition.Data_Type_Value = type;
    std::string_view rest;
    if (type == Type_Bit || type == Type_BitArea) {
        const std::string_view bits = GSD_Between(line, '(', ')');
        if (type == Type_Bit) {
            definition.StartBit = definition.StopBit = static_cast<uint8_t>(GSD_Number(bits, 0));
        } else {
            const size_t dash = GSD_Find(bits, '-');
            definition.StartBit = static_cast<uint8_t>(GSD_Number(bits.substr(0, dash), 0));
            definition.StopBit = static_cast<uint8_t>(
                GSD_Number(dash == std::string_view::npos ? std::string_view{} : bits.substr(dash + 1), 0));
        }
        const size_t close = GSD_Find(line, ')');
        if (close != std::string_view::npos) rest = line.substr(close + 1);
    } else {
        const size_t blank = GSD_Find(line, ' ');
        if (blank != std::string_view::npos) rest = line.substr(blank + 1);
    }
    return read_default_and_values(GSD_Trim(rest), definition);
}

// A number as GSD_Scan reads it, with or without a "-" before it.
[[gnu::always_inline]] inline bool take_signed_number(GSD_Scan& scan, int64_t& value) {
    const bool negative = scan.take('-');
    int32_t magnitude = 0;
    if (!scan.number(magnitude)) return false;
    value = negative ? -int64_t{magnitude} : magnitude;
    return true;
}

// The lists of allowed values that the usual form below takes; longer ones
// are read the general way.
constexpr size_t Usual_Allowed_Values = 16;

// Reads a type line in its usual form in one go, from the end of its keyword:
// "(3)" for a Bit, "(0-3)" for a BitArea or a blank for the other types, then
// the default, blanks, and a range such as "0-255" or "-100--5" or a list
// such as "1,2,3", perhaps followed by blanks and a comment. False, with the
// definition unchanged, for a line written any other way; read_type_line
// reads those (and reads these to the same values).
bool read_usual_type_line(std::string_view line, size_t from, int32_t type, TExtUserPrmData& definition) {
    GSD_Scan scan(line, from);
    int32_t start = 0, stop = 0;
    if (type == Type_Bit) {
        if (!scan.take('(') || !scan.number(start) || !scan.take(')')) return false;
        stop = start;
    } else if (type == Type_BitArea) {
        if (!scan.take('(') || !scan.number(start) || !scan.take('-') || !scan.number(stop) || !scan.take(')')) {
            return false;
        }
    } else if (!scan.take(' ')) {
        return false;
    }
    int64_t default_value = 0;
    if (!take_signed_number(scan.skip_spaces(), default_value) || !scan.take(' ')) return false;
    scan.skip_spaces();
    // Any "-" makes the values a range; a list holds numbers without sign.
    const bool negative_minimum = scan.take('-');
    int32_t first = 0;
    if (!scan.number(first)) return false;
    int64_t minimum = negative_minimum ? -int64_t{first} : first, maximum = 0;
    const bool range = scan.take('-');
    if (negative_minimum && !range) return false;
    std::array<int64_t, Usual_Allowed_Values> listed;
    size_t count = 0;
    if (range) {
        if (!take_signed_number(scan, maximum)) return false;
    } else {
        listed[count++] = first;
        while (scan.take(',')) {
            int32_t value = 0;
            if (count == listed.size() || !scan.number(value)) return false;
            listed[count++] = value;
        }
    }
    if (!scan.skip_spaces().at_end() && !scan.take(';')) return false;

    definition.Data_Type_Value = type;
    if (type == Type_Bit || type == Type_BitArea) {  // the other types leave the bits as they are
        definition.StartBit = static_cast<uint8_t>(start);
        definition.StopBit = static_cast<uint8_t>(stop);
    }
    definition.Default_Value = default_value;
    if (range) {
        definition.Min_Value = minimum;
        definition.Max_Value = maximum;
    } else {
        definition.Min_Value = -1;
        definition.Max_Value = -1;
        definition.Allowed_Values.assign(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return true;
}

// ExtUserPrmData = number "name": between "=" and the first quotation mark
// the number; then the quoted name.
void open_definition(std::string_view line, TExtUserPrmData& definition) {
    // Mostly " = 12 \"name\"", read in one go.
    GSD_Scan scan(line, definition_keywords::kBegin.text.size());
    int32_t number = 0;
    if (scan.skip_spaces().take('=') && scan.skip_spaces().number(number) && scan.skip_spaces().take('"')) {
        const size_t open = scan.position();
        const size_t close = GSD_Find(line, '"', open);
        definition.Reference_Number = number;
        definition.Ext_User_Prm_Data_Name.assign(
            GSD_Trim(line.substr(open, close == std::string_view::npos ? close : close - open)));
        return;
    }
    const size_t equals = GSD_Find(line, '=');
    const size_t from = equals == std::string_view::npos ? 0 : equals + 1;
    const size_t quote = GSD_Find(line, '"', from);
    const size_t length = quote == std::string_view::npos ? line.npos : quote - from;
    definition.Reference_Number = GSD_Number(line.substr(from, length), 0);
    definition.Ext_User_Prm_Data_Name.assign(GSD_Trim(GSD_Quoted(line, from)));
}

// Prm_Text_Ref = number; mostly just so, and read in one go.
int32_t text_reference(std::string_view line) {
    GSD_Scan scan(line, definition_keywords::kTextRef.text.size());
    int32_t number = 0;
    if (scan.skip_spaces().take('=') && scan.skip_spaces().number(number) && scan.at_end()) return number;
    return GSD_Number(GSD_Value(line), 0);
}

// The keywords of all four passes, to give each pass the lines it may want.
const GSD_Keyword_Heads& pass_heads() {
    static const GSD_Keyword_Heads heads = [] {
        GSD_Keyword_Heads h;
        for (const General_Keyword& k : kGeneralKeywords) {
            // Inside a module the header pass passes over the slave's byte lists and references.
            const bool slave_only = k.action == General_Action::Const_Bytes ||
                                    k.action == General_Action::User_Prm_Data ||
                                    k.action == General_Action::Slave_Reference;
            h.add(k.keyword,
                  GSD_Pass_Bit(GSD_Pass::General_Keywords) | (slave_only ? 0 : GSD_Header_Keyword_In_Module));
        }
        for (const GSD_Keyword& k : module_keywords::kAll) h.add(k, GSD_Pass_Bit(GSD_Pass::Modules));
        for (const GSD_Keyword& k : prm_text_keywords::kAll) h.add(k, GSD_Pass_Bit(GSD_Pass::PrmText));
        for (const GSD_Keyword& k : definition_keywords::kAll) h.add(k, GSD_Pass_Bit(GSD_Pass::ExtUserPrmData));
        for (const Type_Keyword& t : kTypeKeywords) h.add(t.keyword, GSD_Pass_Bit(GSD_Pass::ExtUserPrmData));
        return h;
    }();
    return heads;
}

// A control character that XML 1.0 cannot carry: all below 0x20 but tab, LF and CR.
unsigned char is_xml_control(unsigned char u) { return (u < 0x20) & (u != '\t') & (u != '\n') & (u != '\r'); }

// The position of the first byte that `wanted` picks, the size when none. The
// test has no branches and runs over blocks of fixed length, so that the
// compiler checks a block's bytes together.
template <class Wanted>
size_t find_byte(std::string_view bytes, Wanted wanted) {
    constexpr size_t block = 64;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    for (; i + block <= bytes.size(); i += block) {
        unsigned char any = 0;
        for (size_t k = 0; k < block; ++k) any |= wanted(data[i + k]);
        if (any) break;
    }
    for (; i < bytes.size(); ++i) {
        if (wanted(data[i])) return i;
    }
    return bytes.size();
}

// Printable ASCII with tabs and line ends: the same text in every encoding the
// file may have (a byte-order mark is not ASCII) and nothing to drop, so most
// files skip both steps below.
bool is_plain_text(std::string_view bytes) {
    auto not_plain = [](unsigned char u) -> unsigned char { return (u >= 0x80) | is_xml_control(u); };
    size_t checked = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: compared as signed bytes, everything from 0x80
    // up is below 0x20 too, so one comparison finds both kinds.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    auto not_plain_in = [&](size_t at) {  // a mask of the sixteen bytes from `at`
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
        const __m128i allowed = _mm_or_si128(_mm_cmpeq_epi8(block, tab),
                                             _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)));
        return _mm_andnot_si128(allowed, _mm_cmplt_epi8(block, space));
    };
    // Four blocks tested together, the loop's own steps being a good part of the cost.
    for (; checked + 64 <= bytes.size(); checked += 64) {
        const __m128i found = _mm_or_si128(_mm_or_si128(not_plain_in(checked), not_plain_in(checked + 16)),
                                           _mm_or_si128(not_plain_in(checked + 32), not_plain_in(checked + 48)));
        if (_mm_movemask_epi8(found) != 0) return false;
    }
    for (; checked + 16 <= bytes.size(); checked += 16) {
        if (_mm_movemask_epi8(not_plain_in(checked)) != 0) return false;
    }
#endif
    return find_byte(bytes.substr(checked), not_plain) == bytes.size() - checked;
}

// The texts of the file end up in the project's XML files, and XML 1.0 carries
// no control character but tab, LF and CR, nor U+FFFE and U+FFFF: such
// characters are dropped as the file is read.
void drop_characters_xml_cannot_carry(std::string& utf8) {
    // 0xEF begins the UTF-8 form of U+FFFE and U+FFFF.
    size_t out = find_byte(utf8, [](unsigned char u) -> unsigned char { return is_xml_control(u) | (u == 0xEF); });
    for (size_t i = out; i < utf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        if (is_xml_control(u)) continue;
        if (u == 0xEF && i + 2 < utf8.size() && utf8[i + 1] == '\xBF' &&
            (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
            i += 2;
            continue;
        }
        utf8[out++] = utf8[i];
    }
    utf8.resize(out);
}

// "0x" (or "0X") and two hexadecimal digits at `at`, followed by a comma or the
// end of the list: the byte, which GSD_Short_Number_At reads the same; -1 for
// anything else.
int hex_byte_at(std::string_view list, size_t at) {
    if (list.size() < at + 4 || list[at] != '0' || (list[at + 1] | 0x20) != 'x') return -1;
    const int high = GSD_Hex_Digit(list[at + 2]);
    const int low = GSD_Hex_Digit(list[at + 3]);
    if (high < 0 || low < 0 || (list.size() > at + 4 && list[at + 4] != ',')) return -1;
    return high << 4 | low;
}

// The position after "(" number ")", spaces, "=" and spaces from `at`, the
// number as GSD_Scan reads it; npos when the text goes on otherwise.
size_t read_offset_and_equals(std::string_view text, size_t at, int32_t& offset) {
    GSD_Scan scan(text, at);
    if (!scan.take('(') || !scan.number(offset) || !scan.take(')') || !scan.skip_spaces().take('=')) {
        return std::string_view::npos;
    }
    return scan.skip_spaces().position();
}

}  // namespace

// ---- TGSD_File -------------------------------------------------------------

Error TGSD_File::Line_Error(int line, const std::string& what) const {
    return Error{"GSD file \"" + NameFile_GSD + "\", line " + std::to_string(line) + ": " + what, NameFile_GSD, line};
}

int TGSD_File::Decode_Bytes(std::string_view list) {
    int count = 0;
    size_t at = 0;
    while (count < GSD_Line_Bytes) {
        // Mostly "0x12" right before a comma or the end, taken at a look; then
        // "0x12" or "18" with spaces around, read in one go; any other piece up
        // to the next comma the general way.
        if (const int byte = hex_byte_at(list, at); byte >= 0) {
            app_Decode_Bytes[count++] = static_cast<uint8_t>(byte);
            if (at + 4 == list.size()) break;
            at += 5;
            continue;
        }
        GSD_Scan scan(list, at);
        int32_t n = 0;
        size_t next = std::string_view::npos;  // where the next piece begins
        bool quick = scan.skip_spaces().number(n);
        if (quick) {
            scan.skip_spaces();
            if (scan.take(',')) {
                next = scan.position();
            } else {
                quick = scan.at_end();
            }
        }
        if (!quick) {
            const size_t comma = GSD_Find(list, ',', at);
            n = GSD_Number(list.substr(at, comma == std::string_view::npos ? comma : comma - at), 1000);
            next = comma == std::string_view::npos ? comma : comma + 1;
        }
        if (n >= 0 && n <= 255) app_Decode_Bytes[count++] = static_cast<uint8_t>(n);
        if (next == std::string_view::npos) break;
        at = next;
    }
    return count;
}

// Ext_User_Prm_Data_Const(start) = byte list, into `target` from `start`.
Status TGSD_File::Store_Const_Bytes(std::string_view line, int line_number, Prm_Bytes& target, int32_t* start_out,
                                    int32_t* length_inout) {
    // The line begins with the keyword, mostly followed by "(0) = ".
    int32_t start = 0;
    std::string_view list;
    if (const size_t at = read_offset_and_equals(line, module_keywords::kConst.text.size(), start);
        at != std::string_view::npos) {
        list = Get_String_GSD(line.substr(at));
    } else {
        start = GSD_Number(GSD_Between(line, '(', ')'), 0);
        const size_t close = GSD_Find(line, ')');
        const std::string_view after = close == std::string_view::npos ? line : line.substr(close + 1);
        if (GSD_Find(after, '=') != std::string_view::npos) list = GSD_Value(after);
    }
    const int count = Decode_Bytes(list);
    if (start < 0 || int64_t{start} + count > GSD_Prm_Bytes) {
        return Line_Error(line_number, "the constant parameter bytes from offset " + std::to_string(start) +
                                           " do not fit the " + std::to_string(GSD_Prm_Bytes) + " parameter bytes");
    }
    std::copy_n(app_Decode_Bytes.begin(), count, target.begin() + start);
    if (start_out) *start_out = start;
    if (length_inout) *length_inout = std::max(*length_inout, start + count);
    return {};
}

Status TGSD_File::Decode_General_Keywords(const GSD_Text_Lines& lines) {
    Arr_Ext_Prm_Data_Const.fill(0);
    bool inside_module = false;
    // Inside a module the slave's byte lists and references are passed over,
    // and so are the lines that can begin with no other keyword; otherwise the
    // pass is given only the lines that may begin with one of its keywords.
    auto wanted = [&](uint8_t head_bits) { return !inside_module || (head_bits & GSD_Header_Keyword_In_Module) != 0; };
    return GSD_Line_Walker<GSD_Pass::General_Keywords>(lines).for_each(wanted, [&](const GSD_Line& line) -> Status {
        const General_Keyword* k = find_general_keyword(line);
        if (!k) return {};
        switch (k->action) {
            case General_Action::Value: k->store(*this, GSD_Value(line.text)); break;
            case General_Action::Const_Bytes:
                if (!inside_module) {
                    return Store_Const_Bytes(line.text, line.number, Arr_Ext_Prm_Data_Const, &Start_Ext_Prm_Data_Const,
                                             &Len_Ext_Prm_Data_Const);
                }
                break;
            case General_Action::User_Prm_Data:
                if (!inside_module) {
                    const int count = Decode_Bytes(GSD_Value(line.text));
                    if (count > GSD_Prm_Bytes) {
                        return Line_Error(line.number,
                                          "more than " + std::to_string(GSD_Prm_Bytes) + " user parameter bytes");
                    }
                    std::copy_n(app_Decode_Bytes.begin(), count, Arr_Ext_Prm_Data_Const.begin());
                    Start_Ext_Prm_Data_Const = 0;
                    Len_Ext_Prm_Data_Const = std::max(Len_Ext_Prm_Data_Const, count);
                }
                break;
            case General_Action::Module_Begin:
                inside_module = true;
                ++Module_Lines_Seen;
                break;
            case General_Action::Module_End: inside_module = false; break;
            case General_Action::Slave_Reference:
                if (!inside_module) List_TExt_User_Prm_Data_Ref.push_back(parse_reference(line.text, line.number));
                break;
        }
        return {};
    });
}

Status TGSD_File::Decode_Modules(const GSD_Text_Lines& lines) {
    // The open module is built in place at the end of the list; one that the
    // file never closes is taken off again. Its references are gathered in one
    // list kept for all modules and given to the module whole at its end.
    bool inside_module = false;
    std::vector<TExt_User_Prm_Data_Ref> references;
    int32_t counter = 1;
    Modules_List.reserve(Module_Lines_Seen);
    using namespace module_keywords;
    Status status = GSD_Line_Walker<GSD_Pass::Modules>(lines).for_each([&](const GSD_Line& line) -> Status {
        const std::string_view text = line.text;
        const GSD_Line_Head head(text, line.head);
        if (!inside_module) {
            // The same whole word that the header pass takes for a module's begin.
            if (!head.has_word(kModule) || GSD_Find(text, '=') == std::string_view::npos) return {};
            // Copied from a blank module: one block copy costs less than
            // clearing the three byte arrays of a new one.
            static const TModule blank;
            TModule& module = Modules_List.emplace_back(blank);
            size_t after_name = 0;
            module.Mod_Name = std::string(GSD_Quoted(text, 0, &after_name));  // as written, blanks kept
            if (after_name != std::string_view::npos) {
                module.Len_Config = Decode_Bytes(Get_String_GSD(text.substr(after_name)));
                std::copy_n(app_Decode_Bytes.begin(), module.Len_Config, module.Config.begin());
            }
            module.Module_Reference = counter++;
            inside_module = true;
            return {};
        }
        TModule& module = Modules_List.back();
        // No keyword here begins another, so the most frequent is tested first.
        if (head.has(kReference)) {
            references.push_back(parse_reference(text, line.number));
        } else if (head.has(kLength)) {
            const int32_t length = GSD_Number(GSD_Value(text), 0);
            if (length < 0 || length > GSD_Prm_Bytes) {
                return Line_Error(line.number, "the module's parameter length " + std::to_string(length) +
                                                   " is outside 0 to " + std::to_string(GSD_Prm_Bytes));
            }
            module.Ext_Module_Prm_Data_Len = length;
        } else if (head.has(kConst)) {
            return Store_Const_Bytes(text, line.number, module.Ext_User_Prm_Data_Const, nullptr, nullptr);
        } else if (head.has(kEnd)) {
            module.List_TExt_User_Prm_Data_Ref.assign(references.begin(), references.end());
            references.clear();
            inside_module = false;
        }
        return {};
    });
    if (inside_module) Modules_List.pop_back();
    return status;
}

namespace {

// A text value made whole where the list puts it: emplace_back constructs it
// from this, and the text is not made elsewhere first and moved in. Made from
// its two ends: the compiler would share a made-from-length text with the
// module names and call it there.
struct Made_PrmText_Value {
    int32_t value;
    std::string_view text;
    operator TPrmText_Value() const { return {value, std::string(text.begin(), text.end())}; }
};

}  // namespace

void TGSD_File::Decode_PrmText(const GSD_Text_Lines& lines) {
    bool inside_block = false;
    TPrmText block;
    std::vector<TPrmText_Value> values;  // of the open block, kept from block to block
    using namespace prm_text_keywords;
    GSD_Line_Walker<GSD_Pass::PrmText>(lines).for_each([&](const GSD_Line& line) -> Status {
        const std::string_view text = line.text;
        const GSD_Line_Head head(text, line.head);
        if (!inside_block) {
            if (head.has(kBegin)) {
                block = TPrmText{};
                values.clear();
                // Room at once for the texts of most blocks: at most one a line of the pass.
                if (values.capacity() == 0) {
                    values.reserve(std::min<size_t>(lines.lines_of(GSD_Pass::PrmText).size(), 256));
                }
                block.Reference_Number = GSD_Number(GSD_Value(text), 0);
                inside_block = true;
            }
        } else if (head.has(kText)) {
            // Text(value) = "text"; the value mostly "(3)", read in one go.
            int32_t number = 0;
            GSD_Scan scan(text, kText.text.size());
            size_t close = std::string_view::npos;
            if (scan.take('(') && scan.number(number) && scan.take(')')) {
                close = scan.position() - 1;
            } else {
                number = GSD_Number(GSD_Between(text, '(', ')'), 0);
                close = GSD_Find(text, ')');
            }
            // Made whole in its place: cheaper than assigning to an empty text.
            values.emplace_back(
                Made_PrmText_Value{number, GSD_Trim(GSD_Quoted(text, close == std::string_view::npos ? 0 : close))});
        } else if (head.has(kEnd)) {
            block.ListPrmTextValue.assign(std::make_move_iterator(values.begin()),
                                          std::make_move_iterator(values.end()));
            PrmList_List.push_back(std::move(block));
            inside_block = false;
        }
        return {};
    });
}

Status TGSD_File::Decode_ExtUserPrmData(const GSD_Text_Lines& lines) {
    // The open block is read into its place at the end of the list, and
    // dropped from there when the file ends before it is closed.
    TExtUserPrmData* definition = nullptr;
    std::string buffer;
    using namespace definition_keywords;
    const Status status =
        GSD_Line_Walker<GSD_Pass::ExtUserPrmData>(lines).for_each([&](const GSD_Line& line) -> Status {
            const std::string_view text = line.text;
            const GSD_Line_Head head(text, line.head);
            if (!definition) {
                if (head.has(kBegin)) {
                    // A definition takes three lines or more: room for all at once.
                    if (ExtUserPrmData_List.capacity() == 0) {
                        ExtUserPrmData_List.reserve(lines.lines_of(GSD_Pass::ExtUserPrmData).size() / 3);
                    }
                    definition = &ExtUserPrmData_List.emplace_back();
                    open_definition(text, *definition);
                }
                return {};
            }
            if (const Type_Keyword* t = find_type_keyword(head, text.front())) {
                if (read_usual_type_line(text, t->keyword.text.size(), t->type, *definition) ||
                    read_type_line(text, t->type, *definition, buffer)) {
                    return {};
                }
                return Line_Error(line.number, "more than " + std::to_string(GSD_Max_Allowed_Values) +
                                                   " allowed values for parameter " +
                                                   std::to_string(definition->Reference_Number));
            }
            if (head.has(kTextRef)) {
                definition->Prm_Text_Ref = text_reference(text);
            } else if (head.has(kChangeable)) {
                definition->Changeable = GSD_Value(text) != "0";
            } else if (head.has(kVisible)) {
                definition->Visible = GSD_Value(text) != "0";
            } else if (head.has(kEnd)) {
                definition = nullptr;
            }
            return {};
        });
    if (definition) ExtUserPrmData_List.pop_back();
    // Lines that only continue others may have made the room far too large.
    if (ExtUserPrmData_List.capacity() > 2 * ExtUserPrmData_List.size()) ExtUserPrmData_List.shrink_to_fit();
    return status;
}

// A reference with a definition must keep its whole parameter inside the
// parameter bytes; one that reaches past them would write outside the image.
Status TGSD_File::Check_References(const GSD_Definition_Index& definitions) const {
    auto fits = [&](const TExt_User_Prm_Data_Ref& ref) {
        // No parameter is wider than four bytes (see GSD_Type_Width), so nearly
        // every reference fits without a look at what it refers to.
        constexpr int widest = 4;
        if (ref.Byte_Start >= 0 && ref.Byte_Start <= GSD_Prm_Bytes - widest) return true;
        const TExtUserPrmData* definition = definitions.find(ref.Ref_Prm_Data);
        if (!definition) return true;
        return ref.Byte_Start >= 0 &&
               int64_t{ref.Byte_Start} + GSD_Type_Width(definition->Data_Type_Value) <= GSD_Prm_Bytes;
    };
    auto refused = [&](const TExt_User_Prm_Data_Ref& ref) -> Status {
        return Line_Error(ref.Line, "parameter " + std::to_string(ref.Ref_Prm_Data) + " at byte " +
                                        std::to_string(ref.Byte_Start) + " does not fit the " +
                                        std::to_string(GSD_Prm_Bytes) + " parameter bytes");
    };
    for (const TExt_User_Prm_Data_Ref& ref : List_TExt_User_Prm_Data_Ref) {
        if (!fits(ref)) return refused(ref);
    }
    for (const TModule& module : Modules_List) {
        for (const TExt_User_Prm_Data_Ref& ref : module.List_TExt_User_Prm_Data_Ref) {
            if (!fits(ref)) return refused(ref);
        }
    }
    return {};
}

platform::Result<std::string> Read_GSD_File(const std::string& path) {
    platform::Result<std::string> bytes = platform::read_regular_file(path, GSD_Max_File_Bytes);
    if (bytes) return bytes;
    // Told apart once the read has failed, so that reading a file costs no
    // look at the folder beforehand; a file that cannot be looked at (no right
    // to its folder, say) is a read error, not a missing file.
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
        return Error{"The GSD file \"" + path + "\" does not exist.", path, 0};
    }
    return Error{"The GSD file cannot be read. " + bytes.message(), path, 0};
}

Status TGSD_File::Decode_File() {
    Max_User_Prm_Data_Len = 0;
    platform::Result<std::string> bytes = Read_GSD_File(NameFile_GSD);
    if (!bytes) return bytes.error();
    return Decode_Text(std::move(*bytes));
}

Status TGSD_File::Decode_File_Contents(std::string_view file_bytes) { return Decode_Text(std::string(file_bytes)); }

Status TGSD_File::Decode_Text(std::string file_bytes) {
    // Decoded into a fresh model, so a refused file leaves this one as it was.
    TGSD_File decoded;
    decoded.NameFile_GSD = NameFile_GSD;
    if (!is_plain_text(file_bytes)) {
        file_bytes = platform::decode_text_file(file_bytes);
        drop_characters_xml_cannot_carry(file_bytes);
    }
    decoded.File_GSD = std::move(file_bytes);
    // Kept for the next file (see GSD_Text_Lines::Storage).
    static thread_local GSD_Text_Lines::Storage line_storage;
    const GSD_Text_Lines lines(decoded.File_GSD, pass_heads(), line_storage);
    if (Status s = decoded.Decode_General_Keywords(lines); !s) return s;
    if (Status s = decoded.Decode_Modules(lines); !s) return s;
    decoded.Decode_PrmText(lines);
    if (Status s = decoded.Decode_ExtUserPrmData(lines); !s) return s;
    // The definitions stay as read from here on.
    const GSD_Definition_Index definitions(decoded.ExtUserPrmData_List);
    if (Status s = decoded.Check_References(definitions); !s) return s;

    decoded.Get_Default_User_Prm_From_ExtUserPrmData(definitions);
    if (decoded.Max_User_Prm_Data_Len != 0 && decoded.Max_User_Prm_Data_Len < decoded.Len_Ext_Prm_Data_Const) {
        decoded.Len_Ext_Prm_Data_Const = decoded.Max_User_Prm_Data_Len;
    }
    decoded.Apply_Module_Prm_Defaults(definitions);
    decoded.Copy_Module_Prm_To_Modify();
    decoded.Apply_Global_Prm_Defaults(definitions);
    decoded.Copy_Prm_To_Modify();

    // What the slave dialog keeps in the model is not the parser's.
    decoded.Selected_Modules = std::move(Selected_Modules);
    decoded.Use_Usr_PRM_Manually = Use_Usr_PRM_Manually;
    decoded.Len_Usr_PRM_Manually = Len_Usr_PRM_Manually;
    decoded.Data_Usr_PRM_Manually = Data_Usr_PRM_Manually;
    *this = std::move(decoded);
    return {};
}
