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

// The two low-byte texts agree on valid UTF-8 and differ only on damaged
// bytes, where the BACnet names keep the stray byte itself.
TEST(Image_Bytes, LowByteTextsAgreeOnValidTextAndDifferOnStrayBytes) {
    struct Case {
        std::string utf8;
        std::string stray_kept;  // Low_Byte_Text_Keeping_Stray_Bytes, no limit
    };
    const Case cases[] = {
        {"Pump 1", "Pump 1"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},                  // é: U+00E9
        {"\xE2\x82\xAC", "\xAC"},                            // €: U+20AC
        {"\xF0\x9F\x98\x80", std::string("\x3D\x00", 2)},     // U+1F600: D83D DE00
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Low_Byte_Text_Keeping_Stray_Bytes(c.utf8, 100), c.stray_kept) << c.utf8;
        EXPECT_EQ(Low_Byte_Text(c.utf8), c.stray_kept) << c.utf8;
    }
    EXPECT_EQ(Low_Byte_Text_Keeping_Stray_Bytes("A\xFF" "B", 100), "A\xFF" "B");
    EXPECT_EQ(Low_Byte_Text("A\xFF" "B"), "A\xFD" "B");
    // The limit counts UTF-16 units: a pair may be cut after its first unit.
    EXPECT_EQ(Low_Byte_Text_Keeping_Stray_Bytes("x\xF0\x9F\x98\x80", 2), "x\x3D");
}

}  // namespace
