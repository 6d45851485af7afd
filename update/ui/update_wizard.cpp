/*
 * Gives the two-page update windows their shared frame, options and buttons. A derived window adds
 * its page 1 widgets and the texts, and calls Show_Page, since the constructor leaves both pages'
 * widgets unhidden. Clicks on Next and update reach the derived class through its overrides.
 */
#include "update/ui/update_wizard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/ui/window_style.h"
#include "platform/ui/guarded_call.h"

TUpdate_Wizard::TUpdate_Wizard(QWidget* parent) : TFDialog(parent) {
    Apply_Window_Style(this);
    setFixedSize(350, 233);
    L_SW_Code = Add_SW_Code_Label();
    L_SW_Desc = Add_Update_Title(this, L_SW_Code, 350);

    L_Options = Place(New_Label(this), "L_Options", 16, 75);
    CB = Add_Option_Boxes(this, 96);

    QFrame* P_Button = Add_Button_Panel(this, 350, 193);
    Btn_Cancel = Place(new QPushButton(P_Button), "Btn_Cancel", 16, 8);
    Btn_Next = Place(new QPushButton(P_Button), "Btn_Next", 134, 8);
    // Shares its place with Btn_Cancel, which works because Show_Page never shows both.
    Btn_Update = Place(new QPushButton(P_Button), "Btn_Update", 16, 8);
    Btn_Update->setMinimumWidth(200);

    connect(Btn_Next, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Next_Click(); }); });
    connect(Btn_Update, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Update_Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
}

void TUpdate_Wizard::Show_Page(int page, std::initializer_list<QWidget*> page1_widgets) {
    // Any number other than 1 gives page 2.
    const bool first = page == 1;
    for (QWidget* w : page1_widgets) w->setVisible(first);
    Btn_Cancel->setVisible(first);
    Btn_Next->setVisible(first);
    L_Options->setVisible(!first);
    CB.set_visible(!first);
    Btn_Update->setVisible(!first);
}
