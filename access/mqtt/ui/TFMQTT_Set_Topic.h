#pragma once

#include <memory>

#include "access/ui/table_load_state.h"
#include "access/ui/table_window.h"
#include "platform/ui/tf_dialog.h"

class QTabWidget;

namespace platform {
class Grid;
}

// Model 15's MQTT publish and subscribe topics of one slave, or of all slaves
// read-only. The slave list window primes both tables and the byte counts and
// reads the tables back on OK; the window itself never writes a file.
class TFMQTT_Set_Topic : public TFDialog {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The check of both tables; shows the first failure.
    bool Controllo_dati();

    // A double click on a topic or template cell opens the topic and template
    // editor on it (not in the read-only view).
    void ACG_MQTT_DblClickCell(platform::Grid* grid, int ARow, int ACol);
    // Opens the editor on the cell and, on its OK, puts the edited text back.
    void Show_Form_Topic(platform::Grid* grid, int ARow, int ACol);

    int Byte_IN = 0;
    int Byte_OUT = 0;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
    // What the last filling left: rules that the tables could not show, or a file that the view could
    // not read. The caller sets it as it primes the edit mode; the view sets it as it loads.
    Table_Load_State Load_State;
    int Working_Mode = 1;

    platform::Grid* ACG_Pub = nullptr;
    platform::Grid* ACG_Sub = nullptr;
    QTabWidget* PageControl1 = nullptr;

protected:
    void FormShow() override;

private:
    bool Is_Template_Column(const platform::Grid* grid, int col) const;
    bool Opens_Editor(const platform::Grid* grid, int col) const;
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Load_View();

    Table_Window_Parts parts_;
    // The active page's table, and which table the row clipboard was filled from.
    std::unique_ptr<Page_Grid_Rows> rows_;
};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;
