#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Pings the converter's address from pargen.xml and shows the outcome.
// Nothing is stored: the address typed here is used for the echo only.
class TFPingExecute : public TFDialog {
    Q_OBJECT
public:
    explicit TFPingExecute(QWidget* parent = nullptr);

    void Set_Lang() override;

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Btn_Ping;
    QPushButton* Btn_Cancel;

protected:
    void FormShow() override;

private:
    void Esegui_Ping();
    int Ping = 0;  // the last echo: 0 none, 1 answered, 2 not answered
};

extern TFPingExecute* FPingExecute;
