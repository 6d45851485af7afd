/*
 * Checks the conversion between Windows-1252 and UTF-8 and the choice of a decoding by byte order
 * mark, with the bytes written as escapes.
 */
#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

TEST(TextEncoding, Windows1252BothWays) {
    // Byte 0x81 has no character in the code page and becomes U+0081, so all 256 bytes can survive
    // the round trip below.
    EXPECT_EQ(platform::windows1252_to_utf8("a\x80\xE8\x9F\x81"), "a\xE2\x82\xAC\xC3\xA8\xC5\xB8\xC2\x81");
    EXPECT_EQ(platform::utf8_to_windows1252("a\xE2\x82\xAC\xC3\xA8\xC5\xB8\xC2\x81"), "a\x80\xE8\x9F\x81");
    EXPECT_EQ(platform::utf8_to_windows1252("\xE4\xB8\xAD"), "?");  // not in the code page
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::utf8_to_windows1252(platform::windows1252_to_utf8(all)), all);
}

TEST(TextEncoding, ByteOrderMarksChooseTheDecoding) {
    EXPECT_EQ(platform::decode_text_file("\xEF\xBB\xBF\xC3\xA8"), "\xC3\xA8");
    EXPECT_EQ(platform::decode_text_file("\xC3\xA8"), "\xC3\x83\xC2\xA8");  // no mark: Windows-1252
    // The literal is split because \xFE would take the A as another hex digit; the explicit length
    // keeps the zero bytes.
    EXPECT_EQ(platform::decode_text_file(std::string("\xFF\xFE" "A\0\xE8\0", 6)), "A\xC3\xA8");
    // The surrogate pair D83D DE00 joins into U+1F600, four bytes in UTF-8.
    EXPECT_EQ(platform::decode_text_file(std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00", 8)), "A\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::decode_text_file(std::string("\xFF\xFE\x00\xD8", 4)), "\xEF\xBF\xBD");  // lone surrogate
}

}  // namespace
