/*
 * Table-driven checks of the integer parsers. A case pairs a text with the number it must give, or
 * with a marker when the parser must return an empty optional. The two parsers share that pattern
 * with different tables, since one takes hexadecimal prefixes and the other refuses them. The
 * functions that return a default instead of an optional are checked one call at a time.
 */
#include <gtest/gtest.h>

#include "app/int_text.h"

namespace {

struct Case {
    const char* text;
    int64_t expected;  // kNo: no number
};
// Lies far outside the 32-bit range, so it cannot be mistaken for a real result, not even for
// -2147483648.
constexpr int64_t kNo = INT64_MIN;

TEST(IntText, ReadsTheSharedForms) {
    // Eight hexadecimal digits are read as a 32-bit pattern, so "$FFFFFFFF" gives -1, while the
    // decimal 2147483648 is refused as too large. Blanks may lead but not trail, and a tab is
    // refused even in front.
    const Case cases[] = {
        {"0", 0},          {"42", 42},           {"  42", 42},        {"+7", 7},
        {"-7", -7},        {"$1E", 30},          {"x1e", 30},         {"X1E", 30},
        {"0x1E", 30},      {"0X1e", 30},         {"-0x10", -16},      {"$FFFFFFFF", -1},
        {"0x0FFFFFFF", 0x0FFFFFFF}, {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
        {"2147483648", kNo}, {"0x100000000", kNo}, {"", kNo},         {"   ", kNo},
        {"42 ", kNo},      {"4 2", kNo},         {"0x", kNo},         {"$", kNo},
        {"+", kNo},        {"1.5", kNo},         {"abc", kNo},        {"\t5", kNo},
        {"0x1G", kNo},     {"--5", kNo},
    };
    for (const Case& c : cases) {
        auto v = Parse_Int(c.text);
        if (c.expected == kNo) {
            EXPECT_FALSE(v.has_value()) << '"' << c.text << '"';
        } else {
            // ASSERT rather than EXPECT: dereferencing an empty optional on the next line would be
            // undefined.
            ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*v, c.expected) << '"' << c.text << '"';
        }
    }
    EXPECT_EQ(Str_To_Int_Def("junk", -1), -1);
}

// The decimal reading takes the shared form without its hexadecimal prefixes.
TEST(IntText, DecimalReadingTakesNoHexadecimal) {
    const Case cases[] = {
        {"42", 42},   {"  42", 42},  {"+7", 7},   {"-7", -7},   {"-0", 0},  {"007", 7},
        {"-2147483648", -2147483648LL}, {"2147483648", kNo}, {"0x1E", kNo}, {"$1E", kNo},
        {"x1e", kNo}, {"42 ", kNo},  {"4.0", kNo}, {"", kNo},   {"+", kNo}, {"\t5", kNo},
    };
    for (const Case& c : cases) {
        const std::optional<int32_t> v = Parse_Decimal_Int(c.text);
        if (c.expected == kNo) {
            EXPECT_FALSE(v.has_value()) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*v, c.expected) << '"' << c.text << '"';
        }
    }
}

TEST(IntText, SixtyFourBitVariantTakesWiderValues) {
    EXPECT_EQ(Str_To_Int64_Def("10000000000", -1), 10000000000LL);
    // The default is 0 here, so the -1 can only come from reading all 64 bits as set.
    EXPECT_EQ(Str_To_Int64_Def("0xFFFFFFFFFFFFFFFF", 0), -1);
    EXPECT_EQ(Str_To_Int64_Def("99999999999999999999", -1), -1);
    EXPECT_EQ(Str_To_Int_Def("10000000000", -1), -1);
}

}  // namespace
