#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/tf_dialog.h"
#include "profibus/slave_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Grid;
}

// The slave's whole user parameter data typed by hand, up to 237 bytes in hex.
class TFAddUsrPrm : public TFDialog {
    Q_OBJECT
public:
    explicit TFAddUsrPrm(QWidget* parent = nullptr);

    void Set_Lang() override;
    // Sets the count and shows the bytes, every other byte cell emptied.
    void Show_Bytes(const uint8_t* bytes, int count);

    // The accepted bytes, after modal result 1.
    std::array<uint8_t, Max_Usr_PRM_Manually> User_PRM{};
    int32_t len_User_PRM = 0;

    QLineEdit* E_Num_Usr_Prm = nullptr;
    platform::Grid* ASG_Add_Usr_Prm = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void E_Num_Usr_PrmChange();
    void bitbtn1Click();

protected:
    void FormShow() override;

private:
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    bool changing_count_ = false;
};

extern TFAddUsrPrm* FAddUsrPrm;
