#pragma once

#include "access/ui/table_load_state.h"
#include "access/ui/table_window.h"
#include "platform/ui/tf_dialog.h"

namespace platform {
class Grid;
}

// Model 14's known TLS server certificates: loads TLS_Known_Cert.xml at every
// show and writes it on OK. A certificate is edited in a multi-line editor
// (double click on its cell), so its line breaks are kept as typed or pasted.
class TFTLS_Server_Known_Cert : public TFDialog {
    Q_OBJECT
public:
    explicit TFTLS_Server_Known_Cert(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The list has no checks.
    bool Controllo_dati() { return true; }

    platform::Grid* ASG = nullptr;

protected:
    void FormShow() override;

private:
    void Init_Table();
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Edit_Certificate(int row);

    Table_Window_Parts parts_;
    Table_Load_State load_state_;
    bool Do_Copy = false;
};

extern TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert;
