#include <gtest/gtest.h>

#include "app/conversions.h"
#include "support/temp_dir.h"

namespace {

TEST(SplitIpAddress, Cases) {
    struct Case {
        const char* text;
        bool valid;
        const char* parts[4];
    };
    const Case cases[] = {
        {"192.168.0.1", true, {"192", "168", "0", "1"}},
        {" 192 . 168 . 0 . 1 ", true, {"192", "168", "0", "1"}},
        {"+1.-0.2.3", true, {"+1", "-0", "2", "3"}},
        {"192.168.0", false, {"192", "168", "?", "?"}},
        {"192.168.0.1.5", false, {"192", "168", "0", "1.5"}},
        {"192.168..1", false, {"192", "168", "", "1"}},
        {"256.1.1.1", false, {"256", "1", "1", "1"}},
        {"a.b.c.d", false, {"a", "b", "c", "d"}},
        {"", false, {"?", "?", "?", "?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string p[4] = {"?", "?", "?", "?"};
        EXPECT_EQ(Split_IP_Address(c.text, p[0], p[1], p[2], p[3]), c.valid);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], c.parts[i]) << i;
    }
}

TEST(DecodeIpAddress, Cases) {
    struct Case {
        const char* text;
        bool error;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {"192.168.0.1", false, {192, 168, 0, 1}},
        {"192.168.0", true, {192, 168, 0, 0}},
        {"192.168.300.1", true, {192, 168, 0, 1}},
        {" 1.2.3.4", true, {0, 2, 3, 4}},  // no trimming here
        {"1.2.3.4.5", true, {1, 2, 3, 0}},
        {"", true, {9, 9, 9, 9}},          // untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t b[4] = {9, 9, 9, 9};
        EXPECT_EQ(Decode_IP_Address(c.text, b[0], b[1], b[2], b[3]), c.error);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.bytes[i]) << i;
    }
}

TEST(StrToFloatSep, EitherSeparatorConverts) {
    for (char system : {',', '.'}) {
        Set_Decimal_Separator_For_Test(system);
        SCOPED_TRACE(system);
        float v = 0;
        EXPECT_TRUE(Str_To_Float_Sep("3,5", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, 3.5f);
        EXPECT_TRUE(Str_To_Float_Sep("3.5", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, 3.5f);
        EXPECT_TRUE(Str_To_Float_Sep(" -1e3 ", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, -1000.0f);
        for (const char* bad : {"abc", "1.000,5", "", "1e", "1e40", "--1", "1 2"}) {
            v = 0;
            EXPECT_FALSE(Str_To_Float_Sep(bad, Get_Decimal_Separator(), v)) << bad;
            EXPECT_EQ(v, 1.0f) << bad;
        }
    }
    // A separator that is not the system's: the unified text does not read.
    Set_Decimal_Separator_For_Test(',');
    float v = 0;
    EXPECT_FALSE(Str_To_Float_Sep("3,5", '.', v));
    Set_Decimal_Separator_For_Test(0);
    const char s = Get_Decimal_Separator();
    EXPECT_TRUE(s == ',' || s == '.');
}

TEST(ListComPorts, ListsOpenableDevicesInOrder) {
    Temp_Dir dev;
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "ttyX1", "ttyS", "tty0", "ttyS-1"})
        dev.write(name, "");
    const auto ports = List_COM_Ports_In(dev.path());
    const std::vector<std::string> expected = {dev.file("ttyS2"), dev.file("ttyS10"), dev.file("ttyUSB0"),
                                               dev.file("ttyACM1")};
    EXPECT_EQ(ports, expected);
    EXPECT_TRUE(List_COM_Ports_In(dev.file("none")).empty());
}

}  // namespace
