#pragma once

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

// One button of the bottom band: where its pointer goes, its object name and its x position.
struct Band_Button {
    QPushButton** button;
    const char* name;
    int left;
};

// The frame of the table windows: the window style, the title band on top
// (69 high, the software code and `L_SW_Desc`), the body filling the middle,
// and the button band `P_Button` (40 high) at the bottom with buttons of
// 110 x 28. Returns L_SW_Desc.
QLabel* Build_Table_Window_Frame(QWidget* window, QLabel* sw_code_label, QWidget* body,
                                 const std::vector<Band_Button>& buttons);
