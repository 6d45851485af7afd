#include <gtest/gtest.h>

#include <string>

#include "compiler/image_bytes.h"

namespace {

TEST(Image_Bytes, FieldsGoLeastSignificantByteFirst) {
    Image_Bytes out;
    out.u8(0x1FF);
    out.u16(0x12345);
    out.u32(0x89ABCDEF);
    out.append({7, 8});
    EXPECT_EQ(out.take(), (std::vector<uint8_t>{0xFF, 0x45, 0x23, 0xEF, 0xCD, 0xAB, 0x89, 7, 8}));
}

// Names, passwords and server names keep the low 8 bits of each UTF-16 unit
// of a valid text; what is not well-formed UTF-8 becomes one "?" per damaged
// sequence (its maximal part that could begin a character), the same in every image.
TEST(Image_Bytes, LowByteTextKeepsValidTextAndMarksDamagedBytes) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"Pump 1", "Pump 1"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},                // é: U+00E9
        {"\xE2\x82\xAC", "\xAC"},                          // €: U+20AC, not the 0x80 of Windows-1252
        {"\xF0\x9F\x98\x80", std::string("\x3D\x00", 2)},  // U+1F600: D83D DE00
        {"A\xFF!", "A?!"},                                 // a stray byte
        {"A\xE2\x82!", "A?!"},                             // a character cut off
        {"\xE2\x82", "?"},                                 // ... at the end
        {"\xC0\xAF", "??"},                                // an overlong "/"
        {"\xED\xA0\x80", "???"},                           // a surrogate
        {"\xF4\x90\x80\x80", "????"},                      // beyond U+10FFFF
        {"\x80\x80!", "??!"},                              // continuation bytes alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Low_Byte_Text(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(UTF16_Length(c.utf8), c.bytes.size()) << c.utf8;
    }
    // The limit counts UTF-16 units: a pair may be cut after its first unit.
    EXPECT_EQ(Low_Byte_Text("x\xF0\x9F\x98\x80", 2), "x\x3D");
    EXPECT_EQ(Low_Byte_Text("A\xFF!!", 2), "A?");
    Image_Bytes image;
    Put_String_Bytes("\xFF!", image);
    EXPECT_EQ(image.take(), (std::vector<uint8_t>{'?', '!', 0}));
}

}  // namespace
