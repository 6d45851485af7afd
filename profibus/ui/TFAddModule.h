#pragma once

#include <QString>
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

// A module typed by hand: its name and one configuration identifier in hex.
class TFAddModule : public TFDialog {
    Q_OBJECT
public:
    explicit TFAddModule(QWidget* parent = nullptr);

    void Set_Lang() override;
    // Empties the 32 byte cells; with bytes, shows them as the modify command does.
    void Show_Config(const uint8_t* bytes, int count);

    // The accepted configuration, after modal result 1.
    std::array<uint8_t, Conf_Mod_Bytes> Conf_Module{};
    int32_t len_Conf_Mod = 0;

    QLineEdit* E_Desc_Mod = nullptr;
    platform::Grid* ASG_Add_Mod = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    static bool Check_Conf_Module(const uint8_t* bytes, int count);
    void bitbtn1Click();

protected:
    void FormShow() override;

private:
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};

extern TFAddModule* FAddModule;
