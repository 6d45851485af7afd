/*
 * Takes a byte count and that many user parameter bytes typed in hex. The count field drives the
 * grid: a change of its text runs E_Num_Usr_PrmChange, which corrects an over-long count and
 * resizes the cells. Show_Bytes fills both from existing data. OK reads the count and the cells
 * afresh, and closes the dialog only when the cells are accepted.
 */
#include "profibus/ui/TFAddUsrPrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/ui/hex_entry_form.h"

TFAddUsrPrm* FAddUsrPrm = nullptr;

TFAddUsrPrm::TFAddUsrPrm(QWidget* parent) : TFDialog(parent) {
    setObjectName("FAddUsrPrm");
    setFixedSize(560, 320);
    const Hex_Entry_Form form =
        Build_Hex_Entry_Form(this, Add_SW_Code_Label(), "E_Num_Usr_Prm", "0", "ASG_Add_Usr_Prm", 1);
    L_SW_Desc = form.description;
    Label2 = form.edit_caption;
    E_Num_Usr_Prm = form.edit;
    Label1 = form.grid_caption;
    ASG_Add_Usr_Prm = form.grid;
    Btn_OK = form.ok;
    Btn_Cancel = form.cancel;

    connect(E_Num_Usr_Prm, &QLineEdit::textChanged, this, [this] { E_Num_Usr_PrmChange(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { bitbtn1Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFAddUsrPrm::Set_Lang() {
    setWindowTitle(Lang(352));
    L_SW_Desc->setText(Lang(353));
    Label2->setText(Lang(354));
    Label1->setText(Lang(355));
    Btn_OK->setText(Lang(356));
    Btn_Cancel->setText(Lang(357));
}

// Sizes the grid for the count already in the field, since textChanged is emitted only when the
// text changes.
void TFAddUsrPrm::FormShow() { E_Num_Usr_PrmChange(); }

void TFAddUsrPrm::E_Num_Usr_PrmChange() {
    // Replacing an over-long count changes the text again; that second change has nothing to do.
    if (changing_count_) return;
    // The setText below emits textChanged at once and re-enters this method, so the flag has to be
    // up before it and down only after the grid is sized.
    changing_count_ = true;
    const User_Prm_Count count = Read_User_Prm_Count(E_Num_Usr_Prm->text().toStdString());
    if (count.replaced_text) E_Num_Usr_Prm->setText(QString::fromStdString(*count.replaced_text));
    Size_Byte_Grid(ASG_Add_Usr_Prm->cells(), count.count);
    changing_count_ = false;
}

void TFAddUsrPrm::Show_Bytes(const uint8_t* bytes, int count) {
    E_Num_Usr_Prm->setText(QString::number(count));
    // The count passes through the same reader as typed text, so the filled cells match the size
    // the change handler gives the grid for an over-long count too.
    Fill_Byte_Grid(ASG_Add_Usr_Prm->cells(), bytes, Read_User_Prm_Count(std::to_string(count)).count);
}

void TFAddUsrPrm::bitbtn1Click() {
    // User_PRM is cleared first, so bytes past the new length are zero and a rejected entry leaves
    // no old bytes.
    User_PRM.fill(0);
    len_User_PRM = Read_User_Prm_Count(E_Num_Usr_Prm->text().toStdString()).count;
    const User_Prm_Reading reading = Read_User_Prm_Bytes(ASG_Add_Usr_Prm->cells(), len_User_PRM);
    if (reading.error_text != 0) {
        platform::desktop().show_error(Lang_String(reading.error_text));
        return;
    }
    std::copy(reading.bytes.begin(), reading.bytes.end(), User_PRM.begin());
    Set_Modal_Result(Result_OK);
}
