#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <vector>

#include "platform/grid_cells.h"

namespace platform {

// How a column looks; what it holds and how it is edited lives in GridColumn.
struct GridColumnLook {
    QColor background;  // invalid: the view's own
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A Qt table model over GridCells. The cells' header row 0 is the horizontal
// header, so view row i shows data row i + 1; columns are the real columns.
// Check-box cells report their "Y"/"N" text as a check state; the delegate
// below draws and toggles them.
class GridModel final : public QAbstractTableModel, public GridCells::Listener {
    Q_OBJECT
public:
    GridModel(GridCells& cells, QObject* parent);
    ~GridModel() override;

    static int to_view_row(int row) { return row - 1; }
    static int to_grid_row(int view_row) { return view_row + 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const GridCells& cells() const { return cells_; }
    // Column 0, the row numbers: grey, never edited or selected.
    static bool is_fixed_col(int col) { return col == 0; }
    void set_look(int col, const GridColumnLook& look);
    const GridColumnLook& look(int col) const;

    // Changes are told to the views once per pass of the event loop, so a
    // window that fills 2,000 rows cell by cell pays for one repaint.
    void cells_changed(int first_row, int last_row) override;
    void size_about_to_change(int cols, int rows) override;
    void size_changed() override;
    void columns_changed() override;

signals:
    // The user changed a cell (typed, chose an item, toggled a check box).
    void cell_edited(int row, int col);
    void column_descriptions_changed();

private:
    void tell_views();

    GridCells& cells_;
    int dirty_first_ = -1;  // rows changed since the views were last told
    int dirty_last_ = -1;
    enum class Resize { None, Rows_Added, Rows_Removed, Cols_Added, Cols_Removed, Reset };
    Resize resizing_ = Resize::None;
    std::vector<GridColumnLook> looks_;
};

// The editors of the grid: a line edit, a fixed or editable drop-down, or a
// check box drawn centred in the cell and toggled by a click or the space bar.
class GridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const GridCells& cells, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // The user picked an item of a drop-down (after the cell took it).
    void item_chosen(int col, const QString& text, int item_index, int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const GridColumn& column_of(const QModelIndex& index) const { return cells_.column(index.column()); }
    bool is_check_cell(const QModelIndex& index) const;

    const GridCells& cells_;
};

}  // namespace platform
