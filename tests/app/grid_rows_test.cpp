#include "app/grid_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_table.h"
#include "support/fake_desktop.h"

using platform::GridCells;
using platform::GridEditor;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// A table like the LoRaWAN uplink list: a check-box Enable column, a hidden
// FPort column in the middle and a text column after it.
//   0 N | 1 Enable (check) | 2 Start | 3 OnTimer (check) | 4 FPort (hidden) | 5 Mnemonic
class GridRows : public ::testing::Test {
protected:
    static constexpr int Cols = 6;
    static constexpr int Data_Rows = 4;

    GridRows() : grid(Cols, Data_Rows + 1) {
        Load_Default_Texts();
        // Distinct texts, so each test sees which message was shown.
        for (int n : {1011, 1012, 1013, 1600, 1601, 1602}) Lang_Strings()[n] = "text " + std::to_string(n);
        Create_Copy_Row_Buffer();
        grid.set_editor(1, GridEditor::CheckBox);
        grid.set_editor(3, GridEditor::CheckBox);
        grid.set_hidden(4, true);
        for (int r = 1; r <= Data_Rows; ++r) {
            grid.set_cell(0, r, std::to_string(r));
            set_row(r,
                    {"Y", std::to_string(r * 10), r % 2 ? "Y" : "N", "p" + std::to_string(r), "m" + std::to_string(r)});
        }
    }
    ~GridRows() override { Load_Default_Texts(); }

    void set_row(int r, const std::vector<std::string>& texts) {
        for (int c = 1; c < Cols; ++c) grid.set_cell(c, r, texts[c - 1]);
    }
    std::vector<std::string> row(int r) const { return grid.row_texts(r, 0); }
    Rows all_rows() const {
        Rows rows;
        for (int r = 0; r < grid.row_count(); ++r) rows.push_back(row(r));
        return rows;
    }

    Fake_Desktop desk;
    GridCells grid;
};

TEST_F(GridRows, DeleteMovesWholeRowsUpHiddenCellsIncludedAndBlanksTheLast) {
    Grid_Delete_Row(2, grid);
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "10", "Y", "p1", "m1"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "Y", "30", "Y", "p3", "m3"}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"3", "Y", "40", "N", "p4", "m4"}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "", "", "", "", ""}));
    EXPECT_TRUE(desk.shown.empty());
}

TEST_F(GridRows, InsertMovesWholeRowsDownIntoAFreeLastRow) {
    set_row(4, {"Y", "", "Y", "", ""});  // check boxes alone hold no entry
    Grid_Insert_Row(2, grid);
    EXPECT_TRUE(desk.shown.empty());
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "", "", "", "", ""}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"3", "Y", "20", "N", "p2", "m2"}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "Y", "30", "Y", "p3", "m3"}));

    set_row(4, {"", "", "", "", ""});
    Grid_Insert_Row_Hidden(1, grid, true);
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "", "", "", ""}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "Y", "10", "Y", "p1", "m1"}));
}

// An insert pushes the last row out of the grid: while that row holds an entry
// (in a hidden column too, and at the last row itself) every insert is refused
// with an error and no row moves.
TEST_F(GridRows, InsertNeverPushesAnEntryOutOfTheGrid) {
    const Rows full = all_rows();
    Grid_Insert_Row(2, grid);
    Grid_Insert_Row_Hidden(1, grid, true);
    Grid_Insert_Row_Check(2, grid, false);
    Grid_Insert_Row(4, grid);
    EXPECT_EQ(all_rows(), full);
    EXPECT_EQ(desk.errors().size(), 4u);

    set_row(4, {"N", "", "N", "p4", ""});
    const Rows hidden_only = all_rows();
    Grid_Insert_Row(1, grid);
    Grid_Insert_Row_Check(1, grid, true);
    EXPECT_EQ(all_rows(), hidden_only);
    EXPECT_EQ(desk.errors().size(), 6u);

    // Each family judges the last row as its paste judges a target row: blanks
    // are an entry only for the check-box family; the "Y" that an insert puts
    // into column 1 is none for that insert.
    GridCells plain(3, 3);
    plain.set_cell(1, 1, "a");
    plain.set_cell(2, 2, "  ");
    Grid_Insert_Row_Check(1, plain, false);
    EXPECT_EQ(plain.cell(1, 1), "a");
    Grid_Insert_Row(1, plain);
    EXPECT_EQ(plain.cell(1, 2), "a");
    plain.set_cell(1, 2, "Y");
    Grid_Insert_Row(1, plain);
    EXPECT_EQ(plain.cell(1, 2), "Y");
    Grid_Insert_Row_Hidden(1, plain, true);
    EXPECT_EQ(plain.row_texts(1, 1), (std::vector<std::string>{"Y", ""}));
    EXPECT_EQ(plain.row_texts(2, 1), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(desk.errors().size(), 8u);
}

TEST_F(GridRows, AtTheLastRowDeleteOnlyBlanksIt) {
    Grid_Delete_Row(4, grid);
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "", "", "", "", ""}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"3", "Y", "30", "Y", "p3", "m3"}));
}

TEST_F(GridRows, RowsOutsideTheDataRowsChangeNothing) {
    const Rows before = all_rows();
    Grid_Copy_Row(grid, 1);
    const auto buffer = Copy_Row_Buffer();
    for (int bad : {-1, 0, Data_Rows + 1}) {
        Grid_Delete_Row(bad, grid);
        Grid_Insert_Row(bad, grid);
        Grid_Insert_Row_Hidden(bad, grid, true);
        Grid_Delete_Row_Check(bad, grid, true);
        Grid_Insert_Row_Check(bad, grid, true);
        Grid_Paste_Row(grid, bad, true);
        Grid_Paste_Row_Check(grid, bad, true);
        Grid_Copy_Row(grid, bad);
        Grid_Copy_Row_Check(grid, bad);
    }
    EXPECT_EQ(all_rows(), before);
    EXPECT_EQ(Copy_Row_Buffer(), buffer);
}

TEST_F(GridRows, CopyAndPasteCarryEveryRealColumn) {
    Grid_Copy_Row(grid, 3);
    EXPECT_EQ(Copy_Row_Buffer(), (std::vector<std::string>{"Y", "30", "Y", "p3", "m3"}));
    set_row(1, {"N", "", "N", "", ""});  // check boxes alone do not make a row used
    Grid_Paste_Row(grid, 1, true);
    EXPECT_TRUE(desk.shown.empty());
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "30", "Y", "p3", "m3"}));
}

TEST_F(GridRows, PasteIsRefusedWithoutACopyOrWithAnotherCellCount) {
    struct Case {
        bool copied;
        int grid_cols;  // of the grid the row was copied from
        const char* error;
    };
    const Case cases[] = {{false, Cols, "text 1013"}, {true, Cols - 1, "text 1012"}, {true, Cols + 1, "text 1012"}};
    for (const Case& c : cases) {
        GridCells other(c.grid_cols, 2);
        Grid_Copy_Row(other, 1);
        const Rows before = all_rows();
        desk.shown.clear();
        Grid_Paste_Row(grid, 2, c.copied);
        EXPECT_EQ(desk.errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(all_rows(), before);
    }
}

TEST_F(GridRows, PasteOverAUsedRowAsksAndOnlyYesOverwrites) {
    Grid_Copy_Row(grid, 1);
    set_row(3, {"N", "", "N", "hidden only", ""});  // a hidden cell makes the row used too
    desk.answers = {platform::Answer::No};
    Grid_Paste_Row(grid, 3, true);
    EXPECT_EQ(desk.texts_of("yes_no"), std::vector<std::string>{"text 1011"});
    EXPECT_EQ(grid.cell(4, 3), "hidden only");

    desk.answers = {platform::Answer::Yes};
    Grid_Paste_Row(grid, 3, true);
    EXPECT_EQ(row(3), (std::vector<std::string>{"3", "Y", "10", "Y", "p1", "m1"}));
}

TEST_F(GridRows, BlanksMakeARowUsedOnlyForTheCheckBoxPaste) {
    set_row(2, {"Y", "  ", "N", "", ""});
    Grid_Copy_Row(grid, 1);
    Grid_Paste_Row(grid, 2, true);
    EXPECT_TRUE(desk.texts_of("yes_no").empty());
    EXPECT_EQ(grid.cell(2, 2), "10");

    set_row(2, {"Y", "  ", "N", "", ""});
    Grid_Copy_Row_Check(grid, 1);
    Grid_Paste_Row_Check(grid, 2, true);  // the fake answers No
    EXPECT_EQ(desk.texts_of("yes_no"), std::vector<std::string>{"text 1600"});
    EXPECT_EQ(grid.cell(2, 2), "  ");
}

TEST_F(GridRows, CheckDeleteAndInsertMoveStatesAndMarkTheNewRow) {
    grid.set_cell(3, 3, "");  // an untouched check box reads as cleared and moves as "N"
    Grid_Delete_Row_Check(1, grid, true);
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "20", "N", "p2", "m2"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "Y", "30", "N", "p3", "m3"}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "Y", "", "N", "", ""}));

    Grid_Insert_Row_Check(2, grid, false);
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "N", "", "N", "", ""}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"3", "Y", "30", "N", "p3", "m3"}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "Y", "40", "N", "p4", "m4"}));
}

TEST_F(GridRows, CheckCopyMarksCheckBoxesAndPasteRestoresTheirStates) {
    grid.set_cell(3, 1, "");
    Grid_Copy_Row_Check(grid, 1);
    EXPECT_EQ(Copy_Row_Buffer(), (std::vector<std::string>{"Y", "10", "N", "p1", "m1"}));
    EXPECT_EQ(Copy_Row_Is_Check(), (std::vector<bool>{true, false, true, false, false}));

    set_row(4, {"N", "", "Y", "", ""});
    Grid_Paste_Row_Check(grid, 4, true);
    EXPECT_TRUE(desk.shown.empty());
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "Y", "10", "N", "p1", "m1"}));
}

TEST_F(GridRows, CheckPasteRefusalsUseTheirOwnTexts) {
    Grid_Paste_Row_Check(grid, 1, false);
    GridCells narrow(3, 2);
    Grid_Copy_Row_Check(narrow, 1);
    Grid_Paste_Row_Check(grid, 1, true);
    EXPECT_EQ(desk.errors(), (std::vector<std::string>{"text 1602", "text 1601"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "10", "Y", "p1", "m1"}));
}

TEST_F(GridRows, ACopiedCheckBoxBringsARealCheckBoxOntoATextCell) {
    GridCells source(Cols, 2);
    source.set_editor(2, GridEditor::CheckBox);  // column 2 is text in the target
    source.set_cell(2, 1, "Y");
    Grid_Copy_Row_Check(source, 1);
    desk.answers = {platform::Answer::Yes};  // row 1 is used
    Grid_Paste_Row_Check(grid, 1, true);
    EXPECT_TRUE(grid.has_check_box(2, 1));
    EXPECT_TRUE(grid.check_state(2, 1));
    EXPECT_FALSE(grid.has_check_box(2, 2));  // the other cells of the column stay text
    EXPECT_EQ(grid.cell(1, 1), "");          // a plain text cell from the source stays text
    EXPECT_TRUE(grid.has_check_box(1, 1));   // over the target's own check box column

    // The box is the cell's: it moves with its row, and a blanked row is text again.
    set_row(4, {"N", "", "N", "", ""});
    Grid_Insert_Row_Check(1, grid, false);
    EXPECT_FALSE(grid.has_check_box(2, 1));
    EXPECT_EQ(grid.cell(2, 1), "");
    EXPECT_TRUE(grid.has_check_box(2, 2));
    EXPECT_TRUE(grid.check_state(2, 2));
    Grid_Copy_Row_Check(grid, 2);
    EXPECT_TRUE(Copy_Row_Is_Check()[1]);
    Grid_Delete_Row_Check(1, grid, true);
    EXPECT_TRUE(grid.has_check_box(2, 1));
    EXPECT_FALSE(grid.has_check_box(2, 2));

    // A text pasted over it takes the box away.
    Grid_Copy_Row_Check(grid, 3);
    desk.answers = {platform::Answer::Yes};
    Grid_Paste_Row_Check(grid, 1, true);
    EXPECT_FALSE(grid.has_check_box(2, 1));
    EXPECT_EQ(grid.cell(2, 1), "30");
}

TEST_F(GridRows, APlainCopyLeavesNoStaleCheckMarks) {
    GridCells checks(Cols, 2);
    for (int c = 1; c < Cols; ++c) checks.set_editor(c, GridEditor::CheckBox);
    Grid_Copy_Row_Check(checks, 1);
    Grid_Copy_Row(grid, 2);
    set_row(1, {"", "", "", "", ""});
    Grid_Paste_Row_Check(grid, 1, true);
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "Y", "20", "N", "p2", "m2"}));
}

}  // namespace
