/*
 * Connects GridCells to Qt's model/view classes: GridModel answers the view's questions from the
 * cells, and GridDelegate supplies editors and draws and toggles check boxes. An edit runs from
 * the delegate through setData, which checks the text, stores it and then emits cell_edited. In
 * the other direction the cells call the model as their listener: text changes are gathered and
 * told later by tell_views, while size changes are told at once, in a pair of calls around the
 * resize. Both classes hold references to the same cells, which must outlive them.
 */
#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/desktop.h"
#include "platform/typed_text.h"
#include "platform/ui/loaded_text.h"

namespace platform {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QStringList items_of(const GridColumn& column) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(column.items.size()));
    for (const auto& item : column.items) items.append(q(item));
    return items;
}

}  // namespace

// ---- GridModel

GridModel::GridModel(GridCells& cells, QObject* parent) : QAbstractTableModel(parent), cells_(cells) {
    cells_.set_listener(this);
}

// Unhooks the model so that the cells keep no pointer to a destroyed listener; the cells must
// still exist at this point.
GridModel::~GridModel() { cells_.set_listener(nullptr); }

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, as the table is flat. The header row is not counted, and the
    // maximum turns an empty grid's -1 into 0.
    return parent.isValid() ? 0 : std::max(cells_.row_count() - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells_.col_count(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = to_grid_row(index.row());
    const bool check = cells_.has_check_box(col, row);
    switch (role) {
        case Qt::DisplayRole:
            if (check) return {};  // the delegate draws the box
            return q(cells_.cell(col, row));
        // Unlike the display role, this gives the stored text for check cells too.
        case Qt::EditRole: return q(cells_.cell(col, row));
        case Qt::CheckStateRole:
            if (!check) return {};
            return cells_.check_state(col, row) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (check) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            return QVariant::fromValue(look(col).alignment);
        case Qt::BackgroundRole:
            // The row-number column takes the palette's button colour before any look is
            // consulted, so a background set for column 0 has no effect.
            if (is_fixed_col(col)) return QApplication::palette().button();
            if (look(col).background.isValid()) return look(col).background;
            return {};
        default: return {};
    }
}

// Stores a user's edit and returns true if the cell holds the wanted text afterwards, false if the
// cell may not be edited or the text was refused. It emits no dataChanged itself; the views learn
// of changed rows through cells_changed and tell_views.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int col = index.column();
    const int row = to_grid_row(index.row());
    const Qt::ItemFlags f = flags(index);
    const bool as_text = role == Qt::EditRole && (f & Qt::ItemIsEditable);
    // flags gives a cell either the editable or the checkable bit, so at most one of as_text and
    // as_check is true. A check cell accepts text as well, through the edit role.
    const bool as_check = (role == Qt::EditRole || role == Qt::CheckStateRole) && (f & Qt::ItemIsUserCheckable);
    if (!as_text && !as_check) return false;
    // Text put into a check cell is first read as set or cleared and then stored as one of the two
    // standard texts, so other spellings do not reach the cell.
    const bool set = role == Qt::CheckStateRole ? value.value<Qt::CheckState>() == Qt::Checked
                                                : cells_.reads_as_set(col, value.toString().toStdString());
    std::string text = as_text ? value.toString().toStdString() : std::string(set ? Check_Set_Text : Check_Cleared_Text);
    // An editor closed without a change ends here, so no cell_edited is sent for it.
    if (cells_.cell(col, row) == text) return true;
    // Every table is saved as XML: a typed character that XML cannot hold is
    // refused here, where all typed cells pass, and the cell keeps its text.
    // The message waits until the editor has closed.
    if (auto refused = Typed_Text_Error("\"" + cells_.header(col) + "\" in row " + std::to_string(row), text)) {
        // The message is captured by value because the call runs after this function has returned.
        QMetaObject::invokeMethod(
            qApp, [message = *refused] { desktop().show_error(message); }, Qt::QueuedConnection);
        return false;
    }
    cells_.set_cell(col, row, std::move(text));
    // Sent after the cell was written, so handlers read the new text.
    emit cell_edited(row, col);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return {};  // column 0 holds the row numbers
    switch (role) {
        case Qt::DisplayRole: return q(cells_.header(section));
        case Qt::ToolTipRole: {
            const std::string& hint = cells_.column(section).hint;
            return hint.empty() ? QVariant() : QVariant(q(hint));
        }
        default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int col = index.column();
    // Enabled alone lets the row numbers be clicked, which selects the row in Grid, but not
    // selected or edited themselves.
    if (is_fixed_col(col)) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (cells_.is_read_only(col)) return f;
    // A check cell is not editable, so the view's edit triggers open no editor on it. The choice
    // is made per cell, since has_check_box also depends on the row.
    return f | (cells_.has_check_box(col, to_grid_row(index.row())) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

void GridModel::set_look(int col, const GridColumnLook& look) {
    if (col < 0) return;
    // Columns skipped over get a default look, the same as look() gives for columns past the end.
    if (static_cast<size_t>(col) >= looks_.size()) looks_.resize(static_cast<size_t>(col) + 1);
    looks_[static_cast<size_t>(col)] = look;
    if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

// The reference may point into looks_ and goes stale when set_look grows it, so copy the look
// before changing it, as Grid's setters do.
const GridColumnLook& GridModel::look(int col) const {
    static const GridColumnLook plain;
    if (col < 0 || static_cast<size_t>(col) >= looks_.size()) return plain;
    return looks_[static_cast<size_t>(col)];
}

// Widens the pending range and queues tell_views if none is waiting. Rows 5 to 5 followed by 2 to
// 3 become one call for 2 to 5. Here told means that nothing is pending, which dirty_first_ shows
// by being negative.
void GridModel::cells_changed(int first_row, int last_row) {
    const bool told = dirty_first_ < 0;
    dirty_first_ = told ? first_row : std::min(dirty_first_, first_row);
    dirty_last_ = std::max(dirty_last_, last_row);
    if (told) QMetaObject::invokeMethod(this, &GridModel::tell_views, Qt::QueuedConnection);
}

void GridModel::tell_views() {
    // The range is cleared before any signal goes out, so a change made by a slot starts a new
    // batch and queues its own call.
    const int first_row = std::exchange(dirty_first_, -1);
    const int last_row = std::exchange(dirty_last_, -1);
    const int cols = columnCount();
    if (first_row < 0 || cols == 0) return;
    if (first_row == 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    const int first = to_view_row(std::max(first_row, 1));
    // The grid may have shrunk since the change was noted, so the end is cut to the rows that
    // exist. With 3 data rows, a range of 0 to 4 reports the header and view rows 0 to 2. A range
    // of 0 to 0 gives a last of -1 and reports the header alone.
    const int last = std::min(to_view_row(last_row), rowCount() - 1);
    if (first <= last) emit dataChanged(index(first, 0), index(last, cols - 1));
}

// Must be called before the cells are resized, because the old size is read from them. The rows
// argument includes the header: going from 4 to 6 rows with the same columns announces view rows 3
// to 4 as inserted, and going back announces the same two as removed.
void GridModel::size_about_to_change(int cols, int rows) {
    // Rows or columns added or removed at the end keep the views' column
    // widths and hidden columns; only a change of both resets them.
    const int old_rows = rowCount();
    const int old_cols = columnCount();
    const int new_rows = std::max(rows - 1, 0);
    if (cols == old_cols && new_rows > old_rows) {
        resizing_ = Resize::Rows_Added;
        beginInsertRows({}, old_rows, new_rows - 1);
    } else if (cols == old_cols && new_rows < old_rows) {
        resizing_ = Resize::Rows_Removed;
        beginRemoveRows({}, new_rows, old_rows - 1);
    } else if (new_rows == old_rows && cols > old_cols) {
        resizing_ = Resize::Cols_Added;
        beginInsertColumns({}, old_cols, cols - 1);
    } else if (new_rows == old_rows && cols < old_cols) {
        resizing_ = Resize::Cols_Removed;
        beginRemoveColumns({}, cols, old_cols - 1);
    } else {
        // Also reached when neither count differs, such as going from 0 rows to just the header
        // row.
        resizing_ = Resize::Reset;
        beginResetModel();
    }
}

// Closes the change that size_about_to_change opened, once the cells have their new size. Qt needs
// the matching end call, so the kind is remembered in resizing_; without an open change nothing
// happens.
void GridModel::size_changed() {
    switch (std::exchange(resizing_, Resize::None)) {
        case Resize::Rows_Added: endInsertRows(); break;
        case Resize::Rows_Removed: endRemoveRows(); break;
        case Resize::Cols_Added: endInsertColumns(); break;
        case Resize::Cols_Removed: endRemoveColumns(); break;
        case Resize::Reset: endResetModel(); break;
        case Resize::None: break;
    }
}

// Listeners hear of the new descriptions first, so Grid has updated its hidden columns before the
// cells are reported as changed. An empty table has no valid corner indexes to report.
void GridModel::columns_changed() {
    emit column_descriptions_changed();
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- GridDelegate

GridDelegate::GridDelegate(const GridCells& cells, QObject* parent) : QStyledItemDelegate(parent), cells_(cells) {}

bool GridDelegate::is_check_cell(const QModelIndex& index) const {
    return index.isValid() && cells_.has_check_box(index.column(), GridModel::to_grid_row(index.row()));
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (is_check_cell(index)) return nullptr;  // toggled in place, also a text column's cell with its own box
    const GridColumn& column = column_of(index);
    switch (column.editor) {
        case GridEditor::CheckBox: return nullptr;
        case GridEditor::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            // A max_length of 0 leaves the line edit's default limit in place.
            if (column.max_length > 0) edit->setMaxLength(column.max_length);
            return edit;
        }
        case GridEditor::DropDownList:
        case GridEditor::EditableDropDown: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(column.editor == GridEditor::EditableDropDown);
            // Text typed into an editable drop-down goes to the cell without being added to the
            // list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(items_of(column));
            const int col = index.column();
            const int row = GridModel::to_grid_row(index.row());
            // createEditor is const, but emitting the delegate's signals needs a non-const object.
            auto* self = const_cast<GridDelegate*>(this);
            connect(combo, &QComboBox::activated, self, [self, combo, col, row](int item) {
                // commitData makes the view call setModelData at once, so the pick is passed to
                // the model before item_chosen goes out. activated comes from user picks, not from
                // the index set in setEditorData.
                emit self->commitData(combo);
                emit self->item_chosen(col, combo->itemText(item), item, row);
            });
            return combo;
        }
    }
    return nullptr;
}

// Fills the editor from the stored text. A line edit may receive more than its maximum length,
// hence Set_Loaded_Text. In a fixed list, a text that matches no item gives index -1 and shows
// nothing, a state setModelData relies on to leave the cell alone.
void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        Set_Loaded_Text(edit, text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable())
            combo->setCurrentText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A fixed list that shows none of its items (the cell holds another
        // text) leaves the cell alone unless the user picks an item.
        if (!combo->isEditable() && combo->currentIndex() < 0) return;
        model->setData(index, combo->currentText(), Qt::EditRole);
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!is_check_cell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The model reports a check state, so the style would draw its own box beside the text
    // position. With box and text removed, this call draws just the background, selection and
    // focus.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    QStyleOptionButton box;
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, opt.widget);
    // Centres an indicator of the style's own size: 16 by 16 in a cell of 80 by 20 lands 32 from
    // the left and 2 from the top.
    box.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, indicator.size(), opt.rect);
    box.state = (opt.state & QStyle::State_Enabled) | (index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked
                                                           ? QStyle::State_On
                                                           : QStyle::State_Off);
    // A read-only box is greyed but still shows whether it is set.
    if (!(index.flags() & Qt::ItemIsUserCheckable)) box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
}

// Toggles a check cell in place; true tells the view that the event was used up. A double click
// arrives as release, double click, release: both releases toggle, so the cell ends as it began.
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    if (!is_check_cell(index)) return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The whole cell counts as the target, not just the drawn box.
            if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Taken here, so a double click counts as two clicks and opens no editor.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
            break;
        }
        default: return false;
    }
    const bool set = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // Goes through setData like typed text, so a toggle sends cell_edited too.
    return model->setData(index, set ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace platform
