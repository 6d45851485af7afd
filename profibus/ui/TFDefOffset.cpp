/*
 * Edits, for each slave of the project, the offsets and mnemonics of its input and output bytes.
 * FormShow loads the map into List_Slaves_DN and lists the slaves; a click on one copies its bytes
 * into the two byte grids. The grids are a working copy of the slave at Slave_Before_Select, so
 * they are read back into the list before another slave is shown and before OK checks and saves.
 * Cancel writes nothing, and the next show loads the list again from the files.
 */
#include "profibus/ui/TFDefOffset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/def_offset_map.h"

TFDefOffset* FDefOffset = nullptr;

namespace {

// Column numbers shared by the input and output grids, so that filling, reading back and the
// offset editor agree.
constexpr int Col_Byte = 0, Col_Offset = 1, Col_Mnemonic = 2;

platform::Grid* Byte_Grid(QWidget* parent, const char* name) {
    auto* grid = new platform::Grid(3, 1, parent);
    grid->setObjectName(name);
    grid->set_col_width(Col_Byte, 60);
    grid->set_col_width(Col_Offset, 90);
    grid->set_col_width(Col_Mnemonic, 300);
    return grid;
}

// Shows one direction of a slave, a row per offset. Byte i stands on row i + 1 below the header,
// so a slave with 4 bytes gives 5 rows. The number of offsets decides the row count; a shorter
// mnemonic list leaves blank cells.
void Fill_Byte_Grid(platform::Grid* grid, const std::vector<std::string>& offsets,
                    const std::vector<std::string>& mnemonics) {
    auto& cells = grid->cells();
    platform::GridCells::Batch batch(cells);
    cells.set_row_count(1 + static_cast<int>(offsets.size()));
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        cells.set_cell(Col_Byte, row, std::to_string(i));
        cells.set_cell(Col_Offset, row, offsets[i]);
        cells.set_cell(Col_Mnemonic, row, i < mnemonics.size() ? mnemonics[i] : std::string());
    }
}

// The reverse of Fill_Byte_Grid. It overwrites existing entries and never grows a vector, so the
// byte counts of a slave cannot change here, and text typed beside a byte that has no mnemonic
// entry is dropped.
void Read_Byte_Grid(const platform::Grid* grid, std::vector<std::string>& offsets, std::vector<std::string>& mnemonics) {
    for (int row = 1; row < grid->row_count() && row - 1 < static_cast<int>(offsets.size()); ++row) {
        offsets[row - 1] = grid->cell(Col_Offset, row);
        if (row - 1 < static_cast<int>(mnemonics.size())) mnemonics[row - 1] = grid->cell(Col_Mnemonic, row);
    }
}

}  // namespace

TFDefOffset::TFDefOffset(QWidget* parent) : TFDialog(parent) {
    setObjectName("FDefOffset");
    Apply_Window_Style(this);
    resize(482, 548);

    L_SW_Desc = Add_Title_Band(this, Add_SW_Code_Label(), "L_SW_Desc");
    QWidget* title = L_SW_Desc->parentWidget();
    title->setObjectName("Panel4");
    title->setFixedHeight(63);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("Splitter1");
    auto* slave_panel = new QWidget(splitter);
    slave_panel->setObjectName("Panel1");
    Label1 = new QLabel(slave_panel);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    ACG_DN_Slaves = new platform::Grid(4, 1, slave_panel);
    ACG_DN_Slaves->setObjectName("ACG_DN_Slaves");
    const int slave_widths[4] = {60, 90, 90, 220};
    for (int col = 0; col < 4; ++col) {
        ACG_DN_Slaves->set_col_width(col, slave_widths[col]);
        // The slave list is for selection only; edits are made in the byte grids below it.
        ACG_DN_Slaves->set_read_only(col, true);
    }
    auto* slave_layout = new QVBoxLayout(slave_panel);
    slave_layout->addWidget(Label1);
    slave_layout->addWidget(ACG_DN_Slaves);

    auto* byte_panel = new QWidget(splitter);
    byte_panel->setObjectName("Panel3");
    Label2 = new QLabel(byte_panel);
    Label2->setObjectName("Label2");
    Label2->setTextFormat(Qt::PlainText);
    Label3 = new QLabel(byte_panel);
    Label3->setObjectName("Label3");
    Label3->setTextFormat(Qt::PlainText);
    PageControl1 = new QTabWidget(byte_panel);
    PageControl1->setObjectName("PageControl1");
    ACG_ByteIN = Byte_Grid(PageControl1, "ACG_ByteIN");
    ACG_ByteOUT = Byte_Grid(PageControl1, "ACG_ByteOUT");
    PageControl1->addTab(ACG_ByteIN, QString());
    PageControl1->addTab(ACG_ByteOUT, QString());
    auto* byte_layout = new QVBoxLayout(byte_panel);
    byte_layout->addWidget(Label2);
    byte_layout->addWidget(Label3);
    byte_layout->addWidget(PageControl1, 1);
    splitter->setSizes({169, 276});

    auto* buttons = new QWidget(this);
    buttons->setObjectName("P_Button");
    buttons->setFixedHeight(40);
    Btn_OK = new QPushButton(buttons);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton(buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    auto* button_layout = new QHBoxLayout(buttons);
    button_layout->addStretch();
    button_layout->addWidget(Btn_OK);
    button_layout->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(ACG_DN_Slaves, &platform::Grid::cell_clicked, this, [this](int row, int) {
        if (row >= 1) ACG_DN_SlavesClick(row);  // the header row selects nothing
    });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { bitbtn1Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFDefOffset::Set_Lang() {
    setWindowTitle(Lang(118));
    L_SW_Desc->setText(Lang(119));
    Label1->setText(Lang(120));
    // Header texts lie in consecutive entries: 121 to 124 for the slave columns, 127 to 129 for
    // the input grid and 130 to 132 for the output grid.
    for (int col = 0; col < 4; ++col) ACG_DN_Slaves->set_header(col, Lang_String(121 + col));
    PageControl1->setTabText(0, Lang(125));
    PageControl1->setTabText(1, Lang(126));
    for (int col = 0; col < 3; ++col) {
        ACG_ByteIN->set_header(col, Lang_String(127 + col));
        ACG_ByteOUT->set_header(col, Lang_String(130 + col));
    }
    Btn_OK->setText(Lang(133));
    Btn_Cancel->setText(Lang(134));
}

void TFDefOffset::FormShow() {
    const int model = Model_Type();
    const bool devicenet = Is_DeviceNet_Model(model);
    // These two captions depend on the model, so they are chosen at each show and Set_Lang leaves
    // them alone.
    Label2->setText(Lang(devicenet ? 135 : 137));
    Label3->setText(Lang(devicenet ? 136 : 138));
    List_Slaves_DN.clear();
    ACG_DN_Slaves->set_row_count(1);
    // Must be reset before Select_First runs. With an old index still set, the first click would
    // read the grids of the previous show into the freshly loaded list.
    Slave_Before_Select = -1;

    const std::string& project_dir = workspace().Project_Dir;
    const Offset_Limits limits = Load_Offset_Limits(platform::join_path(project_dir, "pargen.xml"), model);
    // The limits come from the project and the model, so the drop-down lists of offsets are
    // rebuilt at each show and replace the defaults of 500.
    MAX_BYTE_IN = limits.Max_Byte_IN;
    MAX_BYTE_OUT = limits.Max_Byte_OUT;
    ACG_ByteIN->set_editor(Col_Offset, platform::GridEditor::DropDownList, Offset_Items(MAX_BYTE_IN));
    ACG_ByteOUT->set_editor(Col_Offset, platform::GridEditor::DropDownList, Offset_Items(MAX_BYTE_OUT));

    auto loaded = Load_Offset_Map(platform::join_path(project_dir, "Net_Profi.xml"), workspace().DefOffset_File);
    // An error from an earlier show must not block OK once the files load again.
    load_error_.clear();
    if (!loaded) {
        // The list stays empty after a failed load, and the kept message makes OK refuse to save
        // that empty list.
        load_error_ = loaded.message();
        platform::desktop().show_error(load_error_);
    } else {
        List_Slaves_DN = std::move(*loaded);
    }
    auto& cells = ACG_DN_Slaves->cells();
    cells.set_row_count(1 + static_cast<int>(List_Slaves_DN.size()));
    for (size_t i = 0; i < List_Slaves_DN.size(); ++i) {
        const auto& slave = List_Slaves_DN[i];
        // Row 0 is the header, so list index i is shown on row i + 1; ACG_DN_SlavesClick undoes
        // this shift.
        const int row = static_cast<int>(i) + 1;
        cells.set_cell(0, row, std::to_string(slave.ID));
        cells.set_cell(1, row, std::to_string(slave.ByteIN));
        cells.set_cell(2, row, std::to_string(slave.ByteOUT));
        cells.set_cell(3, row, slave.Model_N);
    }
    Select_First();
}

void TFDefOffset::Select_First() {
    if (List_Slaves_DN.empty()) {
        // With no slave the index is still -1, which makes Update_Slave_DN cut both byte grids
        // down to their headers.
        Update_Slave_DN();
        return;
    }
    ACG_DN_SlavesClick(1);
}

void TFDefOffset::ACG_DN_SlavesClick(int row) {
    if (row < 1 || row > static_cast<int>(List_Slaves_DN.size())) return;
    // The edits are saved while Slave_Before_Select still names the slave they belong to. Moving
    // the index first would write them into the newly clicked slave. A second click on the same
    // row is harmless, as the saved values are shown again.
    if (Slave_Before_Select != -1) Save_Data_ByteIN_ByteOUT();
    ACG_DN_Slaves->select_row(row);
    Slave_Before_Select = row - 1;
    Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN() {
    // Nothing selected, or an index outside the list: the grids keep their header row only, so no
    // bytes of another slave stay visible.
    if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size())) {
        ACG_ByteIN->set_row_count(1);
        ACG_ByteOUT->set_row_count(1);
        return;
    }
    const auto& slave = List_Slaves_DN[Slave_Before_Select];
    Fill_Byte_Grid(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
    Fill_Byte_Grid(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
}

bool TFDefOffset::Save_Data_ByteIN_ByteOUT() {
    // With no selected slave there is nothing to read back, which counts as success.
    if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size())) return true;
    auto& slave = List_Slaves_DN[Slave_Before_Select];
    Read_Byte_Grid(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
    Read_Byte_Grid(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
    return true;
}

void TFDefOffset::bitbtn1Click() {
    // Checked before anything else, so that a map which could not be read is never written over.
    if (!load_error_.empty()) {
        platform::desktop().show_error(load_error_ + "\nThe offset map was not read and is not saved.");
        return;
    }
    // The slave on display has its latest edits only in the grids; they have to reach the list
    // before it is checked and saved.
    Save_Data_ByteIN_ByteOUT();
    // A result here is the text of a clash. The dialog stays open with the edits in place, and the
    // file is not written.
    if (auto clash = Check_Data(List_Slaves_DN, Model_Type())) {
        platform::desktop().show_error(*clash);
        return;
    }
    // The dialog closes with OK only after the file has been written; after a failed save the user
    // can try again or cancel.
    if (auto saved = Save_Offset_Map(workspace().DefOffset_File, List_Slaves_DN); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}
