/*
 * Builds the table windows with six row buttons on top of the common frame, and serves their
 * texts, widths and two-page tables. Build_Table_Window makes the buttons and hands their pointers
 * back in Table_Window_Parts, which the other functions take, so it has to run first.
 * Page_Grid_Rows directs the row buttons to the grid of the active page and remembers which of the
 * two grids was last copied from.
 */
#include "access/ui/table_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/tf_dialog.h"

namespace {

// The buttons stand at x 16, 134, 252, 370, 488 and 606.
constexpr int First_Button_Left = 16;
// A button is 110 wide, so 8 pixels stay free between two; the last one starts at 606 and ends at
// 716.
constexpr int Button_Step = 118;

// The order matters: Set_Table_Button_Texts adds the position here to the first text number, so
// position 0 is OK and position 5 is Paste Row.
std::vector<QPushButton*> buttons_of(const Table_Window_Parts& p) {
    return {p.ok, p.cancel, p.del_row, p.ins_row, p.copy_row, p.paste_row};
}

}  // namespace

Table_Window_Parts Build_Table_Window(TFDialog* dialog, QLabel* sw_code_label, int client_width, int client_height) {
    const Table_Window_Frame frame = Build_Table_Window_Frame(dialog, sw_code_label);
    Table_Window_Parts parts;
    parts.description = frame.L_SW_Desc;
    parts.body = frame.body;
    // Pairs the place of each pointer in parts with its object name; the order of the entries is
    // the order on the screen from left to right.
    const struct {
        QPushButton** button;
        const char* name;
    } buttons[] = {
        {&parts.ok, "Btn_OK"},          {&parts.cancel, "Btn_Cancel"},    {&parts.del_row, "Btn_DelRow"},
        {&parts.ins_row, "Btn_InsRow"}, {&parts.copy_row, "Btn_CopyRow"}, {&parts.paste_row, "Btn_PasteRow"}};
    int left = First_Button_Left;
    for (const auto& b : buttons) {
        *b.button = Add_Band_Button(frame.P_Button, b.name, left);
        left += Button_Step;
    }
    // Only Cancel is wired here, as it needs nothing from the window but its modal result; the
    // other five wait for Connect_Table_Buttons.
    QObject::connect(parts.cancel, &QPushButton::clicked, dialog,
                     [dialog] { dialog->Set_Modal_Result(TFDialog::Result_Cancel); });
    dialog->resize(client_width, client_height);
    return parts;
}

void Set_Table_Button_Texts(const Table_Window_Parts& parts, int first_caption_text, int first_hint_text) {
    const auto buttons = buttons_of(parts);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(Lang(first_caption_text + static_cast<int>(i)));
        buttons[i]->setToolTip(Lang(first_hint_text + static_cast<int>(i)));
    }
}

// OK is left out on purpose of the list: it stays visible, so a read-only view can still be closed
// with it.
void Show_Table_Edit_Buttons(const Table_Window_Parts& parts, bool shown) {
    for (QPushButton* b : {parts.cancel, parts.del_row, parts.ins_row, parts.copy_row, parts.paste_row})
        b->setVisible(shown);
}

platform::Grid* Add_New_Grid_Page(QTabWidget* pages, const char* page_name, const char* grid_name) {
    // Made without a parent; the page's layout in Add_Grid_Page gives it one, and the page then
    // owns it.
    auto* grid = new platform::Grid;
    grid->setObjectName(grid_name);
    Add_Grid_Page(pages, page_name, grid);
    return grid;
}

void Set_Grid_Texts(platform::Grid& grid, std::span<const int> header_texts, std::span<const int> hint_texts) {
    for (size_t c = 0; c < header_texts.size(); ++c) grid.set_header(static_cast<int>(c), Lang_String(header_texts[c]));
    // Hint i goes to column i + 1, so the first hint lands on column 1.
    for (size_t i = 0; i < hint_texts.size(); ++i) grid.set_hint(static_cast<int>(i) + 1, Lang_String(hint_texts[i]));
}

void Set_Grid_Widths(platform::Grid& grid, std::span<const int> widths) {
    for (size_t c = 0; c < widths.size(); ++c) grid.set_col_width(static_cast<int>(c), widths[c]);
}

// Any index other than 1 gives the first grid, also the -1 that Qt reports for a page control
// without pages.
platform::Grid* Page_Grid_Rows::active() const { return pages_->currentIndex() == 1 ? grids_[1] : grids_[0]; }

void Page_Grid_Rows::delete_row(int question_text) {
    platform::Grid* grid = active();
    const int row = grid->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(question_text) + std::to_string(row)))
        Grid_Delete_Row(row, grid->cells());
}

void Page_Grid_Rows::copy_row() {
    platform::Grid* grid = active();
    Grid_Copy_Row(grid->cells(), grid->current_row());
    // Both flags are set anew, so a copy from one table ends the right to paste an earlier copy
    // into the other.
    copied_[0] = grid == grids_[0];
    copied_[1] = grid == grids_[1];
}

void Page_Grid_Rows::paste_row() {
    platform::Grid* grid = active();
    // The paste always gets the flag of the target grid: after a copy on page 0, a paste on page 1
    // is called with false.
    Grid_Paste_Row(grid->cells(), grid->current_row(), copied_from(grid));
}
