/*
 * Tests the IEC 61850 variables table on a bare grid: resetting, checking, converting rows to
 * rules and back, and the view over the saved rules of several slaves. Most tests start from a
 * reset grid, fill in a passing row and spoil single cells. Checking and reading back both stop at
 * the first blank name, so a row's position in the list decides whether it counts at all. The view
 * takes a rule document, not slave data, and lays the rules of all slaves one after another.
 */
#include "access/iec61850/iec61850_variables.h"

#include <gtest/gtest.h>

#include "app/conversions.h"
#include "app/text_table.h"
#include "profibus/rule_files.h"
#include "support/numbered_texts.h"

namespace {

using namespace iec61850;
using platform::GridCells;

class IEC61850_Table : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp runs and stays in place until the test object is
    // destroyed.
    Numbered_Texts texts;
    void SetUp() override {
        // The columns are set up once, and a later row reset keeps them. Tests that need a fresh
        // table repeat only the reset.
        Setup_IEC61850_Columns(grid);
        Reset_IEC61850_Rows(grid);
    }

    // A good enabled row 1: an Int of 2 bytes at output byte 0.
    void good_row(int row) {
        set(row, {{Col_Name, "V"},
                  {Col_Type, "Int"},
                  {Col_Length, "2"},
                  {Col_ReadOnly, "N"},
                  {Col_Position, "0"},
                  {Col_Conversion, "None"},
                  {Col_MoltFactor, "None"}});
    }
    // Writes just the cells listed. The good row doesn't set Col_Enable and relies on the "Y" left
    // by the reset; without a reset a row once disabled would stay so and pass unchecked.
    void set(int row, std::initializer_list<std::pair<int, const char*>> cells) {
        for (auto [c, t] : cells) grid.set_cell(c, row, t);
    }
    // Returns an empty string for a pass, so success and failure can be compared in one
    // expectation. The counts are bytes: 4 of them allow positions 0 to 3.
    std::string check(int in = 4, int out = 4, char sep = '.') {
        platform::Status s = Check_IEC61850_Variables(grid, in, out, sep);
        return s ? "" : s.message();
    }

    GridCells grid;
};

// Builds the expected message as prefix 1429, row number, text and tail. The tail is used with
// text 1430, where it is the highest allowed position.
std::string row_error(int row, int text, const std::string& tail = "") {
    return Lang_String(1429) + std::to_string(row) + Lang_String(text) + tail;
}

// 129 rows are the header and rows 1 to 128. Rows start out enabled, so typing a name is enough to
// bring one under the check.
TEST_F(IEC61850_Table, ResetRowsAreNumberedEnabledAndEmpty) {
    EXPECT_EQ(grid.row_count(), 129);
    EXPECT_EQ(grid.cell(Col_N, 128), "128");
    EXPECT_EQ(grid.cell(Col_Enable, 128), "Y");
    EXPECT_EQ(grid.cell(Col_Name, 1), "");
    EXPECT_TRUE(grid.has_check_box(Col_SwapWord, 1));
}

TEST_F(IEC61850_Table, CheckReportsTheFirstFailingTestOfTheFirstBadRow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> cells;
        int in, out;
        std::string expected;
    };
    // Letter case is treated differently by column: a lower-case "y" in Col_ReadOnly counts as
    // set, but in Col_Enable it disables the row. Read only selects the inputs as the limit:
    // position 2 fails with 2 inputs despite 8 outputs, and the bound is 2 - 1 = 1. With no inputs
    // the bound is -1, so no position can pass. A position that is not a number, even through a
    // trailing blank, gives the same text as one out of range.
    const std::vector<Case> cases = {
        {"good", {}, 4, 4, ""},
        {"position equal to the byte count", {{Col_Position, "4"}}, 4, 4, row_error(1, 1430, "3")},
        {"read only bounded by the inputs", {{Col_ReadOnly, "y"}, {Col_Position, "2"}}, 2, 8, row_error(1, 1430, "1")},
        {"no inputs", {{Col_ReadOnly, "Y"}}, 0, 8, row_error(1, 1430, "-1")},
        {"position no number", {{Col_Position, "1 "}}, 4, 4, row_error(1, 1430, "3")},
        {"type empty", {{Col_Type, " "}}, 4, 4, row_error(1, 1448)},
        {"int of 3", {{Col_Length, "3"}}, 4, 4, row_error(1, 1451)},
        {"float of 2", {{Col_Type, "Float"}}, 4, 4, row_error(1, 1450)},
        {"digital of 2", {{Col_Type, "Digital (Bit)"}, {Col_StartBit, "0"}}, 4, 4, row_error(1, 1449)},
        {"digital without start bit", {{Col_Type, "Digital (Bit)"}, {Col_Length, "1"}}, 4, 4, row_error(1, 1438)},
        {"no conversion", {{Col_Conversion, ""}}, 4, 4, row_error(1, 1439)},
        {"factor not a number", {{Col_MoltFactor, "abc"}}, 4, 4, row_error(1, 1440)},
        {"factor none in any case", {{Col_MoltFactor, "  nOnE "}}, 4, 4, ""},
        {"factor with a comma", {{Col_MoltFactor, "1,5"}}, 4, 4, ""},
        {"disabled row holds anything", {{Col_Enable, "N"}, {Col_Position, "99"}, {Col_Type, ""}}, 4, 4, ""},
        {"lower-case y is disabled", {{Col_Enable, "y"}, {Col_Position, "99"}}, 4, 4, ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous case typed, including cells the good row does not overwrite,
        // such as the start bit.
        Reset_IEC61850_Rows(grid);
        good_row(1);
        for (auto [col, text] : c.cells) grid.set_cell(col, 1, text);
        EXPECT_EQ(check(c.in, c.out), c.expected) << c.what;
    }
}

TEST_F(IEC61850_Table, CheckEndsAtTheFirstBlankNameAndNamesTheRow) {
    good_row(1);
    good_row(2);
    // Row 1 is good, so the message must name row 2; position 9 of 4 bytes gives the bound 3.
    grid.set_cell(Col_Position, 2, "9");
    EXPECT_EQ(check(), row_error(2, 1430, "3"));
    // A name of blanks ends the list at row 2. Its bad position is then not looked at and the
    // table passes.
    grid.set_cell(Col_Name, 2, "  ");
    EXPECT_EQ(check(), "");
}

// Both ways of writing the factor have to pass under both separators, so a table typed on one
// system is accepted on another.
TEST_F(IEC61850_Table, FactorWithEitherSeparator) {
    good_row(1);
    for (char sep : {'.', ','}) {
        Set_Decimal_Separator_For_Test(sep);
        for (const char* factor : {"0.5", "0,5"}) {
            grid.set_cell(Col_MoltFactor, 1, factor);
            EXPECT_EQ(check(4, 4, sep), "") << sep << factor;
        }
    }
    // The setting outlives this test and would leave the comma active for later ones. The loop
    // uses EXPECT, so this line is reached even when a factor fails.
    Set_Decimal_Separator_For_Test(0);
}

// Rule b is disabled and must still come back: Enable affects the check, not the reading. In the
// edit table the slave column stays empty, as these rules belong to one slave.
TEST_F(IEC61850_Table, RulesGoThroughTheRowsAndBackUpToABlankName) {
    TIEC61850_Server a;
    a.Name = "Temp";
    a.DataType = "Float";
    a.Position = "3";
    a.Mnemonic = "m";
    TIEC61850_Server b = a;
    b.Name = "Press";
    b.Enable = "N";
    Put_IEC61850_Rules(grid, {a, b});
    EXPECT_EQ(grid.cell(Col_Position, 1), "3");
    EXPECT_EQ(grid.cell(Col_ID_PROFIBUS, 1), "");
    EXPECT_EQ(IEC61850_Rules_From_Rows(grid), (std::vector<TIEC61850_Server>{a, b}));

    grid.set_cell(Col_Name, 2, " ");
    EXPECT_EQ(IEC61850_Rules_From_Rows(grid).size(), 1u);
}

// Slave 5 has one rule and slave 9 two, so they take row 1 and rows 2 to 3, each with its slave's
// number beside it. Row 4 stays empty.
TEST_F(IEC61850_Table, ViewShowsEverySlavesSavedRulesWithTheirAddress) {
    std::vector<Device> devices(2);
    devices[0].ID = 5;
    devices[1].ID = 9;
    TIEC61850_Server r;
    r.Name = "A";
    devices[0].IEC61850_Server_List = std::vector<TIEC61850_Server>{r};
    r.Name = "B";
    TIEC61850_Server c = r;
    c.Name = "C";
    devices[1].IEC61850_Server_List = std::vector<TIEC61850_Server>{r, c};
    platform::XmlDocument doc;
    Write_Rule_File(devices, 14, doc, {});

    // The view mode shows the slave column and locks the cells; the load fills the rows but is not
    // asked to change the layout.
    Set_IEC61850_View_Mode(grid, true);
    ASSERT_TRUE(Load_IEC61850_View(grid, doc, "IEC61850_Variables.xml"));
    EXPECT_EQ(grid.cell(Col_Name, 1), "A");
    EXPECT_EQ(grid.cell(Col_ID_PROFIBUS, 1), "5");
    EXPECT_EQ(grid.cell(Col_Name, 3), "C");
    EXPECT_EQ(grid.cell(Col_ID_PROFIBUS, 3), "9");
    EXPECT_EQ(grid.cell(Col_Name, 4), "");
    EXPECT_FALSE(grid.is_hidden(Col_ID_PROFIBUS));
    EXPECT_TRUE(grid.is_read_only(Col_Mnemonic));
}

TEST_F(IEC61850_Table, ViewOfAHandMadeFileWithMissingAttributesAndTooManyRows) {
    std::string text = "<IEC61850_Variables>";
    // 130 entries meet 128 rows. Entry i lands in row i + 1, so the last one shown is n127 and the
    // remaining two are dropped without an error.
    for (int i = 0; i < 130; ++i) text += "<row ID_PROFIBUS=\"3\" Name=\"n" + std::to_string(i) + "\"/>";
    text += "</IEC61850_Variables>";
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_string(text));
    ASSERT_TRUE(Load_IEC61850_View(grid, doc, "f"));
    EXPECT_EQ(grid.cell(Col_Name, 128), "n127");
    // Missing attributes get defaults instead of failing the load: Enable becomes "Y", the other
    // flags "N".
    EXPECT_EQ(grid.cell(Col_Enable, 1), "Y");
    EXPECT_EQ(grid.cell(Col_ReadOnly, 1), "N");
    EXPECT_EQ(grid.cell(Col_Swap, 1), "N");
}

}  // namespace
