/*
 * Lays out the common frame of the table windows and supplies small helpers for their buttons,
 * pages and cell editors. The frame stacks title band, body and button band without gaps; callers
 * then put their table into the body and place buttons in the band by x position. Widgets are
 * handed to Qt parents as they are built, so no caller has to delete them.
 */
#include "access/ui/table_window_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/window_style.h"

namespace {
constexpr int Button_Band_Height = 40;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
// 6 above and 28 of button leave 6 below in the band of 40.
constexpr int Button_Top = 6;
}  // namespace

Table_Window_Frame Build_Table_Window_Frame(QWidget* window, QLabel* sw_code_label) {
    Apply_Window_Style(window);
    Table_Window_Frame frame;
    frame.L_SW_Desc = Add_Title_Band(window, sw_code_label, "L_SW_Desc");
    frame.P_Button = new QWidget(window);
    frame.P_Button->setObjectName("P_Button");
    frame.P_Button->setFixedHeight(Button_Band_Height);
    frame.body = new QVBoxLayout;
    frame.body->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Add_Title_Band returns the label, so the band to be laid out is the label's parent.
    layout->addWidget(frame.L_SW_Desc->parentWidget());
    // The stretch of 1 gives the body the spare height when the window grows; the button band
    // keeps its fixed one.
    layout->addLayout(frame.body, 1);
    layout->addWidget(frame.P_Button);
    return frame;
}

QPushButton* Add_Band_Button(QWidget* band, const char* name, int left) {
    auto* button = new QPushButton(band);
    button->setObjectName(name);
    button->setGeometry(left, Button_Top, Button_Width, Button_Height);
    // In a dialog Qt would otherwise let Enter press a button, while these windows use Enter
    // inside the grid.
    button->setAutoDefault(false);
    return button;
}

void Add_Band_Buttons(QWidget* band, std::initializer_list<Band_Button> buttons) {
    for (const Band_Button& b : buttons) *b.button = Add_Band_Button(band, b.name, b.left);
}

QWidget* Add_Grid_Page(QTabWidget* pages, const char* page_name, QWidget* grid) {
    auto* page = new QWidget;
    page->setObjectName(page_name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    pages->addTab(page, QString());
    return page;
}

std::vector<std::string> Number_Items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(std::to_string(i));
    return items;
}

void Close_Cell_Editor(QWidget* grid_view) {
    QWidget* focus = QApplication::focusWidget();
    // Acts only when the focus is on a widget inside the grid; focus on the grid itself or
    // elsewhere in the window is left alone.
    if (focus && focus != grid_view && grid_view->isAncestorOf(focus)) grid_view->setFocus();
}
