#pragma once

#include <vector>

#include "access/bacnet/profi_slave_summary.h"
#include "access/ui/table_load_state.h"
#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace platform {
class Grid;
class GridCells;
}  // namespace platform

// Model 7's BACnet objects of one slave, or of all slaves read-only.
//
// Edit mode (Only_View false): the slave list window primes NByte_IN, NByte_OUT
// and both grids with the slave's rules and reads the grids back after OK; the
// window itself touches no file. View mode (Only_View true): the window loads
// every slave's objects from BACnet_SetAccess.xml and shows them with the
// owning slave's address; OK only closes.
class TFBACnetSetAccess : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnetSetAccess(QWidget* parent = nullptr);

    int NByte_IN = 0;
    int NByte_OUT = 0;
    std::vector<TPROFI_Dev> PROFI_Slave_List;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
    // What the last filling left: rules that the tables could not show, or a file that the view could
    // not read. The caller sets it as it primes the edit mode; the view sets it as it loads.
    Table_Load_State Load_State;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TS_BACnet_in_Read = nullptr;
    QWidget* TS_BACnet_in_Write = nullptr;
    platform::Grid* ACG_BACnet_in_Read = nullptr;
    platform::Grid* ACG_BACnet_in_Write = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;

    void Set_Lang() override;
    bool Controllo_dati();
    void bitbtn1Click();
    void Btn_DelRowClick();
    void Delete_Row(int row, platform::GridCells& grid);
    void ACG_BACnet_in_ReadDblClickCell(int row, int col);
    void ACG_BACnet_in_WriteDblClickCell(int row, int col);
    void ACG_BACnet_in_WriteComboChange(int col, const QString& text, int item_index, int row);
    // Lists the slaves of Net_Profi.xml in PROFI_Slave_List.
    void Load_PROFIBUS_Slave();

protected:
    void FormShow() override;

private:
    void FormCreate();
    void Pick_Eng_Unit(platform::Grid* grid, int row, int col);
    void Load_View();
};

extern TFBACnetSetAccess* FBACnetSetAccess;
