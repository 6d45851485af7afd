/*
 * Checks that the LoRa text lookups and the hexadecimal key readers give the expected codes and
 * bytes, also for stray blanks, other letter case, and short, overlong or unreadable input.
 */
#include "compiler/lora_codes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(LoRa_Codes, TextsMapToTheirCodes) {
    EXPECT_EQ(LoRa_Band_Code("  us915-hybrid \t"), 9);
    EXPECT_EQ(LoRa_Band_Code("EU868"), 5);
    EXPECT_EQ(LoRa_Band_Code("EU433"), 0);
    EXPECT_EQ(LoRa_Network_Code(" public"), 1);
    EXPECT_EQ(LoRa_Network_Code("Private"), 0);
    EXPECT_EQ(LoRa_Activation_Code("over-the-air activation [otaa]"), 1);
    EXPECT_EQ(LoRa_Activation_Code("Activation By Personalization [ABP]"), 0);
    EXPECT_EQ(LoRa_Confirmed_Code("Confirmed"), 1);
    EXPECT_EQ(LoRa_Confirmed_Code("confirmed"), 0);  // compared exactly
    EXPECT_EQ(LoRa_Confirmed_Code(" Confirmed"), 0);
}

TEST(LoRa_Codes, KeysArePaddedOnTheLeftAndKeepTheirTypedOrder) {
    EXPECT_EQ(Pad_Left_Zero("1A", 4), "001A");
    EXPECT_EQ(Pad_Left_Zero("12345", 4), "12345");

    std::array<uint8_t, 4> address{};
    Hex_To_DevAddr("1A2b", address);
    EXPECT_EQ(address, (std::array<uint8_t, 4>{0, 0, 0x1A, 0x2B}));
    // The pair "zz" is not hexadecimal and gives 0, while the pairs after it keep their places: 0,
    // 1, 2, 3.
    Hex_To_DevAddr("zz010203", address);
    EXPECT_EQ(address, (std::array<uint8_t, 4>{0, 1, 2, 3}));

    // More digits than the field holds: the field is filled, nothing beyond it.
    std::array<uint8_t, 6> guarded{};
    // The fill makes a write past the two-byte span visible: 01 and 02 land, the three further
    // pairs are dropped.
    guarded.fill(0xEE);
    Hex_To_Key("0102030405", std::span<uint8_t>(guarded).first(2));
    EXPECT_EQ(guarded, (std::array<uint8_t, 6>{0x01, 0x02, 0xEE, 0xEE, 0xEE, 0xEE}));

    std::array<uint8_t, 16> key{};
    Hex_To_AppKey("", key);
    EXPECT_EQ(key, (std::array<uint8_t, 16>{}));
}

}  // namespace
