#pragma once

#include <string>

#include "access/canopen/canopen_tables.h"
#include "access/ui/table_load_state.h"
#include "app/workspace.h"
#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
class Grid;
}

// The frame that the three CANopen table windows share: two pages with one
// grid each (`sga`, `sgb`), loaded from the window's project file at every
// show, checked against the slaves being edited and saved by OK.
class CANopen_Table_Window : public TFDialog {
    Q_OBJECT
public:
    CANopen_Table_Window(const CANopen_Table& table, std::string Workspace::*file, QWidget* parent);

    void Set_Lang() override;
    // The check of OK; shows the first failure and gives false.
    bool Controllo_dati();
    void Btn_OKClick();
    // Asks, then deletes the current row of the grid of the shown page.
    void Btn_DelRowClick();
    // Rows below Num_Row move up one; the last row becomes empty.
    void Delete_Row(int Num_Row, platform::Grid& SGA);

    const CANopen_Table& table() const { return table_; }

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QTabWidget* PageControl1 = nullptr;
    platform::Grid* sga = nullptr;
    platform::Grid* sgb = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;

protected:
    void FormShow() override;

private:
    void FormCreate();
    platform::Grid* Build_Grid(const CANopen_Section& section, const char* name);
    CANopen_Tables Rows_Of_Grids() const;

    const CANopen_Table& table_;
    std::string Workspace::*file_;
    Table_Load_State load_state_;
};
