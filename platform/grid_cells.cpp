/*
 * Holds the texts, check box marks and column settings of a grid and tells one optional listener
 * what changed. Cells and marks lie row by row in flat vectors, at index row * columns + col, so
 * both must be rebuilt or cleared whenever the shape changes. Changes to cells and columns go
 * through changed() and columns_changed(), which a Batch holds back and merges into one report
 * when the outermost one ends. Size changes are reported at once, even inside a batch.
 */
#include "platform/grid_cells.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

GridCells::Batch::Batch(GridCells& cells) : cells_(cells) { ++cells_.batch_depth_; }

GridCells::Batch::~Batch() {
    // Batches nest; only the outermost one reports.
    if (--cells_.batch_depth_ > 0) return;
    // The pending state is emptied before the listener is called, so changes it makes in response
    // are not mixed with the ones being reported.
    const bool columns = std::exchange(cells_.pending_columns_, false);
    const int first = std::exchange(cells_.pending_first_, -1);
    const int last = std::exchange(cells_.pending_last_, -1);
    GridCells::Listener* listener = cells_.listener_;
    if (!listener) return;
    // Rows may have been removed within the batch: if rows 2 and 9 changed and the grid was then
    // cut to 6 rows, the report must not reach to row 9.
    if (first >= 0) listener->cells_changed(first, std::min(last, cells_.last_row()));
    if (columns) listener->columns_changed();
}

GridCells::GridCells(int col_count, int row_count) { set_size(col_count, row_count); }

void GridCells::set_row_count(int rows) { set_size(col_count(), rows); }

void GridCells::set_col_count(int cols) { set_size(cols, rows_); }

void GridCells::set_size(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    const int old_cols = col_count();
    // An unchanged size returns here, so the check marks survive and the listener hears nothing.
    if (cols == old_cols && rows == rows_) return;
    // Sent while the old size still holds; size_changed follows once all the vectors fit the new
    // one.
    if (listener_) listener_->size_about_to_change(cols, rows);
    // A new size starts without cell check boxes: they were given to cells of the old shape.
    own_checks_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0);
    // With the same column count every index stays valid, so rows are simply added or cut at the
    // end.
    if (cols == old_cols) {
        cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    } else {
        // Another column count moves every later row. Going from 3 columns to 2, the text at
        // column 1 of row 2 moves from index 2 * 3 + 1 = 7 to 2 * 2 + 1 = 5.
        std::vector<std::string> resized(static_cast<size_t>(rows) * static_cast<size_t>(cols));
        const int keep_rows = std::min(rows, rows_);
        const int keep_cols = std::min(cols, old_cols);
        for (int r = 0; r < keep_rows; ++r)
            for (int c = 0; c < keep_cols; ++c)
                resized[static_cast<size_t>(r) * cols + c] = std::move(cells_[static_cast<size_t>(r) * old_cols + c]);
        cells_ = std::move(resized);
        // Columns that remain keep their settings; added ones start with the defaults.
        columns_.resize(static_cast<size_t>(cols));
    }
    rows_ = rows;
    if (listener_) listener_->size_changed();
}

const std::string& GridCells::cell(int col, int row) const {
    // Returned by reference, so the empty text for a cell outside the grid has to outlive the
    // call.
    static const std::string outside;
    if (!contains(col, row)) return outside;
    return cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)];
}

void GridCells::set_cell(int col, int row, std::string text) {
    if (!contains(col, row)) return;
    std::string& target = cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)];
    // Writing the same text again is no change, so a listener that writes back what it was told
    // does not start an endless round.
    if (target == text) return;
    target = std::move(text);
    changed(row, row);
}

void GridCells::copy_row(int from_row, int to_row, int first_col) {
    if (from_row == to_row || !contains(0, from_row) || !contains(0, to_row)) return;
    first_col = std::max(first_col, 0);
    const size_t cols = columns_.size();
    const auto at = [&](int row, size_t col) { return cells_.begin() + static_cast<std::ptrdiff_t>(row * cols + col); };
    std::copy(at(from_row, static_cast<size_t>(first_col)), at(from_row, cols),
              at(to_row, static_cast<size_t>(first_col)));
    // The own check boxes go along with the texts, so the target row looks like its source from
    // first_col on.
    for (size_t c = static_cast<size_t>(first_col); c < cols; ++c)
        own_checks_[static_cast<size_t>(to_row) * cols + c] = own_checks_[static_cast<size_t>(from_row) * cols + c];
    changed(to_row, to_row);
}

void GridCells::clear_row(int row, int first_col) {
    if (!contains(0, row)) return;
    for (int c = std::max(first_col, 0); c < col_count(); ++c) {
        const size_t i = static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(c);
        cells_[i].clear();
        own_checks_[i] = 0;
    }
    changed(row, row);
}

// A row outside the grid still gives one text per column, each empty, because cell() answers for
// it.
std::vector<std::string> GridCells::row_texts(int row, int first_col) const {
    std::vector<std::string> texts;
    for (int c = std::max(first_col, 0); c < col_count(); ++c) texts.push_back(cell(c, row));
    return texts;
}

const GridColumn& GridCells::column(int col) const {
    static const GridColumn outside;
    if (col < 0 || col >= col_count()) return outside;
    return columns_[static_cast<size_t>(col)];
}

// Gives the setters a column they may change, or null for an index outside, which makes them do
// nothing.
GridColumn* GridCells::column_at(int col) {
    if (col < 0 || col >= col_count()) return nullptr;
    return &columns_[static_cast<size_t>(col)];
}

void GridCells::set_editor(int col, GridEditor editor, std::vector<std::string> items) {
    if (GridColumn* c = column_at(col)) {
        c->editor = editor;
        c->items = std::move(items);
        columns_changed();
    }
}

void GridCells::set_items(int col, std::vector<std::string> items) {
    if (GridColumn* c = column_at(col)) c->items = std::move(items);  // read when an editor opens
}

void GridCells::set_max_length(int col, int max_length) {
    if (GridColumn* c = column_at(col)) c->max_length = std::max(max_length, 0);
}

void GridCells::set_hidden(int col, bool hidden) {
    GridColumn* c = column_at(col);
    if (!c || c->hidden == hidden) return;
    c->hidden = hidden;
    columns_changed();
}

void GridCells::set_read_only(int col, bool read_only) {
    GridColumn* c = column_at(col);
    if (!c || c->read_only == read_only) return;
    c->read_only = read_only;
    columns_changed();
}

void GridCells::set_hint(int col, std::string hint) {
    if (GridColumn* c = column_at(col)) c->hint = std::move(hint);
}

int GridCells::visible_col_count() const {
    return static_cast<int>(
        std::count_if(columns_.begin(), columns_.end(), [](const GridColumn& c) { return !c.hidden; }));
}

// Turns a position counted over the visible columns into a real index. With column 1 of four
// hidden, position 2 counts past columns 0 and 2 and yields 3. A position beyond the visible
// columns yields -1.
int GridCells::real_col_index(int shown_col) const {
    if (shown_col < 0) return -1;
    for (int c = 0; c < col_count(); ++c) {
        if (columns_[static_cast<size_t>(c)].hidden) continue;
        if (shown_col-- == 0) return c;
    }
    return -1;
}

// A data cell has a check box when its whole column is of that kind or when the cell was given its
// own.
bool GridCells::has_check_box(int col, int row) const {
    return is_data_row(row) && (column(col).editor == GridEditor::CheckBox || has_own_check_box(col, row));
}

bool GridCells::has_own_check_box(int col, int row) const {
    return is_data_row(row) && contains(col, row) &&
           own_checks_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)] != 0;
}

void GridCells::set_own_check_box(int col, int row, bool has) {
    if (!is_data_row(row) || !contains(col, row)) return;
    char& mark = own_checks_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)];
    if ((mark != 0) == has) return;
    mark = has ? 1 : 0;
    changed(row, row);
}

bool GridCells::check_state(int col, int row) const { return reads_as_set(col, cell(col, row)); }

// A column with its own reading decides for itself; otherwise only the exact text Check_Set_Text
// counts as set.
bool GridCells::reads_as_set(int col, std::string_view text) const {
    const Check_Reading reading = column(col).check_reading;
    return reading ? reading(text) : text == Check_Set_Text;
}

void GridCells::set_check_reading(int col, Check_Reading reading) {
    if (GridColumn* c = column_at(col)) {
        c->check_reading = reading;
        // The texts stay the same but may now read as another state, so the column must be shown
        // anew.
        columns_changed();
    }
}

void GridCells::set_check_state(int col, int row, bool set) {
    // The state is stored only as text, so set_cell does the range check and stays silent when
    // nothing changes.
    set_cell(col, row, set ? Check_Set_Text : Check_Cleared_Text);
}

// Within a batch the rows merge into one span, with -1 for none yet. Changes to rows 7 and 3 are
// reported as 3 to 7, which includes rows between them that did not change.
void GridCells::changed(int first_row, int last_row) {
    if (batch_depth_ > 0) {
        pending_first_ = pending_first_ < 0 ? first_row : std::min(pending_first_, first_row);
        pending_last_ = std::max(pending_last_, last_row);
        return;
    }
    if (listener_) listener_->cells_changed(first_row, last_row);
}

void GridCells::columns_changed() {
    if (batch_depth_ > 0) {
        pending_columns_ = true;
        return;
    }
    if (listener_) listener_->columns_changed();
}

}  // namespace platform
