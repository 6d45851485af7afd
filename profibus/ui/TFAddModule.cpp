/*
 * Takes one module's configuration, typed as hex bytes, and hands it back as a byte array with a
 * length. The constructor builds the form and wires the buttons, and Show_Config can fill the grid
 * with existing bytes. OK reads the cells through Read_Manual_Module; good bytes go to Conf_Module
 * and len_Conf_Mod before the dialog closes, while an error is shown and leaves the dialog open
 * with both results empty.
 */
#include "profibus/ui/TFAddModule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/ui/hex_entry_form.h"

TFAddModule* FAddModule = nullptr;

TFAddModule::TFAddModule(QWidget* parent) : TFDialog(parent) {
    setObjectName("FAddModule");
    setFixedSize(560, 286);
    const Hex_Entry_Form form =
        Build_Hex_Entry_Form(this, Add_SW_Code_Label(), "E_Desc_Mod", "E_Desc_Mod", "ASG_Add_Mod", 2);
    L_SW_Desc = form.description;
    Label2 = form.edit_caption;
    E_Desc_Mod = form.edit;
    Label1 = form.grid_caption;
    ASG_Add_Mod = form.grid;
    Btn_OK = form.ok;
    Btn_Cancel = form.cancel;

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { bitbtn1Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFAddModule::Set_Lang() {
    setWindowTitle(Lang(359));
    L_SW_Desc->setText(Lang(360));
    Label2->setText(Lang(361));
    Label1->setText(Lang(362));
    Btn_OK->setText(Lang(363));
    Btn_Cancel->setText(Lang(364));
}

void TFAddModule::FormShow() {
    // Column 0 carries the row headings, the hex index of the first byte in each row of 16.
    ASG_Add_Mod->set_cell(0, 1, "00");
    ASG_Add_Mod->set_cell(0, 2, "10");
}

void TFAddModule::Show_Config(const uint8_t* bytes, int count) {
    platform::GridCells& cells = ASG_Add_Mod->cells();
    platform::GridCells::Batch batch(cells);
    // Byte i goes to column i % 16 + 1 and row i / 16 + 1, because column 0 and row 0 hold
    // headings: byte 17 lands in column 2 of row 2.
    Layout_Byte_Grid(cells, 32);
    // The grid has 32 cells; a longer configuration from a project file shows its start.
    for (int i = 0; i < count && i < 32; ++i) cells.set_cell(i % 16 + 1, i / 16 + 1, Hex2(bytes[i]));
}

bool TFAddModule::Check_Conf_Module(const uint8_t* bytes, int count) { return ::Check_Conf_Module(bytes, count); }

void TFAddModule::bitbtn1Click() {
    // Cleared before the reading, so a rejected entry cannot leave the bytes of an earlier module
    // behind.
    len_Conf_Mod = 0;
    Conf_Module.fill(0);
    const Manual_Module_Reading reading = Read_Manual_Module(ASG_Add_Mod->cells());
    if (reading.error_text != 0) {
        platform::desktop().show_error(Lang_String(reading.error_text));
        return;
    }
    std::copy(reading.bytes.begin(), reading.bytes.end(), Conf_Module.begin());
    len_Conf_Mod = static_cast<int32_t>(reading.bytes.size());
    Set_Modal_Result(Result_OK);
}
