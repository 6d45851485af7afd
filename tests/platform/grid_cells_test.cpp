/*
 * Exercises the grid's cell store without a window: sizes, hidden columns, check boxes and the
 * notices sent to a listener. Cells are addressed as column, then row, and row 0 is the header.
 * The recorder keeps what the listener was told, so the tests can count notices and see which rows
 * they cover.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/grid_cells.h"

using platform::GridCells;
using platform::GridEditor;

namespace {

struct Recorder : GridCells::Listener {
    std::vector<std::pair<int, int>> changes;
    std::vector<std::pair<int, int>> sizes;  // the announced new sizes, once told as done
    int columns = 0;
    void cells_changed(int first, int last) override { changes.emplace_back(first, last); }
    std::pair<int, int> announced{-1, -1};
    // The new size is only noted here; size_changed stores it, so a size gets into the list only
    // after both calls.
    void size_about_to_change(int cols, int rows) override { announced = {cols, rows}; }
    void size_changed() override { sizes.push_back(announced); }
    void columns_changed() override { ++columns; }
};

TEST(GridCells, ResizingKeepsTheCellsThatStayAndOutsideIsHarmless) {
    GridCells g(3, 3);
    g.set_cell(2, 2, "keep");
    g.set_cell(1, 1, "a");
    g.set_size(5, 4);
    EXPECT_EQ(g.cell(2, 2), "keep");
    EXPECT_EQ(g.cell(1, 1), "a");
    EXPECT_EQ(g.cell(4, 3), "");
    // With two columns left, column 2 is gone and its text reads as empty.
    g.set_col_count(2);
    EXPECT_EQ(g.cell(1, 1), "a");
    EXPECT_EQ(g.cell(2, 2), "");

    // Writes outside the grid are dropped and reads there give an empty text.
    g.set_cell(7, 1, "x");
    g.set_cell(1, -1, "x");
    EXPECT_EQ(g.cell(7, 1), "");
    EXPECT_EQ(g.cell(-1, 0), "");
    EXPECT_FALSE(g.is_data_row(0));
    EXPECT_TRUE(g.is_data_row(3));
    EXPECT_FALSE(g.is_data_row(4));
}

TEST(GridCells, HiddenColumnsKeepTheirNumberAndCells) {
    GridCells g(5, 2);
    g.set_cell(2, 1, "hidden text");
    g.set_hidden(2, true);
    EXPECT_EQ(g.col_count(), 5);
    EXPECT_EQ(g.visible_col_count(), 4);
    EXPECT_EQ(g.hidden_col_count(), 1);
    EXPECT_EQ(g.cell(2, 1), "hidden text");
    EXPECT_EQ(g.real_col_index(1), 1);
    // The argument counts visible columns from 0. With column 2 hidden, position 2 is column 3,
    // and position 4 lies past the four visible ones.
    EXPECT_EQ(g.real_col_index(2), 3);
    EXPECT_EQ(g.real_col_index(3), 4);
    EXPECT_EQ(g.real_col_index(4), -1);
}

TEST(GridCells, CheckBoxesAreYAndNTextsOfCheckBoxColumns) {
    GridCells g(3, 2);
    g.set_editor(1, GridEditor::CheckBox);
    EXPECT_TRUE(g.has_check_box(1, 1));
    EXPECT_FALSE(g.has_check_box(1, 0));  // the header cell
    EXPECT_FALSE(g.has_check_box(2, 1));
    EXPECT_FALSE(g.check_state(1, 1));  // an untouched cell stays empty and reads as cleared
    EXPECT_EQ(g.cell(1, 1), "");
    g.set_check_state(1, 1, true);
    EXPECT_EQ(g.cell(1, 1), "Y");
    // Only the capital letter counts as checked.
    g.set_cell(1, 1, "y");
    EXPECT_FALSE(g.check_state(1, 1));
    g.set_check_state(1, 1, false);
    EXPECT_EQ(g.cell(1, 1), "N");
}

TEST(GridCells, ABatchTellsItsListenerOnceForAllItsChanges) {
    GridCells g(3, 10);
    Recorder rec;
    g.set_listener(&rec);
    g.set_cell(1, 4, "a");
    g.set_cell(1, 4, "a");  // no change, no notice
    {
        // Notices wait until the outermost batch ends; the end of the inner one sends nothing.
        GridCells::Batch outer(g);
        g.set_cell(1, 7, "b");
        {
            GridCells::Batch inner(g);
            g.copy_row(7, 2, 1);
        }
        g.set_hidden(1, true);
        EXPECT_EQ(rec.changes.size(), 1u);
    }
    // Row 7 was set and then copied to row 2, so the batch reports the single span 2 to 7. The
    // first pair is the change made before the batch.
    EXPECT_EQ(rec.changes, (std::vector<std::pair<int, int>>{{4, 4}, {2, 7}}));
    EXPECT_EQ(rec.columns, 1);
    EXPECT_TRUE(rec.sizes.empty());
    g.set_row_count(20);
    EXPECT_EQ(rec.sizes, (std::vector<std::pair<int, int>>{{3, 20}}));
}

}  // namespace
