/*
 * Drives the grid widget through its Qt view with mouse and key events, through its model and
 * through the delegate's editors, then compares the result with the cell texts. Grid calls name
 * the column first and count the header as row 0, whereas the model has data rows only and names
 * the row first. The fixture builds and shows one grid for each test, and its helpers convert
 * between the two ways of counting. Some notices reach the view through the event loop, so tests
 * that count them process events first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "app/grid_rows.h"
#include "platform/ui/grid.h"
#include "support/fake_desktop.h"

using platform::Grid;
using platform::GridEditor;

namespace {

// 0 N | 1 Enable (check) | 2 Name (text, 5 characters) | 3 Type (list) | 4 Factor (editable list) | 5 Hidden | 6 Note
class GridGui : public ::testing::Test {
protected:
    // Seven columns and six rows, the header included, leave data rows 1 to 5.
    GridGui() : grid(7, 6) {
        grid.set_editor(1, GridEditor::CheckBox);
        grid.set_max_length(2, 5);
        grid.set_editor(3, GridEditor::DropDownList, {"Int", "Float", "Digital (Bit)"});
        grid.set_editor(4, GridEditor::EditableDropDown, {"None"});
        for (int r = 1; r < grid.row_count(); ++r) grid.set_cell(0, r, std::to_string(r));
        grid.resize(700, 300);
        // The clicks take their positions from the view's layout, so the grid is given a size and
        // shown first.
        grid.show();
    }

    // Grid row 1 is model row 0, as the header is not part of the model's rows.
    QModelIndex index(int col, int row) const { return grid.view()->model()->index(row - 1, col); }
    QPoint centre(int col, int row) const { return grid.view()->visualRect(index(col, row)).center(); }

    void click(int col, int row) { click_at(grid.view()->viewport(), centre(col, row)); }
    void click_header(int col) {
        QHeaderView* header = grid.view()->horizontalHeader();
        click_at(header->viewport(), QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    }
    static void click_at(QWidget* viewport, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // A click needs both halves, and they go to the viewport because that is the widget an
        // item view takes its mouse events from.
        QApplication::sendEvent(viewport, &press);
        QApplication::sendEvent(viewport, &release);
    }
    void key(int key_code) {
        // Space carries its text as a real key press would; other keys are sent without one.
        QKeyEvent press(QEvent::KeyPress, key_code, Qt::NoModifier, key_code == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(grid.view(), &press);
    }

    // Opens the column's editor on a cell, lets `edit` work on it and commits it.
    template <class Editor, class Edit>
    void edit_cell(int col, int row, Edit edit) {
        // These are the steps a view takes for an edit, made by hand: create the editor, fill it
        // from the model, change it, write it back. No focus or event loop is needed.
        QAbstractItemDelegate* delegate = grid.view()->itemDelegate();
        QStyleOptionViewItem option;
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.view()->viewport(), option, index(col, row)));
        auto* typed = qobject_cast<Editor*>(editor.get());
        // A missing editor or one of another type gives null here, which ends the helper but not
        // the test that called it.
        ASSERT_NE(typed, nullptr);
        delegate->setEditorData(typed, index(col, row));
        edit(*typed);
        delegate->setModelData(typed, grid.view()->model(), index(col, row));
    }

    Grid grid;
};

TEST_F(GridGui, CheckBoxesWriteYAndNAndLeaveUntouchedCellsEmpty) {
    EXPECT_EQ(grid.cell(1, 2), "");
    click(1, 2);
    EXPECT_EQ(grid.cell(1, 2), "Y");
    // The second click writes "N"; the cell does not go back to empty.
    click(1, 2);
    EXPECT_EQ(grid.cell(1, 2), "N");
    grid.set_current_cell(1, 3);
    key(Qt::Key_Space);
    EXPECT_EQ(grid.cell(1, 3), "Y");
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.view()->model()->data(index(1, 3), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
}

TEST_F(GridGui, ACheckBoxPastedOntoATextColumnShowsAndTogglesAsACheckBox) {
    platform::GridCells source(7, 2);
    source.set_editor(6, GridEditor::CheckBox);  // Note is text in the grid shown
    source.set_check_state(6, 1, true);
    // The copy names no target and the paste no source: the row is kept between the two calls
    // outside both grids, so the copy has to come first.
    Grid_Copy_Row_Check(source, 1);
    Grid_Paste_Row_Check(grid.cells(), 2, true);

    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->data(index(6, 2), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model->data(index(6, 2), Qt::DisplayRole).toString(), "");  // a box, not the text "Y"
    EXPECT_TRUE(model->flags(index(6, 2)) & Qt::ItemIsUserCheckable);
    QStyleOptionViewItem option;
    // A check box is toggled in place, so the delegate must offer no text editor for it.
    EXPECT_EQ(grid.view()->itemDelegate()->createEditor(grid.view()->viewport(), option, index(6, 2)), nullptr);
    click(6, 2);
    EXPECT_EQ(grid.cell(6, 2), "N");
    EXPECT_FALSE(model->data(index(6, 3), Qt::CheckStateRole).isValid());  // the rest of the column is text
}

TEST_F(GridGui, EditorsWriteTheCellText) {
    edit_cell<QLineEdit>(2, 1, [](QLineEdit& e) {
        EXPECT_EQ(e.maxLength(), 5);
        e.setText("Alpha");
    });
    EXPECT_EQ(grid.cell(2, 1), "Alpha");

    edit_cell<QComboBox>(3, 1, [](QComboBox& c) {
        EXPECT_FALSE(c.isEditable());
        c.setCurrentIndex(1);
    });
    EXPECT_EQ(grid.cell(3, 1), "Float");

    grid.set_cell(3, 2, "Legacy");  // a text outside the list stays unless an item is picked
    // Nothing in the list matches, so no item is selected, and committing the editor in that state
    // must not overwrite the text.
    edit_cell<QComboBox>(3, 2, [](QComboBox& c) { EXPECT_EQ(c.currentIndex(), -1); });
    EXPECT_EQ(grid.cell(3, 2), "Legacy");

    edit_cell<QComboBox>(4, 1, [](QComboBox& c) {
        EXPECT_TRUE(c.isEditable());
        c.setCurrentText("2.5");
    });
    EXPECT_EQ(grid.cell(4, 1), "2.5");

    // A typed character that XML cannot hold is refused, naming the column and row.
    {
        // The fake desktop collects error messages for the test to read.
        Fake_Desktop desktop;
        grid.set_header(2, "Name");
        edit_cell<QLineEdit>(2, 1, [](QLineEdit& e) { e.setText(QString("Al") + QChar(7) + "p"); });
        // Lets a message that waits in the event loop arrive before the errors are counted.
        QApplication::processEvents();
        EXPECT_EQ(grid.cell(2, 1), "Alpha");
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_NE(desktop.errors()[0].find("\"Name\" in row 1"), std::string::npos) << desktop.errors()[0];
    }

    // A stored text longer than the column's limit is not cut by opening its editor.
    grid.set_cell(2, 2, "Alphabet");
    // A QLineEdit cuts its text to its maximum length, so the column's limit of 5 must not apply
    // while these eight letters are loaded.
    edit_cell<QLineEdit>(2, 2, [](QLineEdit& e) { EXPECT_EQ(e.text(), "Alphabet"); });
    EXPECT_EQ(grid.cell(2, 2), "Alphabet");
}

TEST_F(GridGui, PickingADropDownItemReportsItAfterTheCellTookIt) {
    std::vector<std::string> picks;
    // The cell is read inside the handler, which proves that it already held the new text when the
    // signal came.
    QObject::connect(&grid, &Grid::combo_changed, [&](int col, const QString& text, int item, int row) {
        picks.push_back(std::to_string(col) + " " + text.toStdString() + " " + std::to_string(item) + " " +
                        std::to_string(row) + " cell " + grid.cell(col, row));
    });
    grid.view()->edit(index(3, 2));
    auto* combo = grid.view()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it.
    emit combo->activated(2);
    // The numbers are column 3, item 2 counted from 0, and row 2.
    EXPECT_EQ(picks, std::vector<std::string>{"3 Digital (Bit) 2 2 cell Digital (Bit)"});
}

TEST_F(GridGui, ReadOnlyColumnsRefuseEditsAndToggles) {
    grid.set_read_only(1, true);
    grid.set_read_only(2, true);
    click(1, 1);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_FALSE(grid.view()->model()->flags(index(2, 1)) & Qt::ItemIsEditable);
    // The model itself must refuse the write too, for callers that do not look at the flags.
    EXPECT_FALSE(grid.view()->model()->setData(index(2, 1), "typed", Qt::EditRole));
    EXPECT_FALSE(grid.view()->model()->flags(index(0, 1)) & Qt::ItemIsEditable);  // the row numbers
    grid.set_read_only(2, false);
    EXPECT_TRUE(grid.view()->model()->flags(index(2, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridGui, HiddenColumnsKeepTheirCellsWhichMoveWithTheirRows) {
    grid.set_cell(5, 2, "secret");
    grid.set_cell(6, 2, "note");
    grid.set_col_width(6, 120);
    grid.hide_column(5);
    EXPECT_TRUE(grid.view()->isColumnHidden(5));
    EXPECT_EQ(grid.cells().visible_col_count(), 6);

    grid.set_row_count(8);  // a new row count keeps widths and hidden columns
    EXPECT_TRUE(grid.view()->isColumnHidden(5));
    EXPECT_EQ(grid.col_width(6), 120);

    // Row 2 moves up to row 1, and the text in its hidden column has to move with it.
    Grid_Delete_Row(1, grid.cells());
    EXPECT_EQ(grid.cell(5, 1), "secret");
    EXPECT_EQ(grid.view()->model()->data(index(6, 1), Qt::DisplayRole).toString(), "note");
    grid.show_column(5);
    EXPECT_FALSE(grid.view()->isColumnHidden(5));
    EXPECT_EQ(grid.view()->model()->data(index(5, 1), Qt::DisplayRole).toString(), "secret");
}

TEST_F(GridGui, HeaderRowIsRowZeroWithItsHints) {
    grid.set_header(2, "Name");
    grid.set_hint(2, "Insert the name");
    QAbstractItemModel* model = grid.view()->model();
    // Six grid rows give five model rows, since the header is served through headerData.
    EXPECT_EQ(model->rowCount(), grid.row_count() - 1);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), "Insert the name");
    // A column without a hint gives no value at all, so no empty tip can appear.
    EXPECT_FALSE(model->headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid());
    grid.set_cell(2, 1, "first");
    EXPECT_EQ(model->data(model->index(0, 2), Qt::DisplayRole).toString(), "first");
}

TEST_F(GridGui, ClicksReportRowAndColumnAndTheNumberColumnSelectsItsRow) {
    std::vector<std::pair<int, int>> clicks;
    // The signals name the row first, unlike the cell calls: click(2, 3) arrives as {3, 2}, and a
    // header click reports row 0.
    QObject::connect(&grid, &Grid::cell_clicked, [&](int row, int col) { clicks.emplace_back(row, col); });
    std::vector<std::pair<int, int>> edits;
    QObject::connect(&grid, &Grid::cell_edited, [&](int row, int col) { edits.emplace_back(row, col); });
    click(2, 3);
    EXPECT_EQ(grid.current_row(), 3);
    EXPECT_EQ(grid.current_col(), 2);
    click(0, 4);
    EXPECT_EQ(grid.selected_rows(), std::vector<int>{4});
    EXPECT_EQ(grid.current_row(), 4);
    click_header(3);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}, {4, 0}, {0, 3}}));
    // Model row 3 is grid row 4, still selected from the click on its number.
    EXPECT_TRUE(grid.view()->selectionModel()->isRowSelected(3, {}));  // a header click selects no column

    click(1, 5);
    grid.set_cell(1, 5, "N");  // changes made by code are not edits
    // Only the click that set the check box counts as an edit.
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{5, 1}}));
}

TEST_F(GridGui, ManyChangesReachTheViewAsOneAndKeysAreReported) {
    int notices = 0;
    QObject::connect(grid.view()->model(), &QAbstractItemModel::dataChanged, [&] { ++notices; });
    for (int r = 1; r < grid.row_count(); ++r) grid.set_cell(6, r, "row " + std::to_string(r));
    // The new text can be read at once; only the notice to the view is held back until events are
    // processed.
    EXPECT_EQ(grid.view()->model()->data(index(6, 5), Qt::DisplayRole).toString(), "row 5");
    QApplication::processEvents();
    EXPECT_EQ(notices, 1);

    std::vector<int> keys;
    QObject::connect(&grid, &Grid::key_pressed, [&](int key, const QString&) { keys.push_back(key); });
    key(Qt::Key_Return);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Return});
}

TEST(GridGuiStart, CurrentCellStartsAtTheFirstDataCell) {
    Grid grid(4, 3);
    EXPECT_EQ(grid.current_row(), 1);
    EXPECT_EQ(grid.current_col(), 1);
    // A view that gains focus without a current index picks one itself, so this shows that the
    // grid's own starting cell holds.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(grid.view(), &focus);
    EXPECT_EQ(grid.view()->currentIndex().column(), 1);  // not the row-number column
    // A grid made without sizes has no data row to start in, so its current row is 0.
    Grid empty;
    EXPECT_EQ(empty.current_row(), 0);
}

}  // namespace
