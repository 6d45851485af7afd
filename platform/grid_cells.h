#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the user edits the cells of a column.
enum class GridEditor {
    Text,              // free text
    DropDownList,      // one of the column's items
    EditableDropDown,  // an item or any typed text
    CheckBox,          // the cell text is "Y" (set) or "N" (cleared)
};

inline constexpr const char* Check_Set_Text = "Y";
inline constexpr const char* Check_Cleared_Text = "N";

// Which texts of a check-box cell count as ticked. A table whose files are
// read by other code (the device image) gives its columns that code's rule, so
// the box shows what the converter gets.
using Check_Reading = bool (*)(std::string_view text);

// What a column is, apart from its cells.
struct GridColumn {
    GridEditor editor = GridEditor::Text;
    std::vector<std::string> items;  // choices of a drop-down
    int max_length = 0;              // free text: at most this many characters, 0 for no limit
    bool hidden = false;             // a hidden column keeps its number and its cells
    bool read_only = false;
    std::string hint;                       // shown over the column's header cell
    Check_Reading check_reading = nullptr;  // null: ticked when the text is exactly "Y"
};

// The cells of one table grid as plain texts, without any widget.
//
// Numbering is the table windows' own, so code written against a table's
// description reads the same here: row 0 is the header row (its cells are the
// column headers), data rows are 1 to row_count() - 1; column 0 is the fixed
// row-number column and columns 1 to col_count() - 1 are the data columns.
// Columns always go by their real number: hiding a column changes neither its
// number nor its cells, and col_count() counts hidden columns too.
//
// Cells are addressed column first, cell(col, row), as the table descriptions
// do. Reading outside the grid gives an empty text; writing outside it is
// ignored.
class GridCells {
public:
    // Told about every change, so a view can repaint what changed.
    class Listener {
    public:
        virtual ~Listener() = default;
        // Cells of rows first_row to last_row changed (row 0 is the header).
        virtual void cells_changed(int first_row, int last_row) = 0;
        // The row or column count is about to become cols x rows, and then
        // has changed. Size changes are told at once, also inside a batch.
        virtual void size_about_to_change(int cols, int rows) = 0;
        virtual void size_changed() = 0;
        // A column's description (editor, hidden, read-only) changed.
        virtual void columns_changed() = 0;
    };

    // Collects the notices of many changes into one, for the life of the batch.
    class Batch {
    public:
        explicit Batch(GridCells& cells);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GridCells& cells_;
    };

    GridCells() = default;
    GridCells(int col_count, int row_count);
    GridCells(const GridCells&) = delete;
    GridCells& operator=(const GridCells&) = delete;

    void set_listener(Listener* listener) { listener_ = listener; }

    // Counts include the header row and the row-number column. Cells that a
    // new size adds are empty; cells that it cuts off are gone.
    int row_count() const { return rows_; }
    int col_count() const { return static_cast<int>(columns_.size()); }
    void set_row_count(int rows);
    void set_col_count(int cols);
    void set_size(int cols, int rows);
    int last_row() const { return rows_ - 1; }
    int last_col() const { return col_count() - 1; }
    bool is_data_row(int row) const { return row >= 1 && row < rows_; }
    bool contains(int col, int row) const { return col >= 0 && col < col_count() && row >= 0 && row < rows_; }

    const std::string& cell(int col, int row) const;
    void set_cell(int col, int row, std::string text);
    const std::string& header(int col) const { return cell(col, 0); }
    void set_header(int col, std::string text) { set_cell(col, 0, std::move(text)); }

    // Whole rows, from column first_col to the last real column.
    void copy_row(int from_row, int to_row, int first_col);
    void clear_row(int row, int first_col);
    std::vector<std::string> row_texts(int row, int first_col) const;

    // Columns.
    const GridColumn& column(int col) const;
    void set_editor(int col, GridEditor editor, std::vector<std::string> items = {});
    void set_items(int col, std::vector<std::string> items);
    void set_max_length(int col, int max_length);
    void set_hidden(int col, bool hidden);
    void set_read_only(int col, bool read_only);
    void set_hint(int col, std::string hint);
    bool is_hidden(int col) const { return column(col).hidden; }
    bool is_read_only(int col) const { return column(col).read_only; }
    int visible_col_count() const;
    int hidden_col_count() const { return col_count() - visible_col_count(); }
    // The real column shown at position shown_col among the visible columns, -1 when none.
    int real_col_index(int shown_col) const;

    // Check boxes: a data cell has one when its column's editor is a check box
    // or when the cell was given one of its own (a check box pasted over a text
    // cell); it is set when its column's reading takes the cell text as ticked
    // (without one: the text is exactly "Y"). Setting a state writes "Y" or "N"
    // into the cell (also into a cell without a check box).
    bool has_check_box(int col, int row) const;
    bool check_state(int col, int row) const;
    bool reads_as_set(int col, std::string_view text) const;
    void set_check_reading(int col, Check_Reading reading);
    void set_check_state(int col, int row, bool set);
    // A check box of the cell's own, whatever its column's editor. It moves with
    // the cell when rows are copied, goes when its row is cleared or the grid
    // resized, and stays while other code writes the cell's text.
    bool has_own_check_box(int col, int row) const;
    void set_own_check_box(int col, int row, bool has);

private:
    void changed(int first_row, int last_row);
    void columns_changed();
    GridColumn* column_at(int col);

    int rows_ = 0;
    std::vector<GridColumn> columns_;
    std::vector<std::string> cells_;  // row after row, col_count() cells each
    std::vector<char> own_checks_;    // as cells_: 1 where a cell has a check box of its own
    Listener* listener_ = nullptr;

    int batch_depth_ = 0;
    int pending_first_ = -1;
    int pending_last_ = -1;
    bool pending_columns_ = false;
};

}  // namespace platform
