/*
 * Builds a fixed-size modal dialog whose edit field sits between two fixed name labels, and lets
 * it close with OK only once the typed text passes Check_GSDML_User_Part. The constructor creates
 * and places the widgets, then fills in their texts through Set_Lang. The fixed labels stay empty
 * until the caller sets them before ShowModal, and FormShow then sizes them to their new texts.
 * The caller reads the result straight from the public widgets.
 */
#include "description/ui/TFProfinetFileName.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "description/gsdml_file_name.h"
#include "platform/desktop.h"

TFProfinetFileName* FProfinetFileName = nullptr;

namespace {

constexpr int kClientWidth = 532;
constexpr int kClientHeight = 193;
constexpr int kTitleHeight = 69;
constexpr int kButtonPanelHeight = 40;

// No text of the table covers the slash, which only this system refuses.
constexpr const char* kSlashNotAdmitted = "Error! Slash (\"/\") is not admitted";

QPushButton* panel_button(QWidget* panel, const char* name, int left) {
    auto* button = new QPushButton(panel);
    button->setObjectName(name);
    button->setGeometry(left, 6, 110, 28);
    return button;
}

}  // namespace

TFProfinetFileName::TFProfinetFileName(QWidget* parent) : TFDialog(parent) {
    setObjectName("FProfinetFileName");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Apply_Window_Style(this);
    setFixedSize(kClientWidth, kClientHeight);

    L_SW_Desc = Add_Title_Band(this, Add_SW_Code_Label(), "L_SW_Desc");
    // The label lies inside the band, so it is the label's parent that has to be stretched over
    // the full client width.
    L_SW_Desc->parentWidget()->setGeometry(0, 0, kClientWidth, kTitleHeight);

    Label1 = Plain_Label(this, "Label1", 16, 70);
    Label2 = Plain_Label(this, "Label2", 16, 107);
    L_XML_Fix1 = Plain_Label(this, "L_XML_Fix1", 16, 126);
    Label4 = Plain_Label(this, "Label4", 179, 107);
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName("E_XML_User");
    E_XML_User->setGeometry(179, 123, 267, 21);
    Label5 = Plain_Label(this, "Label5", 447, 107);
    L_XML_Fix2 = Plain_Label(this, "L_XML_Fix2", 447, 126);

    auto* P_Button = new QFrame(this);
    P_Button->setObjectName("P_Button");
    // The panel fills the bottom of the window: its top is 193 - 40 = 153.
    P_Button->setGeometry(0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight);
    Btn_OK = panel_button(P_Button, "Btn_OK", 16);
    Btn_OK->setDefault(true);
    Btn_Cancel = panel_button(P_Button, "Btn_Cancel", 134);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // Has to come last, because Set_Lang dereferences the labels and buttons created above.
    Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
    setWindowTitle(Lang(108));
    L_SW_Desc->setText(Lang(109));
    Label1->setText(Lang(110));
    Label2->setText(Lang(111));
    Label4->setText(Lang(112));
    Label5->setText(Lang(113));
    Btn_OK->setText(Lang(114));
    Btn_Cancel->setText(Lang(115));
    // The labels were placed by their top left corner only, so each must grow to its text or a
    // longer language would be cut off. The two fixed name parts are left to FormShow, since their
    // texts do not come from the language table.
    for (QLabel* label : {Label1, Label2, Label4, Label5}) label->adjustSize();
}

void TFProfinetFileName::FormShow() {
    // The writer has just set the fixed parts.
    L_XML_Fix1->adjustSize();
    L_XML_Fix2->adjustSize();
    E_XML_User->setFocus();
}

// Only an accepted text sets a modal result. The other cases show one message and return, so the
// dialog stays open with the text untouched.
void TFProfinetFileName::bitbtn1Click() {
    switch (Check_GSDML_User_Part(E_XML_User->text().toStdString())) {
        case User_Part_Check::Has_Blank: platform::desktop().show_error(Lang_String(116)); break;
        case User_Part_Check::Has_Minus: platform::desktop().show_error(Lang_String(117)); break;
        case User_Part_Check::Has_Slash: platform::desktop().show_error(kSlashNotAdmitted); break;
        case User_Part_Check::Accepted: Set_Modal_Result(Result_OK); break;
    }
}
