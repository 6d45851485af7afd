#pragma once

#include "access/can/can_frame_table.h"
#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;

namespace platform {
class Grid;
}

// The body that the CAN receive and send frame windows share: the frame grid
// `sga`, checked by OK, with the four row buttons. The slave list window fills
// the grid and the caption before it shows the window and takes the rows back
// after OK (Put_Rec_Frames / Take_Rec_Frames and the send twins).
class CAN_Frame_Window : public TFDialog {
    Q_OBJECT
public:
    CAN_Frame_Window(const CAN_Frame_Table& table, QWidget* parent);

    void Set_Lang() override;
    // The check of OK; shows the first failure and gives false.
    bool controllo_dati();

    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    const CAN_Frame_Table& table() const { return table_; }

    platform::Grid* sga = nullptr;
    // The slave bytes a row's byte map may name, set by the caller; -1 leaves the maps unchecked.
    int Byte_Count = -1;
    // A row was copied from sga in this showing of the window.
    bool Do_Copy = false;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

protected:
    void FormShow() override;

private:
    void FormCreate();

    const CAN_Frame_Table& table_;
};
