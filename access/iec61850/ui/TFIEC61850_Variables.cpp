/*
 * Shows the variable grid for viewing or for editing, as Only_View says when the window is shown.
 * Viewing resets the rows and loads the saved file. Editing works on the rows already in the grid,
 * so they have to be put there before the show, and OK checks them against NByte_IN and NByte_OUT.
 * OK writes no file itself; it just ends the dialog with its result.
 */
#include "access/iec61850/ui/TFIEC61850_Variables.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/iec61850/iec61850_variables.h"
#include "app/conversions.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"

using namespace iec61850;

TFIEC61850_Variables* FIEC61850_Variables = nullptr;

namespace {
constexpr int kWidths[Col_Count] = {40, 50, 250, 80, 65, 65, 100, 80, 60, 75, 75, 45, 80, 128};
}

TFIEC61850_Variables::TFIEC61850_Variables(QWidget* parent) : TFDialog(parent) {
    setObjectName("FIEC61850_Variables");
    parts_ = Build_Table_Window(this, Add_SW_Code_Label(), 1220, 337);
    ACG = new platform::Grid(this);
    ACG->setObjectName("ACG");
    // Gives the grid its rows and columns, so it must precede the widths, the row reset and the
    // texts, which address them.
    Setup_IEC61850_Columns(ACG->cells());
    Set_Grid_Widths(*ACG, kWidths);
    Reset_IEC61850_Rows(ACG->cells());
    parts_.body->addWidget(ACG);

    Connect_Table_Buttons(parts_, this, &TFIEC61850_Variables::Btn_OKClick, &TFIEC61850_Variables::Btn_DelRowClick,
                          &TFIEC61850_Variables::Btn_InsRowClick, &TFIEC61850_Variables::Btn_CopyRowClick,
                          &TFIEC61850_Variables::Btn_PasteRowClick);
    connect(ACG, &platform::Grid::cell_double_clicked, this,
            [this](int row, int col) { Grid_AutoSize_Col(ACG->cells(), row, col); });
    connect(ACG, &platform::Grid::key_pressed, this,
            [this](int key, const QString&) { Grid_Enter_Next_Cell(ACG->cells(), key); });
    Set_Lang();
}

void TFIEC61850_Variables::Set_Lang() {
    setWindowTitle(Lang(1400));
    parts_.description->setText(Lang(1401));
    Set_Table_Button_Texts(parts_, 1402, 1408);
    Set_Grid_Texts(*ACG, Header_Texts, Hint_Texts);
}

void TFIEC61850_Variables::FormShow() {
    Set_IEC61850_View_Mode(ACG->cells(), Only_View);
    Show_Table_Edit_Buttons(parts_, !Only_View);
    // When editing, the rows and Load_State stay as they are; a reset here would wipe the rules
    // being edited.
    if (Only_View) {
        Reset_IEC61850_Rows(ACG->cells());
        Load_State.reset();
        Load_View();
    }
    // Forgets a row copied during an earlier show, since pasting depends on this flag.
    Do_Copy = false;
}

void TFIEC61850_Variables::Load_View() {
    const std::string& path = workspace().IEC61850_Variables_File;
    // With no path or no file the view simply keeps its reset rows, and no error is recorded.
    if (path.empty() || !platform::file_exists(path)) return;
    platform::XmlDocument doc;
    if (platform::Status s = doc.load_file(path); !s) {
        Load_State.load_failed(s.message());
        return;
    }
    const platform::Result<int> left_out = Load_IEC61850_View(ACG->cells(), doc, path);
    if (left_out)
        Load_State.rows_not_shown(*left_out);
    else
        Load_State.load_failed(left_out.message());
}

bool TFIEC61850_Variables::Controllo_dati() {
    const platform::Status s = Check_IEC61850_Variables(ACG->cells(), NByte_IN, NByte_OUT, Get_Decimal_Separator());
    if (!s) platform::desktop().show_error(s.message());
    return s.ok();
}

void TFIEC61850_Variables::Btn_OKClick() {
    // Viewing closes without a check. When editing, the load state is asked first, so a refusal
    // there comes without a row error.
    if (Only_View || (Load_State.allows_save() && Controllo_dati())) Set_Modal_Result(Result_OK);
}

void TFIEC61850_Variables::Btn_DelRowClick() {
    // Read once before the question, so the row named in it is the row deleted.
    const int row = ACG->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(1431) + std::to_string(row))) Grid_Delete_Row(row, ACG->cells());
}

void TFIEC61850_Variables::Btn_InsRowClick() { Grid_Insert_Row_Hidden(ACG->current_row(), ACG->cells(), true); }

void TFIEC61850_Variables::Btn_CopyRowClick() {
    Grid_Copy_Row(ACG->cells(), ACG->current_row());
    Do_Copy = true;
}

void TFIEC61850_Variables::Btn_PasteRowClick() { Grid_Paste_Row(ACG->cells(), ACG->current_row(), Do_Copy); }
