#pragma once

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

// Model 9's BACnet client read and write tables. Every show reads the kind of
// BACnet network from pargen.xml and reloads BACnet_Access.xml; OK checks both
// tables and writes the file.
class TFBACnetAccess : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnetAccess(QWidget* parent = nullptr);

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TS_BACnet_Read = nullptr;
    QWidget* TS_BACnet_Write = nullptr;
    platform::Grid* ACG1 = nullptr;
    platform::Grid* ACG2 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;

    int App_BACnet_Type = 0;  // BACnet_Master_Type of pargen.xml

    void Set_Lang() override;
    bool Controllo_dati();
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Delete_Row(int Num_Row, platform::GridCells& SGA);
    void Insert_Row(int Num_Row, platform::GridCells& app_SGA);
    QString Str_Hint_Read(int ARow, int ACol) const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    platform::Grid* Active_Grid() const;

    Table_Load_State load_state_;
};

extern TFBACnetAccess* FBACnetAccess;
