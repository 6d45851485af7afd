#pragma once

#include <memory>

#include "access/ui/table_load_state.h"
#include "access/ui/table_window.h"
#include "platform/ui/tf_dialog.h"

class QTabWidget;

namespace platform {
class Grid;
}

// Model 17's LoRaWAN uplink and downlink tables: loads LoRaWAN_SetAccess.xml
// and the bounds of pargen.xml at every show, writes the file on OK.
class TFLoRa_Set_Access : public TFDialog {
    Q_OBJECT
public:
    explicit TFLoRa_Set_Access(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The check of both tables; shows the first failure.
    bool Controllo_dati();

    // LoRa_Payload_Size of pargen.xml (0 when not set), and whether the FPort is fixed.
    int MaxPayloadSize = 0;
    bool FPortFixed = true;

    platform::Grid* ACG_LoRa_Uplink = nullptr;
    platform::Grid* ACG_LoRa_Downlink = nullptr;
    QTabWidget* PC_LoRa = nullptr;

protected:
    void FormShow() override;

private:
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    Table_Window_Parts parts_;
    Table_Load_State load_state_;
    // The active page's table, and which table the row clipboard was filled from.
    std::unique_ptr<Page_Grid_Rows> rows_;
};

extern TFLoRa_Set_Access* FLoRa_Set_Access;
