/*
 * Pins the built-in table of 2500 texts that the windows read by number. The lists at the top
 * divide it into blank ranges, blocks read by windows and texts that no window reads; the tests
 * walk these lists and compare them with Lang_String. A text that moves, vanishes or changes a
 * blank therefore shows up under its number. The table is shared and can be changed through
 * Lang_Strings, so the fixture loads the defaults again before each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/text_table.h"

namespace {

// Both ends are included, so {2199, 2199} is one entry and {1192, 1199} is eight. Loops over a
// range must use <=.
struct Range {
    int first;
    int last;
};

// The entries that hold a single blank.
const std::vector<Range> kBlankRanges = {
    {1148, 1189}, {1192, 1199}, {1239, 1299}, {1339, 1399}, {1452, 1499}, {1522, 1599}, {1609, 1699},
    {1873, 1889}, {1898, 2099}, {2199, 2199}, {2272, 2299}, {2304, 2399}, {2456, 2499},
};

// Which window reads which numbers.
const std::vector<std::pair<const char*, std::vector<Range>>> kWindowBlocks = {
    {"main window", {{2, 21}, {711, 712}, {874, 874}, {940, 940}, {1103, 1105}, {1145, 1145}, {1147, 1147}, {388, 388}}},
    {"TFsaveproj", {{22, 26}, {28, 29}}},
    {"TFOpenConf", {{30, 34}}},
    {"TFpargen", {{35, 63}, {68, 96}, {397, 409}, {970, 976}, {1084, 1102}, {1106, 1115}, {1117, 1131},
                  {1133, 1144}, {1190, 1190}, {1804, 1804}, {1806, 1807}}},
    {"TFPingExecute", {{97, 107}}},
    {"TFProfinetFileName", {{108, 117}}},
    {"TFDefOffset", {{118, 146}}},
    {"TFBootTCP", {{147, 162}}},
    {"TFPROFI_Network", {{163, 191}, {392, 396}, {877, 877}, {977, 977}, {981, 989}, {991, 991}, {1015, 1015},
                         {1038, 1038}, {1060, 1060}, {1132, 1132}, {1191, 1191}}},
    {"TFMasterOptions", {{192, 202}}},
    {"TFProfi_Dev", {{203, 346}, {875, 876}, {943, 943}, {978, 978}, {1146, 1146}}},
    {"TFMoveModule", {{347, 351}}},
    {"TFAddUsrPrm", {{352, 358}}},
    {"TFAddModule", {{359, 366}}},
    {"TFSetting", {{367, 386}, {388, 391}}},
    {"TFBACnetSetAccess", {{410, 440}, {937, 939}, {941, 942}, {1082, 1083}, {1330, 1338}}},
    {"TFBACnet_Eng_Unit", {{441, 710}}},
    {"TFSet_PDO_Access", {{713, 774}}},
    {"TFSet_SDO_Client_Access", {{775, 828}}},
    {"TFSet_SDO_Server_Access", {{829, 873}}},
    {"TFBACnetAccess", {{878, 936}}},
    {"TFBootCAN", {{944, 969}}},
    {"TFCAN_Rec_Frames", {{990, 990}, {992, 1010}}},
    {"Grid_Paste_Row", {{1011, 1013}}},
    {"TFRec_Info", {{1014, 1014}, {1016, 1036}}},
    {"TFCAN_Send_Frame", {{1037, 1037}, {1039, 1058}}},
    {"TF_Sen_Info", {{1059, 1059}, {1061, 1081}}},
    {"TFBoot", {{1200, 1200}, {1202, 1224}, {1226, 1226}, {1228, 1237}}},
    {"TFBACnet_BDT", {{1300, 1300}, {1302, 1329}}},
    {"TFIEC61850_Variables", {{1400, 1440}, {1442, 1451}}},
    {"TFTLS_Server_Known_Cert", {{1500, 1521}}},
    {"Grid_Paste_Row_Check", {{1600, 1602}}},
    {"access table windows", {{1606, 1608}}},
    {"TFParGen2", {{1700, 1801}, {1804, 1805}, {1808, 1872}, {1890, 1897}}},
    {"TFMQTT_Set_Topic", {{2100, 2198}, {2300, 2303}}},
    {"TFTopicTemplate", {{2200, 2249}, {2253, 2271}}},
    {"TFLoRa_Set_Access", {{2400, 2455}}},
};

// The built-in texts that no window reads, word for word.
const std::vector<std::pair<int, const char*>> kUnusedTexts = {
    {0, "CX59107"},
    {1, "PROFINET / PROFIBUS Master - Converter"},
    {27, "Directory destination not valid"},
    {64, "Number Byte IN"},
    {65, "Number Byte OUT"},
    {66, "OK"},
    {67, "Cancel"},
    {387, "Selected Language : "},
    {979, " CAN "},
    {980, "Baudrate"},
    {1116, "Error IEC61850 Server!! Port must be between 0 and 65535, and different from 10000"},
    {1201, "Update Device Using the Serial Port"},
    {1225, "Select the COM Port to use for the Update"},
    {1227, "Update COM Ports List"},
    {1238, "Update Device USB"},
    {1301, "Broadcast Distribution Table Access"},
    {1441, "!! Length must be between 1 and 4"},
    {1603, "File already exists! Do you want to overwrite the file?"},
    {1604, "Error! Please set the Set Communication Parameter before to create the GSD file"},
    {1605, "File already exists. Do you want to overwrite?"},
    {1802, "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000"},
    {1803, "Error Ethernet!! UDP Port must be between 0 and 65535 and different from 10000"},
    {2250, "Date and Time of the BACnet Request"},
    {2251, "BACnet Values"},
    {2252, "Description for the BACnet"},
};

// Reloading here keeps a change made by one test, such as the last one in this file, from reaching
// the next.
class TextTable : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(); }
};

TEST_F(TextTable, HoldsTwoThousandFiveHundredEntriesWithTheBlanksInTheirPlaces) {
    ASSERT_EQ(Lang_Count, 2500);
    ASSERT_EQ(Lang_Strings().size(), 2500u);
    // A set, so a number listed in two overlapping ranges would count once and the size check
    // below would come out too small.
    std::set<int> blank_numbers;
    for (const Range& r : kBlankRanges)
        for (int n = r.first; n <= r.last; ++n) blank_numbers.insert(n);
    // Checks the list itself before it is used: the ranges hold 42 + 8 + 61 + 61 + 48 + 78 + 91 +
    // 17 + 202 + 1 + 28 + 96 + 44 = 777 numbers.
    EXPECT_EQ(blank_numbers.size(), 777u);

    int blanks = 0;
    for (int n = 0; n < Lang_Count; ++n) {
        const std::string& text = Lang_String(n);
        // An unused entry holds one blank, not an empty string, because an empty string is what a
        // number outside the table gives.
        EXPECT_FALSE(text.empty()) << "text " << n;
        if (text == " ") {
            ++blanks;
            // Both directions are checked: a blank outside the ranges is a lost text, and a text
            // inside them is one that was added without updating the ranges.
            EXPECT_TRUE(blank_numbers.count(n)) << "text " << n << " is blank but should hold a text";
        } else {
            EXPECT_FALSE(blank_numbers.count(n)) << "text " << n << " should be a single blank: " << text;
        }
    }
    EXPECT_EQ(blanks, 777);
    // 2500 entries less 777 blanks. Filling a blank entry means changing kBlankRanges and both
    // totals together.
    EXPECT_EQ(Lang_Count - blanks, 1723);
}

TEST_F(TextTable, EveryNumberThatAWindowReadsHoldsARealText) {
    // Blocks may share numbers: 388 is listed for the main window and for TFSetting, 1804 for
    // TFpargen and TFParGen2. The window name in the message tells which one would show a gap.
    for (const auto& [window, ranges] : kWindowBlocks)
        for (const Range& r : ranges)
            for (int n = r.first; n <= r.last; ++n) {
                const std::string& text = Lang_String(n);
                // A blank means that the window reads a number without a text; the empty check
                // after it catches a number outside the table.
                EXPECT_NE(text, " ") << window << " reads text " << n;
                EXPECT_FALSE(text.empty()) << window << " reads text " << n;
            }
}

TEST_F(TextTable, KeepsTheTextsThatNoWindowReads) {
    // Guards the list, so that dropping a row from it does not quietly weaken the test.
    EXPECT_EQ(kUnusedTexts.size(), 25u);
    for (const auto& [n, text] : kUnusedTexts) EXPECT_EQ(Lang_String(n), text) << "text " << n;
}

TEST_F(TextTable, KeepsBlanksTyposAndInnerQuotesExactly) {
    // Outer and double blanks, misspellings and inner quotes belong to the expected value, so do
    // not tidy these strings. The curly quotes in 2226 cover characters outside ASCII, and 1870
    // must keep its %d, the place for a number.
    const std::vector<std::pair<int, const char*>> cases = {
        {8, "None Configuration Opened "},
        {10, "Opened Configuration of the Converter : "},
        {31, "Open  Configuration"},
        {37, " PROFIBUS "},
        {40, " Modbus  "},
        {68, "Error!! PROFIBUS Device ID must be between 1 and 125. "},
        {73, "Error!! Ethernet IP4 must be between 0 and 255. "},
        {136, "Use \"None\" to not pass the byte from PROFIBUS to DeviceNet array"},
        {145, ", Second ID = "},
        {197, "=  WatchDog Time"},
        {201, " msec"},
        {206, "  Module Selection  "},
        {210, "   Options   "},
        {274, "Value Descrtiption"},
        {373, " / "},
        {379, "Check Updatea When Start the Program"},
        {712, "This Option is not yet availabe"},
        {1106, " IEC67850 Server "},
        {1711, "MQTT "},
        {1743, "Insert Fourth byte of IP Address"},
        {1779, "Insert the Pasword for the Client Certificate"},
        {1797, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
        {1865, "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
        {1870, "Error LoRaWAN!! Payload Size must be between 1 and %d"},
        {2226, "Description for the M-Bus meter (defined in the section \u201cM-Bus\u201d)"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Lang_String(n), text) << "text " << n;
}

TEST_F(TextTable, NamesTheEngineeringUnitsInThePickerOrder) {
    // The number after a row is the BACnet unit number, and the picker does not follow it at
    // first: text 474 is unit 0, 475 is unit 116 and 488 is unit 2. The rows sampled from 680 to
    // 709 do run in step, with the text number being the unit number plus 473: 207 gives 680, 234
    // gives 707 and 236 gives 709.
    const std::vector<std::pair<int, const char*>> cases = {
        {473, "meters-per-second-per-second"},  // 166
        {474, "square-meters"},                 // 0
        {475, "square-centimeters"},            // 116
        {478, "currency1"},                     // 105
        {488, "milliamperes"},                  // 2
        {604, "degrees-Celsius"},               // 62
        {622, "newton-meters"},                 // 160
        {662, "no-units"},                      // 95
        {679, "watts-per-square-meter-degree-kelvin"},  // 141, last of the listed "other" units
        {680, "per-mille"},                     // 207
        {707, "pH"},                            // 234
        {709, "minutes-per-degree-kelvin"},     // 236
        {710, "unknown"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Lang_String(n), text) << "text " << n;
}

TEST_F(TextTable, OutOfRangeNumbersGiveAnEmptyText) {
    // -1 and 2500 are the nearest numbers outside 0..2499. The result is empty, which a caller can
    // tell from the single blank of an unused entry.
    EXPECT_EQ(Lang_String(-1), "");
    EXPECT_EQ(Lang_String(2500), "");
    // The two bases match the first numbers listed for TFBoot and TFBACnet_BDT in kWindowBlocks,
    // so moving either block means changing both places.
    EXPECT_EQ(Boot_Text_Base, 1200);
    EXPECT_EQ(BDT_Text_Base, 1300);
}

TEST_F(TextTable, ReloadingDropsEveryChange) {
    // One change alters an entry and the other alters the length. Loading must therefore replace
    // the whole table; overwriting the 2500 entries in place would leave "extra" at the end.
    Lang_Strings()[2] = "Anfang";
    Lang_Strings().push_back("extra");
    Load_Default_Texts();
    EXPECT_EQ(Lang_String(2), "Begin");
    EXPECT_EQ(Lang_Strings().size(), 2500u);
}

}  // namespace
