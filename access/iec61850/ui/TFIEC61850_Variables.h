#pragma once

#include "access/ui/table_load_state.h"
#include "access/ui/table_window.h"
#include "platform/ui/tf_dialog.h"

namespace platform {
class Grid;
}

// Model 14's IEC 61850 server variables of one slave, or of all slaves read-only.
// The slave list window primes the table (ACG) and reads it back on OK; the
// window itself never writes a file.
class TFIEC61850_Variables : public TFDialog {
    Q_OBJECT
public:
    explicit TFIEC61850_Variables(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The check of an edited slave's rows; shows the first failure.
    bool Controllo_dati();

    int NByte_IN = 0;
    int NByte_OUT = 0;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
    // What the last filling left: rules that the tables could not show, or a file that the view could
    // not read. The caller sets it as it primes the edit mode; the view sets it as it loads.
    Table_Load_State Load_State;

    platform::Grid* ACG = nullptr;

protected:
    void FormShow() override;

private:
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Load_View();

    Table_Window_Parts parts_;
    bool Do_Copy = false;
};

extern TFIEC61850_Variables* FIEC61850_Variables;
