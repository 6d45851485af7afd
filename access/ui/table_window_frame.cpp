#include "access/ui/table_window_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/window_style.h"

namespace {

constexpr int Title_Band_Height = 69;
constexpr int Button_Band_Height = 40;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Top = 6;

}  // namespace

QLabel* Build_Table_Window_Frame(QWidget* window, QLabel* sw_code_label, QWidget* body,
                                 const std::vector<Band_Button>& buttons) {
    Apply_Window_Style(window);
    QLabel* description = Add_Title_Band(window, sw_code_label, "L_SW_Desc");
    QWidget* title = description->parentWidget();
    title->setFixedHeight(Title_Band_Height);

    auto* band = new QWidget(window);
    band->setObjectName("P_Button");
    band->setFixedHeight(Button_Band_Height);
    for (const Band_Button& b : buttons) {
        auto* button = new QPushButton(band);
        button->setObjectName(b.name);
        button->setGeometry(b.left, Button_Top, Button_Width, Button_Height);
        button->setAutoDefault(false);
        *b.button = button;
    }

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(body, 1);
    layout->addWidget(band);
    return description;
}
