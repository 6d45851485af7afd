#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The PROFIBUS master's options: the two watchdog factors, kept as typed, with
// the watchdog time they give. OK is taken only while that time is valid.
class TFMasterOptions : public TFDialog {
    Q_OBJECT
public:
    explicit TFMasterOptions(QWidget* parent = nullptr);

    void Set_Lang() override;

    QLineEdit* E_Fact1 = nullptr;
    QLineEdit* E_Fact2 = nullptr;
    QLabel* Label12 = nullptr;  // the watchdog time, or "Invalid"

private:
    void E_Fact1Change();
    void bitbtn1Click();

    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* times_labels_[4] = {};  // Label3, Label4, Label6, Label8
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

extern TFMasterOptions* FMasterOptions;
