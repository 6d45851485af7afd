#include "app/grid_rows.h"

#include <cstddef>
#include <string_view>

#include "app/text_table.h"
#include "app/trim.h"
#include "platform/desktop.h"

using platform::GridCells;

namespace {

constexpr int First_Data_Col = 1;  // column 0 holds the row numbers

// Texts of the two paste families: no copy, another cell count, row used.
struct Paste_Texts {
    int not_copied;
    int count_differs;
    int overwrite;
};
constexpr Paste_Texts Plain_Paste_Texts{1013, 1012, 1011};
constexpr Paste_Texts Check_Paste_Texts{1602, 1601, 1600};

// Row to_row takes row from_row: texts, or check states where a check box is;
// a cell's own check box travels with it.
void take_row_with_checks(GridCells& grid, int from_row, int to_row) {
    for (int c = First_Data_Col; c < grid.col_count(); ++c) {
        grid.set_own_check_box(c, to_row, grid.has_own_check_box(c, from_row));
        if (grid.has_check_box(c, from_row))
            grid.set_check_state(c, to_row, grid.check_state(c, from_row));
        else
            grid.set_cell(c, to_row, grid.cell(c, from_row));
    }
}

// Texts emptied, check boxes cleared, column 1's check box set when set_first
// is true; the row takes its columns' shape again (no cell keeps a box of its own).
void blank_row_with_checks(GridCells& grid, int row, bool set_first) {
    for (int c = First_Data_Col; c < grid.col_count(); ++c) {
        grid.set_own_check_box(c, row, false);
        if (grid.has_check_box(c, row))
            grid.set_check_state(c, row, set_first && c == First_Data_Col);
        else
            grid.set_cell(c, row, "");
    }
}

void move_rows_up_from(GridCells& grid, int row, bool with_checks) {
    for (int r = row; r < grid.last_row(); ++r) {
        if (with_checks)
            take_row_with_checks(grid, r + 1, r);
        else
            grid.copy_row(r + 1, r, First_Data_Col);
    }
}

void move_rows_down_from(GridCells& grid, int row, bool with_checks) {
    for (int r = grid.last_row(); r > row; --r) {
        if (with_checks)
            take_row_with_checks(grid, r - 1, r);
        else
            grid.copy_row(r - 1, r, First_Data_Col);
    }
}

// `no_entry_in_column_1`: a text that column 1 may hold without making the row used.
bool row_is_used(const GridCells& grid, int row, bool blanks_count, std::string_view no_entry_in_column_1 = {}) {
    for (int c = First_Data_Col; c < grid.col_count(); ++c) {
        if (grid.has_check_box(c, row)) continue;
        const std::string& text = grid.cell(c, row);
        if (c == First_Data_Col && !no_entry_in_column_1.empty() && text == no_entry_in_column_1) continue;
        if (blanks_count ? !text.empty() : !Is_Blank(text)) return true;
    }
    return false;
}

// The error of an insert refused because the last row is in use.
constexpr int Last_Row_In_Use_Text = 1608;

// An insert pushes the last row out of the grid, so it goes on only when that
// row holds nothing the user entered (by the same rule as each family's paste;
// a "Y" in column 1 that the insert itself puts into new rows is no entry).
// Refused with an error otherwise: nothing changes.
bool may_insert(const GridCells& grid, int row, bool blanks_count, bool put_y) {
    if (!grid.is_data_row(row)) return false;
    if (!row_is_used(grid, grid.last_row(), blanks_count, put_y ? platform::Check_Set_Text : std::string_view{})) {
        return true;
    }
    platform::desktop().show_error(Lang_String(Last_Row_In_Use_Text));
    return false;
}

// The checks and the question both pastes share; true when the paste may go on.
bool may_paste(const GridCells& grid, int row, bool copied, const Paste_Texts& texts, bool blanks_count) {
    if (!copied) {
        platform::desktop().show_error(Lang_String(texts.not_copied));
        return false;
    }
    if (static_cast<size_t>(grid.col_count()) != Copy_Row_Buffer().size() + 1) {
        platform::desktop().show_error(Lang_String(texts.count_differs));
        return false;
    }
    if (!grid.is_data_row(row)) return false;
    if (row_is_used(grid, row, blanks_count)) return platform::desktop().ask_yes_no(Lang_String(texts.overwrite));
    return true;
}

}  // namespace

std::vector<std::string>& Copy_Row_Buffer() {
    static std::vector<std::string> buffer;
    return buffer;
}

std::vector<bool>& Copy_Row_Is_Check() {
    static std::vector<bool> is_check;
    return is_check;
}

void Create_Copy_Row_Buffer() {
    Copy_Row_Buffer().clear();
    Copy_Row_Is_Check().clear();
}

void Grid_Delete_Row(int Row, GridCells& Grid) {
    if (!Grid.is_data_row(Row)) return;
    GridCells::Batch batch(Grid);
    move_rows_up_from(Grid, Row, false);
    Grid.clear_row(Grid.last_row(), First_Data_Col);
}

void Grid_Insert_Row(int Row, GridCells& Grid) { Grid_Insert_Row_Hidden(Row, Grid, false); }

void Grid_Insert_Row_Hidden(int Row, GridCells& Grid, bool Put_Y) {
    if (!may_insert(Grid, Row, false, Put_Y)) return;
    GridCells::Batch batch(Grid);
    move_rows_down_from(Grid, Row, false);
    Grid.clear_row(Row, First_Data_Col);
    if (Put_Y) Grid.set_cell(First_Data_Col, Row, platform::Check_Set_Text);
}

void Grid_Copy_Row(GridCells& Grid, int Row) {
    if (!Grid.is_data_row(Row)) return;
    Copy_Row_Buffer() = Grid.row_texts(Row, First_Data_Col);
    // Marks left by an earlier check-box copy would describe another row.
    Copy_Row_Is_Check().clear();
}

void Grid_Paste_Row(GridCells& Grid, int Row, bool Copied) {
    if (!may_paste(Grid, Row, Copied, Plain_Paste_Texts, false)) return;
    GridCells::Batch batch(Grid);
    const auto& buffer = Copy_Row_Buffer();
    for (int c = First_Data_Col; c < Grid.col_count(); ++c) Grid.set_cell(c, Row, buffer[c - First_Data_Col]);
}

void Grid_Delete_Row_Check(int Row, GridCells& Grid, bool Set_Y) {
    if (!Grid.is_data_row(Row)) return;
    GridCells::Batch batch(Grid);
    move_rows_up_from(Grid, Row, true);
    blank_row_with_checks(Grid, Grid.last_row(), Set_Y);
}

void Grid_Insert_Row_Check(int Row, GridCells& Grid, bool Put_Y) {
    if (!may_insert(Grid, Row, true, false)) return;
    GridCells::Batch batch(Grid);
    move_rows_down_from(Grid, Row, true);
    blank_row_with_checks(Grid, Row, Put_Y);
}

void Grid_Copy_Row_Check(GridCells& Grid, int Row) {
    if (!Grid.is_data_row(Row)) return;
    auto& buffer = Copy_Row_Buffer();
    auto& is_check = Copy_Row_Is_Check();
    buffer.clear();
    is_check.clear();
    for (int c = First_Data_Col; c < Grid.col_count(); ++c) {
        const bool check = Grid.has_check_box(c, Row);
        buffer.push_back(check ? (Grid.check_state(c, Row) ? platform::Check_Set_Text : platform::Check_Cleared_Text)
                               : Grid.cell(c, Row));
        is_check.push_back(check);
    }
}

void Grid_Paste_Row_Check(GridCells& Grid, int Row, bool Copied) {
    if (!may_paste(Grid, Row, Copied, Check_Paste_Texts, true)) return;
    GridCells::Batch batch(Grid);
    const auto& buffer = Copy_Row_Buffer();
    const auto& is_check = Copy_Row_Is_Check();
    for (int c = First_Data_Col; c < Grid.col_count(); ++c) {
        const size_t i = static_cast<size_t>(c - First_Data_Col);
        const bool check = i < is_check.size() && is_check[i];
        // A check box pasted over a text cell brings its box; a text pasted over a cell's own box takes it away.
        if (!check || !Grid.has_check_box(c, Row)) Grid.set_own_check_box(c, Row, check);
        if (check)
            Grid.set_check_state(c, Row, buffer[i] == platform::Check_Set_Text);
        else
            Grid.set_cell(c, Row, buffer[i]);
    }
}

void Grid_AutoSize_Col(GridCells&, int, int) {}

void Grid_Enter_Next_Cell(GridCells&, int&) {}
