#pragma once

#include <string>
#include <vector>

#include "access/ui/table_load_state.h"
#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;
namespace platform {
class Grid;
}

// Model 7's BACnet broadcast distribution table. Every show reloads
// BACnet_BDT.xml; OK checks the table and writes the file.
class TFBACnet_BDT : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnet_BDT(QWidget* parent = nullptr);

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    platform::Grid* ACG = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

    std::vector<std::string> Hint_BDT;  // the header hints of columns 1 to 5
    bool Do_Copy = false;               // a row was copied during this showing

    void Set_Lang() override;
    bool Controllo_dati();
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

protected:
    void FormShow() override;

private:
    void FormCreate();

    Table_Load_State load_state_;
};

extern TFBACnet_BDT* FBACnet_BDT;
