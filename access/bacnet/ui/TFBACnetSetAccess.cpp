/*
 * Shows the server's object tables in one of two modes. With Only_View set, each show loads the
 * objects of every slave from the project file and locks all columns but the Mnemonic; otherwise
 * the rows already in the grids are edited for one slave, within NByte_IN and NByte_OUT. The mode
 * and the byte counts must therefore be set before the window is shown. OK writes no file: after
 * the check it closes with Result_OK and leaves the rows in the grids.
 */
#include "access/bacnet/ui/TFBACnetSetAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "access/bacnet/grid_xml.h"
#include "access/bacnet/set_access_check.h"
#include "access/bacnet/ui/TFBACnet_Eng_Unit.h"
#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/int_text.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"

using namespace bacnet_objects;

TFBACnetSetAccess* FBACnetSetAccess = nullptr;

namespace {

constexpr int Client_Width = 874;
constexpr int Client_Height = 337;

// Header texts of the read and of the write grid, by column.
constexpr int Read_Headers[Col_Count] = {414, 415, 416, 941, 417, 418, 419, 1082, 420};
constexpr int Write_Headers[Col_Count] = {421, 422, 423, 942, 424, 425, 426, 1083, 427};
// Widths of columns 1 to 8; the slave address and the wider Mnemonic differ by mode.
constexpr int View_Widths[Col_Count] = {40, 150, 100, 144, 64, 64, 64, 40, 170};
// The slave column has width 0 because FormShow hides it in this mode, and the Mnemonic takes up
// most of the room. The first entry is not applied, as FormShow sets widths from column 1 on.
constexpr int Edit_Widths[Col_Count] = {40, 150, 100, 0, 64, 64, 64, 40, 300};

platform::Grid* make_grid(const char* name, const std::vector<std::string>& data_types) {
    auto* grid = new platform::Grid(Col_Count, Data_Rows + 1);
    grid->setObjectName(name);
    grid->set_header_height(22);
    grid->set_editor(Col_Data_Type, platform::GridEditor::DropDownList, data_types);
    // Gets no items yet, since their number depends on the slave being edited; FormShow supplies
    // them.
    grid->set_editor(Col_Position, platform::GridEditor::DropDownList);
    grid->set_editor(Col_Start_Bit, platform::GridEditor::DropDownList, Number_Items(8));
    grid->set_editor(Col_Swap, platform::GridEditor::CheckBox);
    // Done at creation because FormShow resets the grids only for viewing; when editing, it must
    // keep the rows it finds.
    Reset_Grid_Rows(grid->cells());
    return grid;
}

}  // namespace

TFBACnetSetAccess::TFBACnetSetAccess(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBACnetSetAccess");
    FormCreate();
}

// Set_Lang has to come last, as it uses the labels, tabs, grids and buttons made above it.
void TFBACnetSetAccess::FormCreate() {
    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    ACG_BACnet_in_Read = make_grid("ACG_BACnet_in_Read", BACnet_Read_Data_Types());
    ACG_BACnet_in_Write = make_grid("ACG_BACnet_in_Write", BACnet_Write_Data_Types());
    TS_BACnet_in_Read = Add_Grid_Page(PageControl1, "TS_BACnet_in_Read", ACG_BACnet_in_Read);
    TS_BACnet_in_Write = Add_Grid_Page(PageControl1, "TS_BACnet_in_Write", ACG_BACnet_in_Write);
    frame.body->addWidget(PageControl1);

    Btn_OK = Add_Band_Button(frame.P_Button, "Btn_OK", 16);
    Btn_Cancel = Add_Band_Button(frame.P_Button, "Btn_Cancel", 134);
    Btn_DelRow = Add_Band_Button(frame.P_Button, "Btn_DelRow", 252);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Btn_DelRowClick(); });
    connect(ACG_BACnet_in_Read, &platform::Grid::cell_double_clicked, this,
            [this](int row, int col) { ACG_BACnet_in_ReadDblClickCell(row, col); });
    connect(ACG_BACnet_in_Write, &platform::Grid::cell_double_clicked, this,
            [this](int row, int col) { ACG_BACnet_in_WriteDblClickCell(row, col); });
    // Only the write grid is connected, because only there does choosing a data type fill in a
    // Length.
    connect(ACG_BACnet_in_Write, &platform::Grid::combo_changed, this,
            [this](int col, const QString& text, int index, int row) {
                ACG_BACnet_in_WriteComboChange(col, text, index, row);
            });

    resize(Client_Width, Client_Height);
    // Editing is the mode unless Only_View is set before a show.
    Only_View = false;
    Set_Lang();
}

void TFBACnetSetAccess::Set_Lang() {
    setWindowTitle(Lang(410));
    L_SW_Desc->setText(Lang(411));
    PageControl1->setTabText(0, Lang(412));
    PageControl1->setTabText(1, Lang(413));
    for (int c = 0; c < Col_Count; ++c) {
        ACG_BACnet_in_Read->set_header(c, Lang_String(Read_Headers[c]));
        ACG_BACnet_in_Write->set_header(c, Lang_String(Write_Headers[c]));
    }
    Btn_OK->setText(Lang(428));
    Btn_Cancel->setText(Lang(429));
    Btn_DelRow->setText(Lang(430));
}

// Sets everything that differs between the modes in both directions, since one window serves them
// in turn and would otherwise keep the columns, locks or buttons of the last show.
void TFBACnetSetAccess::FormShow() {
    const int* widths = Only_View ? View_Widths : Edit_Widths;
    for (platform::Grid* grid : {ACG_BACnet_in_Read, ACG_BACnet_in_Write}) {
        if (Only_View)
            grid->show_column(Col_PROFIBUS_Device);
        else
            grid->hide_column(Col_PROFIBUS_Device);
        // The Mnemonic keeps its editor in both modes.
        for (int c = 0; c < Col_Mnemonic; ++c) grid->set_read_only(c, Only_View);
        for (int c = 1; c < Col_Count; ++c) grid->set_col_width(c, widths[c]);
    }
    Btn_Cancel->setVisible(!Only_View);
    Btn_DelRow->setVisible(!Only_View);
    PageControl1->setCurrentIndex(0);
    if (Only_View) {
        Load_View();
    } else {
        // The lists are as long as the slave's input and output data, so they change with the
        // slave and are renewed on each show for editing.
        ACG_BACnet_in_Read->set_items(Col_Position, Number_Items(NByte_IN));
        ACG_BACnet_in_Write->set_items(Col_Position, Number_Items(NByte_OUT));
    }
}

// Empties both grids and the load state before looking for the file, so that a missing or
// unreadable file shows empty tables and not the rows of an earlier show. A failed load is
// recorded with its message; a missing file is not treated as an error.
void TFBACnetSetAccess::Load_View() {
    Reset_Grid_Rows(ACG_BACnet_in_Read->cells());
    Reset_Grid_Rows(ACG_BACnet_in_Write->cells());
    Load_State.reset();
    const std::string& file = workspace().BACnet_SetAccess_File;
    if (!platform::file_exists(file)) return;
    platform::XmlDocument XML1;
    if (platform::Status loaded = XML1.load_file(file); !loaded) {
        Load_State.load_failed(loaded.message());
        return;
    }
    Load_State.rows_not_shown(
        Load_BACnet_Objects_View(XML1, ACG_BACnet_in_Read->cells(), ACG_BACnet_in_Write->cells()));
}

bool TFBACnetSetAccess::Controllo_dati() {
    // Both tables are checked whichever page is in front, so the message may concern a row on the
    // other page.
    const platform::Status checked =
        Check_BACnet_Objects(ACG_BACnet_in_Read->cells(), ACG_BACnet_in_Write->cells(), NByte_IN, NByte_OUT);
    if (!checked) platform::desktop().show_error(checked.message());
    return checked.ok();
}

void TFBACnetSetAccess::bitbtn1Click() {
    // When viewing, OK closes at once: the rows belong to many slaves, and one pair of byte counts
    // could not judge them. When editing, a load state that forbids saving stops before the check,
    // and either refusal keeps the window open.
    if (Only_View || (Load_State.allows_save() && Controllo_dati())) Set_Modal_Result(Result_OK);
}

void TFBACnetSetAccess::Btn_DelRowClick() {
    // Tab 0 holds the read grid, following the order in which FormCreate added the pages.
    platform::Grid* grid = PageControl1->currentIndex() == 0 ? ACG_BACnet_in_Read : ACG_BACnet_in_Write;
    // Read before the question is asked, so the number shown and the row deleted are the same.
    const int row = grid->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(431) + std::to_string(row))) Delete_Row(row, grid->cells());
}

void TFBACnetSetAccess::Delete_Row(int row, platform::GridCells& grid) { Grid_Delete_Row(row, grid); }

void TFBACnetSetAccess::ACG_BACnet_in_ReadDblClickCell(int row, int col) {
    Pick_Eng_Unit(ACG_BACnet_in_Read, row, col);
}

void TFBACnetSetAccess::ACG_BACnet_in_WriteDblClickCell(int row, int col) {
    Pick_Eng_Unit(ACG_BACnet_in_Write, row, col);
}

// Serves both grids. A double click is ignored when viewing, outside the unit column, outside the
// data rows, or while the unit dialog has not been created.
void TFBACnetSetAccess::Pick_Eng_Unit(platform::Grid* grid, int row, int col) {
    if (Only_View || col != Col_Eng_Unit || !grid->cells().is_data_row(row) || !FBACnet_Eng_Unit) return;
    // The double click may have opened an editor on the cell; it is closed before the cell is
    // read, so that it cannot get in the way of the unit set below.
    Close_Cell_Editor(grid->view());
    const std::string& unit = grid->cell(Col_Eng_Unit, row);
    FBACnet_Eng_Unit->E_Selected_EU->setText(QString::fromStdString(unit));
    // An empty or non-numeric cell is looked up as -1, so the dialog opens with whatever Desc_Unit
    // gives for that number.
    FBACnet_Eng_Unit->Label5->setText("-> " +
                                      QString::fromStdString(FBACnet_Eng_Unit->Desc_Unit(Str_To_Int_Def(unit, -1))));
    // The cell changes only on OK; leaving the dialog any other way keeps the old unit.
    if (FBACnet_Eng_Unit->ShowModal() == Result_OK)
        grid->set_cell(Col_Eng_Unit, row, FBACnet_Eng_Unit->E_Selected_EU->text().toStdString());
}

void TFBACnetSetAccess::ACG_BACnet_in_WriteComboChange(int col, const QString& text, int, int row) {
    if (col != Col_Data_Type) return;
    // Choosing "Large Analog Value" puts 8 into the row's Length, replacing what stood there; a
    // type without a preset leaves the Length alone. The value is a suggestion that can be edited,
    // as the check of the write table does not tie the Length to the type.
    if (auto length = BACnet_Write_Length_For(text.toStdString()))
        ACG_BACnet_in_Write->set_cell(Col_Length, row, *length);
}

void TFBACnetSetAccess::Load_PROFIBUS_Slave() {
    // Cleared first, so a missing or unreadable file leaves an empty list instead of the slaves of
    // an earlier call; neither case gives a message.
    PROFI_Slave_List.clear();
    const std::string& file = workspace().Net_Profi_File;
    if (!platform::file_exists(file)) return;
    platform::XmlDocument XML1;
    if (!XML1.load_file(file)) return;
    PROFI_Slave_List = Read_PROFI_Slave_Summaries(XML1);
}
