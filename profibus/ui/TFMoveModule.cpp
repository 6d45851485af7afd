/*
 * Asks for the slot a module should move to and leaves the move itself to the caller. Offer_Slots
 * fills the box before the show, and Chosen_Slot gives the answer after OK.
 */
#include "profibus/ui/TFMoveModule.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"

TFMoveModule* FMoveModule = nullptr;

TFMoveModule::TFMoveModule(QWidget* parent) : TFDialog(parent) {
    setObjectName("FMoveModule");
    Apply_Window_Style(this);
    setFixedSize(320, 167);

    const Titled_Dialog parts = Build_Titled_Dialog(this, Add_SW_Code_Label());
    L_SW_Desc = parts.description;
    Btn_OK = parts.ok;
    Btn_Cancel = parts.cancel;
    Label1 = Plain_Label(this, "Label1", 0, 0);
    CB_Pos = new QComboBox(this);
    CB_Pos->setObjectName("CB_Pos");
    CB_Pos->setEditable(false);
    parts.body->addWidget(Label1);
    parts.body->addWidget(CB_Pos);
    parts.body->addStretch();

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_OK); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFMoveModule::Set_Lang() {
    setWindowTitle(Lang(347));
    L_SW_Desc->setText(Lang(348));
    Label1->setText(Lang(349));
    Btn_OK->setText(Lang(350));
    Btn_Cancel->setText(Lang(351));
}

void TFMoveModule::Offer_Slots(int count, int current) {
    // Slots offered for an earlier module are removed first, otherwise the new ones would be added
    // after them.
    CB_Pos->clear();
    for (int slot = 1; slot <= count; ++slot) CB_Pos->addItem(QString::number(slot));
    // Slots count from 1 and box entries from 0, so slot 3 is entry 2. A current of 0 gives -1,
    // which leaves nothing selected.
    CB_Pos->setCurrentIndex(current - 1);
}

// Qt reports -1 when nothing is selected, so that case comes out as 0.
int TFMoveModule::Chosen_Slot() const { return CB_Pos->currentIndex() + 1; }
