#pragma once

#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/grid_cells.h"

class QTableView;

namespace platform {

class GridDelegate;
class GridModel;

// The table grid of every table window: plain text cells (GridCells) shown
// through a Qt model/view table, with per-column headers, hints and editors
// (free text, drop-down list, editable drop-down, "Y"/"N" check box), hidden
// and read-only columns, row selection and cell events.
//
// Numbering is that of GridCells: row 0 is the header row, data rows are 1 to
// row_count() - 1; column 0 is the fixed row-number column (grey, not
// editable; a click on it selects its row), columns go by real number and
// col_count() counts hidden ones too. Cells are addressed column first,
// cell(col, row); the events give the row first, as the table windows'
// handlers take them.
//
// The row operations (app/grid_rows.h) work on cells(); the grid shows their
// result at once.
class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    Grid(int col_count, int row_count, QWidget* parent = nullptr);
    ~Grid() override;

    GridCells& cells() { return cells_; }
    const GridCells& cells() const { return cells_; }
    QTableView* view() const { return view_; }

    // Size, header row and row-number column included.
    int row_count() const { return cells_.row_count(); }
    int col_count() const { return cells_.col_count(); }
    void set_row_count(int rows) { cells_.set_row_count(rows); }
    void set_col_count(int cols) { cells_.set_col_count(cols); }

    const std::string& cell(int col, int row) const { return cells_.cell(col, row); }
    void set_cell(int col, int row, std::string text) { cells_.set_cell(col, row, std::move(text)); }
    void set_header(int col, std::string text) { cells_.set_header(col, std::move(text)); }

    // Columns. A hidden column keeps its number and cells.
    void set_editor(int col, GridEditor editor, std::vector<std::string> items = {}) {
        cells_.set_editor(col, editor, std::move(items));
    }
    void set_items(int col, std::vector<std::string> items) { cells_.set_items(col, std::move(items)); }
    void set_max_length(int col, int max_length) { cells_.set_max_length(col, max_length); }
    void hide_column(int col) { cells_.set_hidden(col, true); }
    void show_column(int col) { cells_.set_hidden(col, false); }
    bool is_column_hidden(int col) const { return cells_.is_hidden(col); }
    void set_read_only(int col, bool read_only) { cells_.set_read_only(col, read_only); }
    bool is_read_only(int col) const { return cells_.is_read_only(col); }
    void set_hint(int col, std::string hint) { cells_.set_hint(col, std::move(hint)); }
    void set_col_width(int col, int width);
    int col_width(int col) const;
    void set_col_color(int col, const QColor& color);
    void set_col_alignment(int col, Qt::Alignment alignment);

    // Heights of the data rows (all alike) and of the header row.
    void set_row_height(int height);
    void set_header_height(int height);

    // The current cell; before the user or the window chose one, the first
    // data cell (column 1, row 1).
    int current_row() const;
    int current_col() const;
    void set_current_cell(int col, int row);
    // Selects the whole data row and makes it current; other rows are deselected.
    void select_row(int row);
    // Data rows with a selected cell, in order.
    std::vector<int> selected_rows() const;

signals:
    // Clicks on a cell; row 0 for the header row.
    void cell_clicked(int row, int col);
    void cell_double_clicked(int row, int col);
    // A key pressed while the grid (not an open cell editor) has the focus.
    void key_pressed(int key, const QString& text);
    // The user picked a drop-down item; the cell holds it already.
    void combo_changed(int col, const QString& text, int item_index, int row);
    // The user changed a cell (typed, picked, toggled); not sent for changes made by code.
    void cell_edited(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply_columns();
    void on_clicked(int view_row, int col);

    GridCells cells_;
    GridModel* model_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    QTableView* view_ = nullptr;
    std::vector<int> col_widths_;  // set widths, put back after the model was reset
};

}  // namespace platform
