#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The frame of every table window: the window style, the title band P_Title
// on top (the software code and L_SW_Desc), the window's own body filling the
// middle, and the button band P_Button (40 high) at the bottom, whose 110 x 28
// buttons stand at fixed places.
struct Table_Window_Frame {
    QLabel* L_SW_Desc;
    QVBoxLayout* body;
    QWidget* P_Button;
};
Table_Window_Frame Build_Table_Window_Frame(QWidget* window, QLabel* sw_code_label);

// A 110 x 28 button of the button band at x `left`.
QPushButton* Add_Band_Button(QWidget* band, const char* name, int left);
// Several of them: where each one's pointer goes, its object name and its x position.
struct Band_Button {
    QPushButton** button;
    const char* name;
    int left;
};
void Add_Band_Buttons(QWidget* band, std::initializer_list<Band_Button> buttons);

// A page of the window's page control, named page_name, filled by one grid.
QWidget* Add_Grid_Page(QTabWidget* pages, const char* page_name, QWidget* grid);

// The drop-down items "0" to count - 1 (none when count is 0 or less).
std::vector<std::string> Number_Items(int count);

// Moves the keyboard focus from an open cell editor back to its grid, so the
// editor is closed before the window changes the cell itself.
void Close_Cell_Editor(QWidget* grid_view);
