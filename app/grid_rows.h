#pragma once

#include <string>
#include <vector>

#include "platform/grid_cells.h"

// The row buttons of every table window (Delete, Insert, Copy and Paste Row)
// and the one row clipboard of the program.
//
// Rows and columns are numbered as in GridCells: row 0 is the header, data rows
// are 1 to the last; column 0 holds the row numbers and no operation touches
// it. Every operation works on columns 1 to the last real column, hidden
// columns included, so a hidden cell always travels with its row; the grid
// keeps its row count (rows are moved, never added or removed). A row outside
// the data rows leaves the grid and the clipboard unchanged.
//
// Each window keeps its own "copied" flag per grid (false when the window is
// shown, true after a copy in that grid) and passes it to the paste, so a row
// is pasted only into the grid it was copied from during the same showing.

// The cells of the row copied last, from column 1 on; empty when nothing is copied.
std::vector<std::string>& Copy_Row_Buffer();
// Per cell of Copy_Row_Buffer: true where the copied cell was a check box
// (its text is then "Y" or "N"). Only the check-box copy marks cells.
std::vector<bool>& Copy_Row_Is_Check();
// Empties the clipboard (at the end of the main window's creation).
void Create_Copy_Row_Buffer();

// Plain text grids.

// The rows below Row move up one; the last row becomes empty. Asks nothing.
void Grid_Delete_Row(int Row, platform::GridCells& Grid);
// Rows Row to the last-but-one move down one; row Row becomes empty. Refused
// with an error, changing nothing, while the last row holds any text that is
// not blank (check boxes aside): the move would push it out of the grid.
void Grid_Insert_Row(int Row, platform::GridCells& Grid);
// As Grid_Insert_Row; the new row gets "Y" in column 1 when Put_Y is true.
void Grid_Insert_Row_Hidden(int Row, platform::GridCells& Grid, bool Put_Y);
// Fills the clipboard with the texts of the row's cells.
void Grid_Copy_Row(platform::GridCells& Grid, int Row);
// Pastes the clipboard into the row: refused (error 1013) when Copied is
// false, refused (error 1012) when the clipboard holds another number of
// cells; a row holding any text outside its check-box cells is overwritten
// only after Yes to question 1011.
void Grid_Paste_Row(platform::GridCells& Grid, int Row, bool Copied);

// Grids with check-box cells: check states move with their rows.

// As Grid_Delete_Row; in the freed last row the check boxes are cleared, the
// one of column 1 set when Set_Y is true, and other cells emptied.
void Grid_Delete_Row_Check(int Row, platform::GridCells& Grid, bool Set_Y);
// As Grid_Insert_Row; the new row as the freed row of Grid_Delete_Row_Check.
// Here blanks in the last row count as text, as for Grid_Paste_Row_Check.
void Grid_Insert_Row_Check(int Row, platform::GridCells& Grid, bool Put_Y);
// Fills the clipboard: "Y"/"N" for a check box (marked in Copy_Row_Is_Check),
// the text of any other cell.
void Grid_Copy_Row_Check(platform::GridCells& Grid, int Row);
// As Grid_Paste_Row with errors 1602 and 1601 and question 1600; here a row
// counts as used when a cell without a check box holds any text, blanks
// included. A marked clipboard cell sets the target's check state.
void Grid_Paste_Row_Check(platform::GridCells& Grid, int Row, bool Copied);

// The table windows' header double-click and key-press hooks. Both act only
// under options that this program never turns on, so they leave the grid as it is.
void Grid_AutoSize_Col(platform::GridCells& Grid, int ARow, int ACol);
void Grid_Enter_Next_Cell(platform::GridCells& Grid, int& Key);
