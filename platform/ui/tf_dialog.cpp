#include "platform/ui/tf_dialog.h"

#include <QLabel>
#include <QShowEvent>

#include "app/workspace.h"

TFDialog::TFDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

int TFDialog::ShowModal() {
    modal_result_ = 0;
    const int r = exec();
    if (modal_result_ == 0) modal_result_ = r == 0 ? Result_Cancel : r;
    return modal_result_;
}

void TFDialog::Set_Modal_Result(int result) {
    modal_result_ = result;
    done(result);
}

QLabel* TFDialog::Add_SW_Code_Label(int left, int top) {
    auto* label = new QLabel(QString::fromStdString(workspace().SW_Code), this);
    label->setObjectName("L_SW_Code");
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

void TFDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFDialog::reject() { Set_Modal_Result(Result_Cancel); }
