#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the user part of the GSDML file name between its two fixed parts. The
// writer sets the fixed parts and empties the user part before each showing,
// and on OK joins the name itself; OK refuses a user part with a blank, a
// minus or a slash, leaving the text for correction.
class TFProfinetFileName : public TFDialog {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget* parent = nullptr);
    void Set_Lang() override;

    QLabel* L_XML_Fix1 = nullptr;
    QLineEdit* E_XML_User = nullptr;
    QLabel* L_XML_Fix2 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    void FormShow() override;

private:
    void bitbtn1Click();

    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
};

extern TFProfinetFileName* FProfinetFileName;
