#pragma once

#include <QObject>
#include <QPushButton>
#include <span>

#include "platform/ui/guarded_call.h"

class QLabel;
class QTabWidget;
class QVBoxLayout;
class TFDialog;

namespace platform {
class Grid;
}

// The access table windows with the six row buttons: the table window frame
// (access/ui/table_window_frame.h) with OK, Cancel, Delete Row, Insert Row,
// Copy Row and Paste Row in its button band, and a body for the table (or the
// page control of two tables).
struct Table_Window_Parts {
    QLabel* description = nullptr;  // L_SW_Desc
    QVBoxLayout* body = nullptr;
    QPushButton* ok = nullptr;      // Btn_OK
    QPushButton* cancel = nullptr;  // Btn_Cancel, closes with modal result 2
    QPushButton* del_row = nullptr;
    QPushButton* ins_row = nullptr;
    QPushButton* copy_row = nullptr;
    QPushButton* paste_row = nullptr;
};

Table_Window_Parts Build_Table_Window(TFDialog* dialog, QLabel* sw_code_label, int client_width, int client_height);

// The six buttons take six consecutive caption texts and six consecutive hint texts.
void Set_Table_Button_Texts(const Table_Window_Parts& parts, int first_caption_text, int first_hint_text);
// Cancel and the four row buttons, hidden in a read-only view.
void Show_Table_Edit_Buttons(const Table_Window_Parts& parts, bool shown);

// A page of the page control holding a new grid named grid_name (Add_Grid_Page).
platform::Grid* Add_New_Grid_Page(QTabWidget* pages, const char* page_name, const char* grid_name);

// Header texts of columns 0 on, and the hints of the header cells of columns
// 1 on (by real column, hidden ones counted).
void Set_Grid_Texts(platform::Grid& grid, std::span<const int> header_texts, std::span<const int> hint_texts);
// Widths of columns 0 on, in pixels.
void Set_Grid_Widths(platform::Grid& grid, std::span<const int> widths);

// Wires the six buttons: OK through Guarded_Call (its errors end in a box),
// Cancel already closes with modal result 2.
template <class Window>
void Connect_Table_Buttons(const Table_Window_Parts& parts, Window* window, void (Window::*ok)(),
                           void (Window::*del_row)(), void (Window::*ins_row)(), void (Window::*copy_row)(),
                           void (Window::*paste_row)()) {
    QObject::connect(parts.ok, &QPushButton::clicked, window, [window, ok] { Guarded_Call([&] { (window->*ok)(); }); });
    QObject::connect(parts.del_row, &QPushButton::clicked, window, [window, del_row] { (window->*del_row)(); });
    QObject::connect(parts.ins_row, &QPushButton::clicked, window, [window, ins_row] { (window->*ins_row)(); });
    QObject::connect(parts.copy_row, &QPushButton::clicked, window, [window, copy_row] { (window->*copy_row)(); });
    QObject::connect(parts.paste_row, &QPushButton::clicked, window, [window, paste_row] { (window->*paste_row)(); });
}

// The plain row buttons of a window with two tables on two pages: each works
// on the table of the active page, and a row is pasted only into the table
// that it was copied from during the current showing.
class Page_Grid_Rows {
public:
    Page_Grid_Rows(QTabWidget* pages, platform::Grid* first, platform::Grid* second)
        : pages_(pages), grids_{first, second} {}

    platform::Grid* active() const;
    // At every show: nothing copied from either table yet.
    void reset_copied() { copied_[0] = copied_[1] = false; }
    bool copied_from(const platform::Grid* grid) const { return copied_[grid == grids_[1] ? 1 : 0]; }

    // Asks question_text + the row number first.
    void delete_row(int question_text);
    void copy_row();
    void paste_row();

private:
    QTabWidget* pages_;
    platform::Grid* grids_[2];
    bool copied_[2] = {false, false};
};
