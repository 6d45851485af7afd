/*
 * Builds and runs the window that edits the client's read and write tables. Two column lists
 * describe the grids, and FormCreate turns them into widgets once. Each show then empties the
 * grids, reads the network type, adapts the address column to it and loads the file, noting in
 * load_state_ how that went. OK consults load_state_, checks both tables against the same network
 * type, and closes the window only after the file has been saved. An event filter adds tooltips to
 * one column of the read grid.
 */
#include "access/bacnet/ui/TFBACnetAccess.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "access/bacnet/client_tables.h"
#include "access/bacnet/grid_xml.h"
#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

using namespace bacnet_client;
using platform::GridEditor;

TFBACnetAccess* FBACnetAccess = nullptr;

namespace {

constexpr int Client_Height = 337;
constexpr int Wide_Screen = 1150;
constexpr int Wide_Width = 1100;
constexpr int Narrow_Width = 1000;
constexpr int Positions = 6000;

// An entry's place in its list is its grid column, so the order must agree with the column
// constants used for the cells.
struct Column {
    int header;  // text number
    int width;
    GridEditor editor;
    std::vector<std::string> items;
};

// Must be initialised before read_columns or write_columns is first called, because each copies it
// once into its own static list.
const std::vector<std::string> Start_Bits = Number_Items(8);

// The address header 887 is only a starting text: FormShow replaces it with 888 for an MSTP
// network. Inserting an entry shifts the columns after it, and with them the cells that the load,
// the check and the save use.
const std::vector<Column>& read_columns() {
    static const std::vector<Column> columns = {
        {886, 32, GridEditor::Text, {}},
        {887, 90, GridEditor::Text, {}},
        {889,
         125,
         GridEditor::EditableDropDown,
         {"Accumulator", "Multi-State Input", "Multi-State Output", "Analog Input", "Analog Output", "Binary Input",
          "Binary Output", "Integer Value", "Large Analog Value", "Positive Integer Value"}},
        {890, 56, GridEditor::Text, {}},
        {891,
         115,
         GridEditor::EditableDropDown,
         {"Present Value (85)", "Object Identifier (75)", "Units (117)", "Scale (187)", "PreScale (185)",
          "Polarity (84)", "Event State (36)", "Status Flags (111)", "Object Type (79)", "Number of States (74)"}},
        {892, 45, GridEditor::Text, {}},
        {893, 58, GridEditor::Text, {}},
        {894, 50, GridEditor::Text, {}},
        {895, 56, GridEditor::DropDownList, {}},
        {896, 56, GridEditor::DropDownList, Start_Bits},
        {897, 385, GridEditor::Text, {}},
    };
    return columns;
}

// Follows the same rule of order as the read list, but has columns of its own, so a column number
// of one table must not be used on the other. Here the address header changes between 899 and 900.
const std::vector<Column>& write_columns() {
    static const std::vector<Column> columns = {
        {898, 32, GridEditor::Text, {}},
        {899, 90, GridEditor::Text, {}},
        {901,
         125,
         GridEditor::EditableDropDown,
         {"Multi-State Output", "Analog Output", "Binary Output", "Integer Value", "Large Analog Value",
          "Positive Integer Value"}},
        {902,
         100,
         GridEditor::DropDownList,
         {"Null", "Boolean", "Unsigned Int", "Signed Int", "Real", "Double", "Octet String", "Character String",
          "Bit String", "Enumerated", "Date", "Time", "Object ID"}},
        {903, 56, GridEditor::Text, {}},
        {904, 100, GridEditor::EditableDropDown, {"Present Value (85)"}},
        {905, 56, GridEditor::Text, {}},
        {906, 45, GridEditor::Text, {}},
        {907, 55, GridEditor::CheckBox, {}},
        {908, 45, GridEditor::CheckBox, {}},
        {909, 58, GridEditor::Text, {}},
        {910, 50, GridEditor::Text, {}},
        {911, 56, GridEditor::DropDownList, {}},
        {912, 56, GridEditor::DropDownList, Start_Bits},
        {913, 144, GridEditor::Text, {}},
    };
    return columns;
}

platform::Grid* make_grid(const char* name, const std::vector<Column>& columns) {
    // The additional row is the header row; data rows count from 1.
    auto* grid = new platform::Grid(static_cast<int>(columns.size()), Data_Rows + 1);
    grid->setObjectName(name);
    grid->set_header_height(22);
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        // Column 0 gets a width and later a header text, but no editor from its entry.
        if (col > 0) grid->set_editor(col, columns[c].editor, columns[c].items);
        grid->set_col_width(col, columns[c].width);
    }
    return grid;
}

}  // namespace

TFBACnetAccess::TFBACnetAccess(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBACnetAccess");
    FormCreate();
}

// The order matters: the grids must exist before they are put on pages, and all labels, buttons
// and tabs before Set_Lang, which uses their pointers unchecked.
void TFBACnetAccess::FormCreate() {
    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    ACG1 = make_grid("ACG1", read_columns());
    ACG2 = make_grid("ACG2", write_columns());
    TS_BACnet_Read = Add_Grid_Page(PageControl1, "TS_BACnet_Read", ACG1);
    TS_BACnet_Write = Add_Grid_Page(PageControl1, "TS_BACnet_Write", ACG2);
    frame.body->addWidget(PageControl1);
    // Qt delivers the tooltip events of a table view's cells to its viewport, so a filter on the
    // view itself would not see them there.
    ACG1->view()->viewport()->installEventFilter(this);

    Btn_OK = Add_Band_Button(frame.P_Button, "Btn_OK", 16);
    Btn_Cancel = Add_Band_Button(frame.P_Button, "Btn_Cancel", 134);
    Btn_DelRow = Add_Band_Button(frame.P_Button, "Btn_DelRow", 252);
    Btn_InsRow = Add_Band_Button(frame.P_Button, "Btn_InsRow", 370);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Btn_DelRowClick(); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { Btn_InsRowClick(); });

    const QScreen* screen = QApplication::primaryScreen();
    // The width is settled once, at creation: a screen 1150 wide still gets the 1000 window, one
    // of 1151 gets 1100. Without a primary screen the narrow width is used.
    const bool wide = screen && screen->geometry().width() > Wide_Screen;
    resize(wide ? Wide_Width : Narrow_Width, Client_Height);
    Set_Lang();
    // The Position lists are generated here because they are far too long to spell out in the
    // column lists; they do not depend on the language, so Set_Lang need not repeat them.
    ACG1->set_items(read::Col_Position, Number_Items(Positions));
    ACG2->set_items(write::Col_Position, Number_Items(Positions));
}

// Works on the finished widgets and can be run again for another language. It writes the 887 and
// 899 texts to the address columns; the choice by network type is made in FormShow.
void TFBACnetAccess::Set_Lang() {
    setWindowTitle(Lang(878));
    L_SW_Desc->setText(Lang(879));
    Btn_OK->setText(Lang(880));
    Btn_Cancel->setText(Lang(881));
    Btn_DelRow->setText(Lang(882));
    Btn_InsRow->setText(Lang(883));
    PageControl1->setTabText(0, Lang(884));
    PageControl1->setTabText(1, Lang(885));
    for (size_t c = 0; c < read_columns().size(); ++c)
        ACG1->set_header(static_cast<int>(c), Lang_String(read_columns()[c].header));
    for (size_t c = 0; c < write_columns().size(); ++c)
        ACG2->set_header(static_cast<int>(c), Lang_String(write_columns()[c].header));
}

void TFBACnetAccess::FormShow() {
    // Emptying the grids first drops what an earlier, cancelled show left behind, and means that
    // each early return below leaves empty tables rather than old rows.
    Reset_Grid_Rows(ACG1->cells());
    Reset_Grid_Rows(ACG2->cells());
    PageControl1->setCurrentIndex(0);

    // An unreadable type is reported but does not stop the show: the window goes on as for an IP
    // network and still loads the table file.
    const std::optional<int> type = Read_BACnet_Master_Type(workspace().Pargen_File);
    if (!type) platform::desktop().show_error(Lang_String(935));
    App_BACnet_Type = type.value_or(Type_IP);
    // For any other network type the address column is hidden in both grids. It must be shown
    // again explicitly, since the same window may have hidden it on an earlier show.
    const bool has_address = App_BACnet_Type == Type_IP || App_BACnet_Type == Type_MSTP;
    ACG1->set_header(Col_Address, Lang_String(App_BACnet_Type == Type_MSTP ? 888 : 887));
    ACG2->set_header(Col_Address, Lang_String(App_BACnet_Type == Type_MSTP ? 900 : 899));
    for (platform::Grid* grid : {ACG1, ACG2}) {
        if (has_address)
            grid->show_column(Col_Address);
        else
            grid->hide_column(Col_Address);
    }

    // Cleared before the returns below, so that a failure of an earlier show does not carry over
    // to this one. A missing file is not reported and leaves both tables empty.
    load_state_.reset();
    const std::string& file = workspace().BACnet_Access_File;
    if (!platform::file_exists(file)) return;
    platform::XmlDocument XML1;
    if (platform::Status loaded = XML1.load_file(file); !loaded) {
        load_state_.load_failed(loaded.message());
        return;
    }
    // Hands over how many rows found no place in the grids, so that OK can take into account that
    // saving would write the file without them.
    load_state_.rows_not_shown(Load_BACnet_Access(XML1, ACG1->cells(), ACG2->cells()));
}

bool TFBACnetAccess::Controllo_dati() {
    const platform::Status checked = Check_BACnet_Client_Tables(ACG1->cells(), ACG2->cells(), App_BACnet_Type);
    if (!checked) platform::desktop().show_error(checked.message());
    return checked.ok();
}

// The load state is asked first, so the tables are not even checked when saving is ruled out. The
// file is written from the grids alone, and a failed check or save leaves the window open with the
// entries intact.
void TFBACnetAccess::Btn_OKClick() {
    if (!load_state_.allows_save() || !Controllo_dati()) return;
    platform::XmlDocument XML1;
    Write_BACnet_Access(ACG1->cells(), ACG2->cells(), App_BACnet_Type, Model_Type(), XML1);
    if (platform::Status saved = XML1.save_file(workspace().BACnet_Access_File); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

// The read page was added first in FormCreate, so it has index 0; changing the order of the pages
// would send the row buttons to the wrong table.
platform::Grid* TFBACnetAccess::Active_Grid() const { return PageControl1->currentIndex() == 0 ? ACG1 : ACG2; }

void TFBACnetAccess::Btn_DelRowClick() {
    platform::Grid* grid = Active_Grid();
    // Fetched once, before the question, so the row named in the question is the one deleted.
    const int row = grid->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(914) + std::to_string(row))) Delete_Row(row, grid->cells());
}

void TFBACnetAccess::Btn_InsRowClick() {
    platform::Grid* grid = Active_Grid();
    Insert_Row(grid->current_row(), grid->cells());
}

void TFBACnetAccess::Delete_Row(int Num_Row, platform::GridCells& SGA) { Grid_Delete_Row(Num_Row, SGA); }

void TFBACnetAccess::Insert_Row(int Num_Row, platform::GridCells& app_SGA) { Grid_Insert_Row(Num_Row, app_SGA); }

QString TFBACnetAccess::Str_Hint_Read(int ARow, int ACol) const {
    // An empty text means no tooltip. The row test comes before the cells are read, so the hint is
    // built from data rows only.
    if (ACol != read::Col_NByte || !ACG1->cells().is_data_row(ARow)) return {};
    return QString::fromStdString(
        Read_NByte_Hint(ACG1->cell(Col_Object_Type, ARow), ACG1->cell(read::Col_Property, ARow)));
}

bool TFBACnetAccess::eventFilter(QObject* watched, QEvent* event) {
    // A tooltip event is a QHelpEvent, which makes the cast below valid, and its position is in
    // viewport coordinates, as indexAt expects.
    if (event->type() == QEvent::ToolTip && watched == ACG1->view()->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = ACG1->view()->indexAt(help->pos());
        // The index counts model rows while Str_Hint_Read expects grid rows, hence the conversion;
        // the column number is used as it is.
        const QString hint =
            index.isValid() ? Str_Hint_Read(platform::GridModel::to_grid_row(index.row()), index.column()) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, ACG1->view()->viewport());
        // The event is consumed even without a hint, so no default tooltip appears and one left
        // from another cell is hidden.
        return true;
    }
    return TFDialog::eventFilter(watched, event);
}
