/*
 * Runs a dialog modally with a result kept beside QDialog's own. showEvent zeroes it before
 * FormShow, Set_Modal_Result stores it and ends exec(), and ShowModal hands it back.
 */
#include "platform/ui/tf_dialog.h"

#include <QLabel>
#include <QShowEvent>

namespace {
// Shared by all dialogs and not owned; a label copies the text when made, so later changes do not
// reach it.
const std::string* sw_code_source = nullptr;
}

TFDialog::TFDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

int TFDialog::ShowModal() {
    modal_result_ = 0;
    const int r = exec();
    // Still 0 when done() was reached without Set_Modal_Result: an exec() value of 0 becomes 2.
    if (modal_result_ == 0) modal_result_ = r == 0 ? Result_Cancel : r;
    return modal_result_;
}

void TFDialog::Set_Modal_Result(int result) {
    modal_result_ = result;
    done(result);
}

QLabel* TFDialog::Add_SW_Code_Label(int left, int top) {
    auto* label = new QLabel(sw_code_source ? QString::fromStdString(*sw_code_source) : QString(), this);
    label->setObjectName("L_SW_Code");
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

void TFDialog::Set_SW_Code_Source(const std::string* sw_code) { sw_code_source = sw_code; }

void TFDialog::showEvent(QShowEvent* event) {
    // A result left from an earlier showing would make a refused OK look accepted.
    if (!event->spontaneous()) modal_result_ = 0;
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFDialog::reject() { Set_Modal_Result(Result_Cancel); }
