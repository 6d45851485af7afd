/*
 * Shows one ping outcome as a picture, a message and a caption. The window is built once with all
 * its pictures, and a caller sets it up with Prepare before showing it, since the constructor
 * gives it no message.
 */
#include "update/ui/TFPing.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/ui/window_style.h"
#include "update/ui/update_widgets.h"

TFPing* FPing = nullptr;

namespace {
// Every picture gets the same place and size, so they lie on top of each other and Prepare must
// leave no more than one visible.
QLabel* Picture(QWidget* window, const char* name, QStyle::StandardPixmap which) {
    auto* picture = Place(new QLabel(window), name, 16, 16);
    picture->setFixedSize(41, 41);
    picture->setPixmap(window->style()->standardIcon(which).pixmap(41, 41));
    return picture;
}
}  // namespace

TFPing::TFPing(QWidget* parent) : TFDialog(parent) {
    setObjectName("FPing");
    Apply_Window_Style(this);
    setFixedSize(250, 98);
    // Closed with its button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    I_P_F = Picture(this, "I_P_F", QStyle::SP_DialogApplyButton);
    I_P_NF = Picture(this, "I_P_NF", QStyle::SP_MessageBoxWarning);
    I_P_E = Picture(this, "I_P_E", QStyle::SP_MessageBoxCritical);
    Label1 = Place(New_Label(this), "Label1", 64, 24);
    Label1->setFixedWidth(185);
    LbButton1 = Place(new QPushButton("OK", this), "LbButton1", 64, 64);
    LbButton1->setFixedSize(121, 23);
    connect(LbButton1, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_OK); });
}

void TFPing::Prepare(int Tipo, const QString& Titolo, const QString& Messaggio) {
    // Setting all three each time also hides the picture of the previous outcome.
    I_P_F->setVisible(Tipo == 0);
    I_P_NF->setVisible(Tipo == 1);
    I_P_E->setVisible(Tipo == 2);
    Label1->setText(Messaggio);
    setWindowTitle(Titolo);
}
