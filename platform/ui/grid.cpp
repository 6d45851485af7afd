/*
 * Shows a GridCells table in a QTableView and turns the view's clicks, keys and edits into the
 * grid's own signals. The model reads the cells for the view, and user edits come back through the
 * model's cell_edited and the delegate's item_chosen. The cells count the header as row 0, so a
 * row crossing between grid and view goes through to_grid_row or to_view_row. Hidden flags live in
 * the cells and set widths in col_widths_; both are applied to the view again after a model reset.
 */
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "platform/ui/grid_model.h"

namespace platform {

namespace {
constexpr int Default_Row_Height = 21;
constexpr int Default_Header_Height = 22;
}  // namespace

Grid::Grid(QWidget* parent) : Grid(0, 0, parent) {}

Grid::Grid(int col_count, int row_count, QWidget* parent) : QWidget(parent), cells_(col_count, row_count) {
    model_ = new GridModel(cells_, this);
    delegate_ = new GridDelegate(cells_, this);
    view_ = new QTableView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // Column 0 shows the row numbers; the view's own row header would repeat
    // them. Hidden before the model comes, it never measures its 2,000 labels.
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    set_row_height(Default_Row_Height);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setWordWrap(false);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    QHeaderView* header = view_->horizontalHeader();
    header->setHighlightSections(false);
    header->setFixedHeight(Default_Header_Height);
    // A header click is a click on a header cell, not a column selection.
    QObject::disconnect(header, SIGNAL(sectionPressed(int)), nullptr, nullptr);
    // sectionEntered would extend the column selection while the mouse is dragged along the
    // header. The null receiver drops every slot on the signal, so a connection of our own to it
    // would have to come later.
    QObject::disconnect(header, SIGNAL(sectionEntered(int)), nullptr, nullptr);
    view_->installEventFilter(this);

    connect(view_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { on_clicked(index.row(), index.column()); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cell_double_clicked(GridModel::to_grid_row(index.row()), index.column());
    });
    connect(header, &QHeaderView::sectionClicked, this, [this](int col) { emit cell_clicked(0, col); });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int col) { emit cell_double_clicked(0, col); });
    connect(model_, &GridModel::cell_edited, this, &Grid::cell_edited);
    connect(model_, &GridModel::column_descriptions_changed, this, &Grid::apply_columns);
    // A reset makes the view's header forget its sections. This connection is made after setModel,
    // so the view handles the reset first and the widths put back here last; -1 marks a column
    // whose width was not set.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        for (size_t c = 0; c < col_widths_.size(); ++c)
            if (col_widths_[c] >= 0) view_->setColumnWidth(static_cast<int>(c), col_widths_[c]);
        apply_columns();
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, &Grid::apply_columns);
    connect(delegate_, &GridDelegate::item_chosen, this, &Grid::combo_changed);
    apply_columns();
}

Grid::~Grid() {
    // The view and the model use the cells, which go before the QObject children would.
    delete view_;
    // The model's destructor still calls set_listener on cells_, so it cannot be left to QObject's
    // child cleanup, which runs after the members are gone.
    delete model_;
}

void Grid::set_col_width(int col, int width) {
    if (col < 0 || col >= col_count()) return;
    // Columns skipped over get -1: a first call for column 2 with width 80 leaves {-1, -1, 80},
    // and a later reset restores column 2 alone.
    if (static_cast<size_t>(col) >= col_widths_.size()) col_widths_.resize(static_cast<size_t>(col) + 1, -1);
    col_widths_[static_cast<size_t>(col)] = width;
    view_->setColumnWidth(col, width);
}

int Grid::col_width(int col) const { return view_->columnWidth(col); }

void Grid::set_col_color(int col, const QColor& color) {
    GridColumnLook look = model_->look(col);
    look.background = color;
    model_->set_look(col, look);
}

void Grid::set_col_alignment(int col, Qt::Alignment alignment) {
    GridColumnLook look = model_->look(col);
    look.alignment = alignment;
    model_->set_look(col, look);
}

void Grid::set_row_height(int height) {
    QHeaderView* rows = view_->verticalHeader();
    // The minimum is lowered when the height is below it and otherwise kept: with a minimum of 30,
    // a height of 21 makes it 21 and a height of 40 leaves 30.
    rows->setMinimumSectionSize(std::min(height, rows->minimumSectionSize()));
    rows->setDefaultSectionSize(height);
}

void Grid::set_header_height(int height) { view_->horizontalHeader()->setFixedHeight(height); }

int Grid::current_row() const {
    const QModelIndex index = view_->currentIndex();
    if (index.isValid()) return GridModel::to_grid_row(index.row());
    return cells_.is_data_row(1) ? 1 : 0;
}

int Grid::current_col() const {
    const QModelIndex index = view_->currentIndex();
    if (index.isValid()) return index.column();
    return col_count() > 1 ? 1 : 0;
}

void Grid::set_current_cell(int col, int row) {
    // The header row and cells outside the grid are ignored, and the current cell stays as it was.
    if (!cells_.is_data_row(row) || !cells_.contains(col, row)) return;
    view_->setCurrentIndex(model_->index(GridModel::to_view_row(row), col));
}

void Grid::select_row(int row) {
    if (!cells_.is_data_row(row) || col_count() == 0) return;
    const int view_row = GridModel::to_view_row(row);
    // Keeps the current column but moves off the row numbers where it can: with 5 columns the
    // range is 1 to 4, so 0 becomes 1; with a single column it is 0 to 0.
    const int col = std::clamp(current_col(), std::min(1, col_count() - 1), col_count() - 1);
    const QModelIndex current = model_->index(view_row, col);
    QItemSelectionModel* selection = view_->selectionModel();
    // NoUpdate moves the current cell without touching the selection, which the next call replaces
    // with the whole row.
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(model_->index(view_row, 0), model_->index(view_row, col_count() - 1)),
                      QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(current);
}

std::vector<int> Grid::selected_rows() const {
    // The set merges cells of the same row and sorts: selected cells in view rows 4, 4 and 1 give
    // {2, 5}.
    std::set<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        rows.insert(GridModel::to_grid_row(index.row()));
    return {rows.begin(), rows.end()};
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit key_pressed(key->key(), key->text());
    }
    // Focused without a current cell, the view would pick the row number of
    // row 1; the first data cell is where typing belongs.
    if (watched == view_ && event->type() == QEvent::FocusIn && !view_->currentIndex().isValid() &&
        cells_.is_data_row(1) && col_count() > 1)
        view_->selectionModel()->setCurrentIndex(model_->index(0, 1), QItemSelectionModel::NoUpdate);
    // The key is reported but not consumed, so the view still handles it after the signal's
    // handlers have run.
    return QWidget::eventFilter(watched, event);
}

void Grid::apply_columns() {
    // Sets every column from the cells' flags, shown ones too, so repeated calls do no harm and a
    // column shown again reappears.
    for (int c = 0; c < col_count(); ++c) view_->setColumnHidden(c, cells_.is_hidden(c));
    view_->viewport()->update();
}

void Grid::on_clicked(int view_row, int col) {
    const int row = GridModel::to_grid_row(view_row);
    // The row is selected before the signal goes out, so a handler that asks for current_row or
    // selected_rows gets the clicked row.
    if (model_->is_fixed_col(col)) select_row(row);
    emit cell_clicked(row, col);
}

}  // namespace platform
