#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;

// The small window that shows the outcome of the ping test with its picture.
class TFPing : public TFDialog {
    Q_OBJECT
public:
    explicit TFPing(QWidget* parent = nullptr);

    // Tipo 0 device found, 1 not found, 2 error (any other value shows no
    // picture); the message and the caption as given.
    void Prepare(int Tipo, const QString& Titolo, const QString& Messaggio);

    QLabel* I_P_F;
    QLabel* I_P_NF;
    QLabel* I_P_E;
    QLabel* Label1;
    QPushButton* LbButton1;
};

extern TFPing* FPing;
