#pragma once

#include "platform/ui/tf_dialog.h"
#include "update/ui/update_widgets.h"

class QLabel;
class QPushButton;

// The two-page update windows (350 x 233): the title band; page 1, which each
// window fills, with Cancel and Next; page 2 with the four options and
// "Execute update firmware". The window stays open after an update.
class TUpdate_Wizard : public TFDialog {
    Q_OBJECT
public:
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* L_Options;
    Option_Boxes CB;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Next;
    QPushButton* Btn_Update;

protected:
    explicit TUpdate_Wizard(QWidget* parent);

    // Shows page 1 (its own widgets, Cancel and Next) or page 2.
    void Show_Page(int page, std::initializer_list<QWidget*> page1_widgets);
    virtual void Next_Click() = 0;
    virtual void Update_Click() = 0;
};
