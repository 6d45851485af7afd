/*
 * Checks the rules behind the slave dialog without opening a window: hexadecimal byte cells, the
 * choice and order of modules, parameter values and the checks made on OK. The functions work on a
 * TGSD_File decoded from a short text or from a vendor's file. Refusals come back as text numbers,
 * false or empty results, and the tests then look at the selection and its bytes to see what was
 * changed. Inserting takes a zero-based index into Modules_List and appends a copy to
 * Selected_Modules, where every slot has its own parameter bytes.
 */
#include "profibus/slave_dialog_logic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/text_table.h"
#include "profibus/gsd_test_support.h"
#include "profibus/slave_dialog_fixture.h"
#include "profibus/slave_dialog_prm.h"
#include "support/temp_dir.h"

namespace {

// Lists the selected modules in slot order, so that one comparison checks both content and order.
std::vector<std::string> Names(const TGSD_File& gsd) {
    std::vector<std::string> names;
    for (const TModule& m : gsd.Selected_Modules) names.push_back(m.Mod_Name);
    return names;
}

// One or two hexadecimal digits in either case are accepted, with blanks around them ignored. A
// prefix, a sign, a third digit or an empty cell gives no value, which differs from the value 0.
TEST(SlaveDialogBytes, HexByteCellsReadTwoDigitsWithoutPrefix) {
    const std::vector<std::pair<std::string, std::optional<uint8_t>>> cases = {{"7", 7},
                                                                               {"07", 7},
                                                                               {"1f", 0x1F},
                                                                               {"FF", 0xFF},
                                                                               {" 0A ", 0x0A},
                                                                               {"100", std::nullopt},
                                                                               {"0x1F", std::nullopt},
                                                                               {"-1", std::nullopt},
                                                                               {"G", std::nullopt},
                                                                               {"", std::nullopt},
                                                                               {"  ", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Parse_Hex_Byte_Cell(text), expected) << text;
    const uint8_t bytes[] = {0x01, 0xAB};
    EXPECT_EQ(Hex_Byte_List(bytes, 2), "0x01, 0xAB");
    // A count of 0 gives an empty text without a stray separator.
    EXPECT_EQ(Hex_Byte_List(bytes, 0), "");
}

TEST(SlaveDialogBytes, ByteGridLabelsRowsAndLeavesTheTailEmpty) {
    platform::GridCells grid;
    std::vector<uint8_t> bytes(20);
    for (int i = 0; i < 20; ++i) bytes[i] = static_cast<uint8_t>(i);
    // Byte i goes to column i % 16 + 1 and row i / 16 + 1, since column 0 holds the row label and
    // row 0 the header. Byte 19 therefore lands in column 4, row 2, as "13".
    Fill_Byte_Grid(grid, bytes.data(), 20);
    EXPECT_EQ(grid.row_count(), 3);
    EXPECT_EQ(grid.header(1), "00");
    EXPECT_EQ(grid.header(16), "0F");
    EXPECT_EQ(grid.cell(0, 1), "00");
    EXPECT_EQ(grid.cell(0, 2), "10");
    EXPECT_EQ(grid.cell(4, 2), "13");
    EXPECT_EQ(grid.cell(5, 2), "");
    // A null pointer is allowed with a count of 0; one blank row remains below the header.
    Fill_Byte_Grid(grid, nullptr, 0);
    EXPECT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.cell(1, 1), "");
    // Byte 16 would need row 2, which the grid no longer has.
    EXPECT_FALSE(Byte_Cell(grid, 16).has_value());  // selection never goes past the rows shown
    // 237 bytes need 15 rows below the header, as 14 * 16 = 224 leaves 13 over; 224 is also the
    // last label, 0xE0.
    Layout_Byte_Grid(grid, 237);
    EXPECT_EQ(grid.row_count(), 16);
    EXPECT_EQ(grid.cell(0, 15), "E0");
}

TEST(SlaveDialogManualModule, IdentifierFormats) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // The bytes must form exactly one identifier. 0x13 is complete by itself, so a following 0x23
    // is a second one. 0x40 needs one length byte after it, and 0x41 needs that and one more data
    // byte. 0xC2 needs two length bytes and two data bytes, 1 + 2 + 2 = 5 in all, so four are too
    // few.
    const std::vector<Case> cases = {{{0x13}, true},
                                     {{0x13, 0x23}, false},
                                     {{0x40, 0x07}, true},
                                     {{0x40}, false},
                                     {{0x41, 0x07}, false},
                                     {{0xC2, 0x03, 0x05, 0xAA, 0xBB}, true},
                                     {{0xC2, 0x03, 0x05, 0xAA}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Check_Conf_Module(c.bytes.data(), static_cast<int>(c.bytes.size())), c.accepted)
            << Hex_Byte_List(c.bytes.data(), static_cast<int>(c.bytes.size()));
    }
}

TEST(SlaveDialogManualModule, GridReadingStopsAtTheFirstEmptyCell) {
    // Column 0 and row 0 hold labels, which leaves 2 rows of 16 cells for typing.
    platform::GridCells grid(17, 3);
    grid.set_cell(1, 1, "40");
    grid.set_cell(2, 1, "07");
    grid.set_cell(4, 1, "zz");  // after the empty cell: ignored
    Manual_Module_Reading r = Read_Manual_Module(grid);
    EXPECT_EQ(r.error_text, 0);
    EXPECT_EQ(r.bytes, (std::vector<uint8_t>{0x40, 0x07}));

    // Message 365 stands for cells that cannot be read as a list of bytes, whether a cell holds a
    // wrong digit, the first cell is empty or no empty cell ends the list. Message 366 is for
    // readable bytes that do not form one identifier.
    grid.set_cell(2, 1, "1G");
    EXPECT_EQ(Read_Manual_Module(grid).error_text, 365);
    // The "1G" in the next cell no longer matters, because reading stops here; the error now comes
    // from having no byte at all.
    grid.set_cell(1, 1, "");
    EXPECT_EQ(Read_Manual_Module(grid).error_text, 365);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 16; ++col) grid.set_cell(col, row, "00");
    EXPECT_EQ(Read_Manual_Module(grid).error_text, 365);  // no empty cell at all
    grid.set_cell(1, 2, "");
    EXPECT_EQ(Read_Manual_Module(grid).error_text, 366);  // 16 bytes of 0x00: one identifier of one byte
}

TEST(SlaveDialogUserPrm, CountIsClampedAndCellsAreRequired) {
    // replaced_text is what the edit must show in place of the typed text. It is set when the
    // count is cut to 237, but not when a negative number is taken as 0.
    EXPECT_EQ(Read_User_Prm_Count("300").count, 237);
    EXPECT_EQ(Read_User_Prm_Count("300").replaced_text, "237");
    EXPECT_EQ(Read_User_Prm_Count("-5").count, 0);
    EXPECT_FALSE(Read_User_Prm_Count("-5").replaced_text.has_value());
    EXPECT_EQ(Read_User_Prm_Count("abc").count, 0);
    EXPECT_EQ(Read_User_Prm_Count("20").count, 20);

    platform::GridCells grid;
    Layout_Byte_Grid(grid, 20);
    // Fills 19 of the 20 cells and leaves out the one for byte 19.
    for (int j = 0; j < 19; ++j) grid.set_cell(j % 16 + 1, j / 16 + 1, "A" + std::to_string(j % 10));
    EXPECT_EQ(Read_User_Prm_Bytes(grid, 20).error_text, 358);
    // Byte 19 belongs in column 19 % 16 + 1 = 4 and row 19 / 16 + 1 = 2.
    grid.set_cell(4, 2, "ff");
    User_Prm_Reading r = Read_User_Prm_Bytes(grid, 20);
    ASSERT_EQ(r.error_text, 0);
    EXPECT_EQ(r.bytes.size(), 20u);
    EXPECT_EQ(r.bytes[19], 0xFF);
    // With a count of 0 no cell is required, so there is nothing to refuse.
    EXPECT_EQ(Read_User_Prm_Bytes(grid, 0).error_text, 0);
}

// Each test starts from its own freshly decoded fixture file, so it may change limits and lists
// freely. By index the modules are 0 for In2, 1 for In4Prm and 2 for Out1.
class SlaveDialogModules : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(); }
    TGSD_File gsd = Decode_GSD_Text(Fixture_GSD);
};

TEST_F(SlaveDialogModules, InsertChecksLimitsInOrderAndCanGiveTwoMessages) {
    // In4Prm uses up the 4 input bytes and takes 2 of the 3 parameter bytes; one more would make 8
    // and 4.
    EXPECT_TRUE(Insert_Module(gsd, 1).empty());
    EXPECT_EQ(gsd.Byte_In_Used(), 4);
    // Inputs and parameter bytes both over their limits: two messages, nothing inserted.
    EXPECT_EQ(Insert_Module(gsd, 1), (std::vector<int>{328, 1146}));
    // The refused insert left the totals alone, so an output module without parameters still fits
    // as the second of two.
    EXPECT_TRUE(Insert_Module(gsd, 2).empty());
    // The selection is full at Max_Module = 2, which is reported alone.
    EXPECT_EQ(Insert_Module(gsd, 2), (std::vector<int>{327}));
    EXPECT_TRUE(Insert_Module(gsd, 3).empty());  // past the list: nothing happens
    EXPECT_EQ(Names(gsd), (std::vector<std::string>{"In4Prm", "Out1"}));
    EXPECT_EQ(Selected_Prm_Data_Text(gsd), "0x01, 0x07");
    EXPECT_EQ(Module_Prm_Text(gsd.Selected_Modules[0]), Lang_String(335) + "(2)");
    EXPECT_EQ(Module_Prm_Text(gsd.Selected_Modules[1]), Lang_String(334));
}

TEST_F(SlaveDialogModules, InsertAllEmptiesFirstAndStopsAtTheFirstRefusal) {
    const uint8_t conf[] = {0x20};
    // A hand-typed module is placed first, to show that inserting all modules empties the
    // selection before it begins.
    gsd.Selected_Modules.push_back(Make_Manual_Module("Own", conf, 1));
    EXPECT_EQ(Insert_All_Modules(gsd), (std::vector<int>{328}));  // In2 + In4Prm passes 4 inputs
    EXPECT_EQ(Names(gsd), (std::vector<std::string>{"In2"}));
    gsd.Max_Input_Len = -1;  // no input limit given
    // Without the input limit the first two modules fit, and Out1 is then refused as the third
    // where Max_Module allows two.
    EXPECT_EQ(Insert_All_Modules(gsd), (std::vector<int>{327}));
    EXPECT_EQ(Names(gsd), (std::vector<std::string>{"In2", "In4Prm"}));
    // With no modules in the file there is nothing to insert, but the old selection is still
    // emptied.
    gsd.Modules_List.clear();
    EXPECT_TRUE(Insert_All_Modules(gsd).empty());
    EXPECT_TRUE(gsd.Selected_Modules.empty());
}

TEST_F(SlaveDialogModules, MovesKeepTheOtherModulesInOrder) {
    // The limits are widened so that the five modules form an ordinary selection.
    gsd.Max_Module = 5;
    gsd.Max_Input_Len = -1;
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        const uint8_t conf[] = {0x20};
        gsd.Selected_Modules.push_back(Make_Manual_Module(name, conf, 1));
    }
    // Moves count positions from 1, so position 1 cannot go up and position 5 of 5 cannot go down.
    // A move that changes nothing gives a false result; the others give the new position, which
    // the caller can select.
    EXPECT_FALSE(Move_Module_Up(gsd, 1));
    EXPECT_FALSE(Move_Module_Down(gsd, 5));
    EXPECT_FALSE(Move_Module_To(gsd, 3, 3));
    EXPECT_EQ(Move_Module_To(gsd, 3, 1), 1);
    EXPECT_EQ(Names(gsd), (std::vector<std::string>{"3", "1", "2", "4", "5"}));
    // Module 3 goes from position 1 to 2, and the next call swaps 5 with 4, which gives 1, 3, 2,
    // 5, 4.
    EXPECT_EQ(Move_Module_Down(gsd, 1), 2);
    EXPECT_EQ(Move_Module_Up(gsd, 5), 4);
    EXPECT_EQ(Names(gsd), (std::vector<std::string>{"1", "3", "2", "5", "4"}));
    // Removing counts from 0, unlike the moves: index 4 is the fifth module, and once it is gone
    // the same index lies past the end.
    EXPECT_TRUE(Remove_Module(gsd, 4));
    EXPECT_FALSE(Remove_Module(gsd, 4));
}

TEST_F(SlaveDialogModules, RebuildDropsVanishedModulesAndKeepsMatchingParameterBytes) {
    // A hand-typed module carries its name and bytes with it; the others carry a reference to look
    // up in the file, where 99 is unknown and 2 is In4Prm.
    TModulo manual{Manual_Module_Reference, "Own", 2, {0x40, 0x07}};
    TModulo gone{99, "", 0, {}};
    TModulo with_prm{2, "", 0, {}};
    TModulo_Prm_Data prm_ok{2, {}};
    prm_ok.User_Prm_Data[0] = 0x02;
    prm_ok.User_Prm_Data[1] = 0x05;
    TModulo_Prm_Data prm_wrong_length{3, {}};
    // Entries: manual, gone, In4Prm (matching bytes), In4Prm (length 3: defaults), In4Prm (no entry: defaults).
    Rebuild_Selection(gsd, {manual, gone, with_prm, with_prm, with_prm}, {{}, {}, prm_ok, prm_wrong_length},
                      {0xAA, 0xBB});
    // Limits are not applied when a stored selection is rebuilt: four modules come back although
    // Max_Module is 2. Parameter entries are matched by their place in the stored list, so the
    // entry at index 2 reaches the right module even though the dropped one before it moved that
    // module to slot 1.
    ASSERT_EQ(Names(gsd), (std::vector<std::string>{"Own", "In4Prm", "In4Prm", "In4Prm"}));
    EXPECT_EQ(gsd.Selected_Modules[0].Len_Config, 2);
    EXPECT_EQ(gsd.Selected_Modules[0].Config[1], 0x07);
    EXPECT_EQ(gsd.Selected_Modules[1].Ext_User_Prm_Data_Modify[1], 0x05);
    // An entry of 3 bytes does not fit a module with 2, so the default 0x07 stays and the stored
    // bytes are not partly copied.
    EXPECT_EQ(gsd.Selected_Modules[2].Ext_User_Prm_Data_Modify[1], 0x07);
    EXPECT_EQ(gsd.Selected_Modules[3].Ext_User_Prm_Data_Modify[1], 0x07);
    // The last argument holds the parameter bytes of the slave itself, separate from those of its
    // modules.
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Modify[1], 0xBB);

    // A stored length beyond what the configuration array holds is cut to the size of that array.
    TModulo oversized{Manual_Module_Reference, "Big", 40, {}};
    gsd.Selected_Modules.clear();
    Rebuild_Selection(gsd, {oversized}, {}, {});
    EXPECT_EQ(gsd.Selected_Modules[0].Len_Config, Conf_Mod_Bytes);

    Prm_Bytes typed{};
    Set_Manual_User_Prm(gsd, true, 500, typed);
    EXPECT_EQ(gsd.Len_Usr_PRM_Manually, 237);
}

TEST_F(SlaveDialogModules, ParameterValuesFollowAllowedValuesAndRanges) {
    // Inserting In4Prm gives slot 0 the parameters "Mode" in row 0, range 0 to 3 with default 1,
    // and "Pick" in row 1, values 0, 2 and 5 with default 7.
    ASSERT_TRUE(Insert_Module(gsd, 1).empty());
    const TModule& module = gsd.Selected_Modules[0];
    std::vector<Prm_Row> rows = Prm_Rows(gsd, &module);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, Lang_String(339));
    EXPECT_EQ(rows[0].value, "1");
    // The value 1 has no text in the list "Mode" refers to, which knows 0 and 2, so the row shows
    // the number alone.
    EXPECT_EQ(rows[0].value_text, "");

    const TExtUserPrmData* mode = gsd.Get_ExtUserPrmData(10);
    std::vector<Prm_Value_Choice> choices = Prm_Value_Choices(gsd, *mode);
    ASSERT_EQ(choices.size(), 2u);  // range 0..3 with texts for 0 and 2 only
    EXPECT_EQ(choices[1].value, 2);
    EXPECT_NE(choices[1].text.find("Two"), std::string::npos);

    EXPECT_FALSE(Apply_Module_Prm(gsd, 0, 1, Prm_Apply::Typed, "1"));  // not among 0, 2, 5
    EXPECT_FALSE(Apply_Module_Prm(gsd, 0, 1, Prm_Apply::Typed, "abc"));
    EXPECT_TRUE(Apply_Module_Prm(gsd, 0, 1, Prm_Apply::Typed, "2"));
    EXPECT_EQ(gsd.Selected_Modules[0].Ext_User_Prm_Data_Modify[1], 0x02);
    EXPECT_FALSE(Apply_Module_Prm(gsd, 0, 1, Prm_Apply::Default, ""));  // default 7 is not allowed
    // The value 3 has no text and is not offered as a choice, but it lies within the range and may
    // be typed.
    EXPECT_TRUE(Apply_Module_Prm(gsd, 0, 0, Prm_Apply::Typed, "3"));
    EXPECT_FALSE(Apply_Module_Prm(gsd, 0, 0, Prm_Apply::Typed, "4"));
    EXPECT_FALSE(Apply_Module_Prm(gsd, 1, 0, Prm_Apply::Typed, "0"));  // no such slot
    EXPECT_EQ(Selected_Prm_Data_Text(gsd), "0x03, 0x02");
}

// A vendor's range or list may hold values that the parameter's bits or bytes
// cannot carry; such a value would be stored as another number, so it is
// refused like one outside the range.
TEST(SlaveDialogParameters, OnlyValuesTheParameterBytesHoldAreAccepted) {
    Load_Default_Texts();
    // The references place six parameters in seven bytes: the byte at 0, the two bits at 1, the
    // single bit at 2, the signed byte at 3 and the word at 4 and 5. The sixth goes back to byte 1
    // and uses its low bits.
    TGSD_File gsd = Decode_GSD_Text(
        "Max_User_Prm_Data_Len = 7\n"
        "Ext_User_Prm_Data_Const(0) = 0x00,0x00,0x00,0x00,0x00,0x00,0x00\n"
        "Ext_User_Prm_Data_Ref(0) = 1\nExt_User_Prm_Data_Ref(1) = 2\nExt_User_Prm_Data_Ref(2) = 3\n"
        "Ext_User_Prm_Data_Ref(3) = 4\nExt_User_Prm_Data_Ref(4) = 5\nExt_User_Prm_Data_Ref(1) = 6\n"
        "ExtUserPrmData = 1 \"Byte\"\nUnsigned8 0 0-1000\nEndExtUserPrmData\n"
        "ExtUserPrmData = 2 \"Two bits\"\nBitArea(4-5) 0 0-7\nEndExtUserPrmData\n"
        "ExtUserPrmData = 3 \"One bit\"\nBit(7) 0 0,1,2\nEndExtUserPrmData\n"
        "ExtUserPrmData = 4 \"Signed byte\"\nSigned8 0 -200-200\nEndExtUserPrmData\n"
        "ExtUserPrmData = 5 \"Word\"\nUnsigned16 0 0-70000\nEndExtUserPrmData\n"
        "ExtUserPrmData = 6 \"Low bits\"\nBitArea(0-1) 0 0-3\nEndExtUserPrmData\n");
    ASSERT_EQ(gsd.List_TExt_User_Prm_Data_Ref.size(), 6u);
    struct Case {
        int row;
        const char* typed;
        bool accepted;
    };
    // The rejected values lie inside the file's own range or list but not in the storage: 4 is
    // within 0-7 yet two bits end at 3, and 128 is within -200 to 200 yet a signed byte ends at
    // 127.
    const Case cases[] = {
        {0, "255", true},   {0, "256", false},  {0, "1000", false},  {1, "3", true},   {1, "4", false},
        {2, "1", true},     {2, "2", false},    {3, "-128", true},   {3, "127", true}, {3, "128", false},
        {3, "-129", false}, {4, "65535", true}, {4, "65536", false}, {5, "2", true},
    };
    // Decodes the value from the stored bytes, so a value that was changed on its way into them
    // would show up here.
    auto value_of = [&](int row) {
        const TExt_User_Prm_Data_Ref& ref = gsd.List_TExt_User_Prm_Data_Ref[row];
        return gsd.Get_Value_User_Prm_Modify(ref, *gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data));
    };
    // The cases run in order on the same bytes, so a refused value must leave the one accepted
    // before it: after "256" the first parameter is still 255.
    for (const Case& c : cases) {
        const int64_t before = value_of(c.row);
        EXPECT_EQ(Apply_User_Prm(gsd, c.row, Prm_Apply::Typed, c.typed), c.accepted) << c.row << " " << c.typed;
        EXPECT_EQ(value_of(c.row), c.accepted ? std::stoll(c.typed) : before) << c.row << " " << c.typed;
    }
    // The two areas share byte 1 and keep each other's bits.
    EXPECT_EQ(value_of(1), 3);
    // 3 in bits 4-5 and 2 in bits 0-1 make 0x32 in the shared byte.
    EXPECT_EQ(value_of(5), 2);
}

TEST(SlaveDialogParameters, TypeTextsAndWideRanges) {
    Load_Default_Texts();
    EXPECT_EQ(Prm_Type_Text(GSD_Definition(Type_Bit, 3)), Lang_String(336) + "(3)");
    EXPECT_EQ(Prm_Type_Text(GSD_Definition(Type_BitArea, 0, 2)), Lang_String(337) + "(0-2)");
    // A type number without a text of its own gives an empty text.
    EXPECT_EQ(Prm_Type_Text(GSD_Definition(9)), "");

    TGSD_File gsd;
    // Of two entries for 7 the later one counts, and 100 is not offered because its text is empty.
    // That leaves -5 and 7 out of the whole signed 32-bit range.
    gsd.PrmList_List.push_back({4, {{-5, "minus"}, {7, "seven"}, {7, "last seven"}, {100, ""}}});
    TExtUserPrmData wide = GSD_Definition(Type_Signed32);
    wide.Prm_Text_Ref = 4;
    wide.Min_Value = -2147483648LL;
    wide.Max_Value = 2147483647LL;
    std::vector<Prm_Value_Choice> choices = Prm_Value_Choices(gsd, wide);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].value, -5);
    EXPECT_EQ(choices[1].text, "last seven");
    wide.Data_Type_Value = Type_Unsigned32;
    wide.Min_Value = 0;
    wide.Max_Value = 4294967295LL;  // its low 32 bits read as -1: below the minimum
    EXPECT_TRUE(Prm_Value_Choices(gsd, wide).empty());
}

TEST(SlaveDialogOK, ChecksAddressTimeoutAndBroadcast) {
    TGSD_File gsd = Decode_GSD_Text(Fixture_GSD);
    // The time-out and the broadcast are off unless given, so each case names just what it varies.
    auto input = [](std::string id, bool timeout_on = false, std::string timeout = "", bool broadcast = false) {
        return Slave_OK_Input{std::move(id), timeout_on, std::move(timeout), broadcast};
    };
    auto texts = [&](const Slave_OK_Input& in) {
        std::vector<int> out;
        for (const Slave_OK_Message& m : Check_Slave_OK(gsd, in).messages) out.push_back(m.text);
        return out;
    };
    // A bad address is reported alone, although the slave also has no module, which would give
    // 331.
    for (const char* bad : {"127", "-1", "abc", ""}) EXPECT_EQ(texts(input(bad)), (std::vector<int>{333})) << bad;
    EXPECT_EQ(texts(input("0")), (std::vector<int>{331}));
    EXPECT_TRUE(Check_Slave_OK(gsd, input("126")).accepted);  // the missing module is only a warning

    ASSERT_TRUE(Insert_Module(gsd, 2).empty());  // output only
    // The converter holds the time-out in 16 bits.
    for (const char* bad : {"99", "65536", "8000000", "x"})
        EXPECT_EQ(texts(input("1", true, bad)), (std::vector<int>{332})) << bad;
    for (const char* good : {"100", "65535"}) EXPECT_TRUE(Check_Slave_OK(gsd, input("1", true, good)).accepted);
    // The unreadable time-out is ignored while its box is off, and broadcast is accepted because
    // the one selected module has no inputs.
    EXPECT_TRUE(Check_Slave_OK(gsd, input("1", false, "x", true)).accepted);
    // Adding In2 gives the slave inputs, which rules out broadcast.
    ASSERT_TRUE(Insert_Module(gsd, 0).empty());
    EXPECT_EQ(texts(input("1", false, "", true)), (std::vector<int>{876}));
}

TEST(SlaveDialogModuleLimits, FileWithoutUserPrmLimitAllowsTheDpLimitOf237Bytes) {
    // No limit line is present in this text. The inserts add up to 100 + 100 + 37 = 237 bytes, and
    // one more P37 would make 274.
    TGSD_File gsd = Decode_GSD_Text(
        "Max_Module = 10\n"
        "Module = \"P100\" 0x10\nExt_Module_Prm_Data_Len = 100\nEndModule\n"
        "Module = \"P37\" 0x10\nExt_Module_Prm_Data_Len = 37\nEndModule\n");
    EXPECT_TRUE(Insert_Module(gsd, 0).empty());
    EXPECT_TRUE(Insert_Module(gsd, 0).empty());
    EXPECT_TRUE(Insert_Module(gsd, 1).empty());  // 237 bytes: just at the limit
    EXPECT_EQ(Insert_Module(gsd, 1), (std::vector<int>{1146}));
    EXPECT_EQ(gsd.GetNumBytesModulePrmUsed(), 237);
}

TEST(SlaveDialogRealFiles, EveryParameterisedModuleOfAFileWithoutUserPrmLimitCanBeInserted) {
    TGSD_File gsd;
    gsd.NameFile_GSD = Test_Data_Dir() + "/gsd/IPDS0B0D.gsd";
    ASSERT_TRUE(gsd.Decode_File().ok());
    // Confirms what the rest depends on: a missing limit is stored as 0 and must not be taken as
    // room for no bytes.
    ASSERT_EQ(gsd.Max_User_Prm_Data_Len, 0);
    int parameterised = 0;
    for (int i = 0; i < static_cast<int>(gsd.Modules_List.size()); ++i) {
        if (gsd.Modules_List[i].Ext_Module_Prm_Data_Len == 0) continue;
        ++parameterised;
        // The selection is emptied before each insert, so every module is measured against the
        // limits by itself.
        Remove_All_Modules(gsd);
        EXPECT_TRUE(Insert_Module(gsd, i).empty()) << gsd.Modules_List[i].Mod_Name;
        EXPECT_EQ(gsd.Selected_Modules.size(), 1u) << gsd.Modules_List[i].Mod_Name;
    }
    // Without this the loop could pass on a file that has no module with parameters.
    EXPECT_GT(parameterised, 0);
}

TEST(SlaveDialogRealFiles, ChosenModulesOfAnET200SGiveTheirParameterBytes) {
    TGSD_File gsd;
    gsd.NameFile_GSD = Test_Data_Dir() + "/gsd/si04806a.gsg";
    ASSERT_TRUE(gsd.Decode_File().ok());
    // The first module that places parameter bytes, inserted twice.
    int index = -1;
    for (size_t i = 0; i < gsd.Modules_List.size() && index < 0; ++i)
        if (!gsd.Modules_List[i].List_TExt_User_Prm_Data_Ref.empty()) index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(Insert_Module(gsd, index).empty());
    // The same module fills two slots, so a write that reached the shared definition or the wrong
    // slot would show up in the first one.
    ASSERT_TRUE(Insert_Module(gsd, index).empty());
    // These references point into slot 1 and its lists. Nothing is inserted or removed below,
    // which keeps them valid while the value is changed in place.
    const TModule& second = gsd.Selected_Modules[1];
    const TExt_User_Prm_Data_Ref& ref = second.List_TExt_User_Prm_Data_Ref[0];
    const TExtUserPrmData* definition = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
    ASSERT_NE(definition, nullptr);
    std::vector<Prm_Value_Choice> choices = Prm_Value_Choices(gsd, *definition);
    ASSERT_FALSE(choices.empty());
    // A value other than the current one, written into slot 2 only.
    const int64_t before = gsd.Get_Value_Prm_Modify(second, ref, *definition);
    // A value equal to the current one would prove nothing, since slot 1 would look the same with
    // or without the write.
    const auto other = std::find_if(choices.begin(), choices.end(), [&](const auto& c) { return c.value != before; });
    ASSERT_NE(other, choices.end());
    ASSERT_TRUE(Apply_Module_Prm(gsd, 1, 0, Prm_Apply::Typed, std::to_string(other->value)));
    EXPECT_EQ(gsd.Get_Value_Prm_Modify(gsd.Selected_Modules[1], ref, *definition), other->value);
    EXPECT_EQ(gsd.Get_Value_Prm_Modify(gsd.Selected_Modules[0], ref, *definition), before);
    EXPECT_NE(gsd.Selected_Modules[0].Ext_User_Prm_Data_Modify, gsd.Selected_Modules[1].Ext_User_Prm_Data_Modify);
    EXPECT_EQ(Prm_Rows(gsd, &gsd.Selected_Modules[1])[0].value, std::to_string(other->value));
    // Both copies count towards the inputs, and changing a parameter does not alter that total.
    EXPECT_EQ(gsd.Byte_In_Used(), 2 * gsd.Modules_List[index].Byte_In());
}

}  // namespace
