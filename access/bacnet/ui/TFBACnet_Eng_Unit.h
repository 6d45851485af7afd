#pragma once

#include <string>

#include "platform/ui/tf_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Chooses a BACnet engineering unit: by type and unit from the lists, or typed
// as a number into E_Selected_EU. The caller primes E_Selected_EU and Label5
// and reads E_Selected_EU back after OK; the text is returned as it stands.
class TFBACnet_Eng_Unit : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The unit's name in the current language; needs no showing of the window.
    std::string Desc_Unit(int Num_Unit) const;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* E_Selected_EU = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CB_Select_Type = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CB_Select_Unit = nullptr;
    QPushButton* Btn_Select_Eng_Unit = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

protected:
    void FormShow() override;

private:
    void FormCreate();
};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;
