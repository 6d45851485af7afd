// The slave dialog's module commands and parameter routines. What they do to
// the GSD model is in profibus/slave_dialog_*; the pages are built in TFProfi_Dev_layout.cpp.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/int_text.h"
#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/slave_dialog_prm.h"
#include "profibus/ui/TFAddModule.h"
#include "profibus/ui/TFAddUsrPrm.h"
#include "profibus/ui/TFMoveModule.h"
#include "profibus/ui/TFProfi_Dev.h"

namespace {

// The model keeps its texts as std::string, read here as UTF-8, while the labels and edits need
// QString.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Rows from row 1, each from column 0; an empty list is one empty row.
void Show_Rows(platform::Grid* grid, const std::vector<std::vector<std::string>>& rows) {
    platform::GridCells& cells = grid->cells();
    platform::GridCells::Batch batch(cells);
    // Row 0 is the header, so three entries give four rows. An empty list still gives two, which
    // leaves one blank data row for the cursor to stand on.
    cells.set_row_count(static_cast<int>(std::max<size_t>(rows.size(), 1)) + 1);
    // The rows are blanked first because a new row may hold fewer cells than the grid has columns,
    // and the blank row of an empty list gets no cells at all.
    for (int r = 1; r < cells.row_count(); ++r) cells.clear_row(r, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            cells.set_cell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

}  // namespace

// ---- Module Selection ---------------------------------------------------------

void TFProfi_Dev::Full_Refresh() {
    // The order matters from here down: the selected modules must be listed before the parameter
    // list is built for the current one, and each parameter list before the raw, value and limit
    // displays, which read its current row.
    Show_Main_Object_GSD();
    Show_GSD_Modules();
    Show_Selected_Modules();
    Show_Prm_Module();
    Show_Prm_RAW();
    Show_Prm_Value();
    Show_Prm_Min_Max_Default();
    Show_User_Prm();
    Show_User_Prm_RAW();
    Show_User_Prm_Value();
    Show_User_Prm_Min_Max_Def();
}

// For commands that change the selection. The parameter grids keep their contents;
// AdvPageControl1Change redraws the module ones when their page is opened.
void TFProfi_Dev::Refresh_Selection() {
    Show_Main_Object_GSD();
    Show_Selected_Modules();
}

void TFProfi_Dev::Show_Main_Object_GSD() {
    const TGSD_File& g = GSDFile;
    L_Model_Name1->setText(Lang(213) + Q(g.Model_Name));
    L_Vendor_Name1->setText(Lang(214) + Q(g.Vendor_Name));
    L_Ident_Number1->setText(Lang(215) + Q(Ident_Number_Text(g.Ident_Number)));
    L_GSD_File_Name1->setText(Lang(978) + Q(File_Name_Part(g.NameFile_GSD)));
    L_Prm_Data_Len1->setText(Lang(216) + QString::number(g.Max_User_Prm_Data_Len));
    L_Prm_Data1->setText(Lang(217) + Q(Selected_Prm_Data_Text(g)));
    L_Max_Input->setText(QString::number(g.Max_Input_Len));
    L_Max_Output->setText(QString::number(g.Max_Output_Len));
    L_Max_Data->setText(QString::number(g.Max_Data_Len));
    L_Max_Module->setText(QString::number(g.Max_Module));
    L_Input->setText(QString::number(g.Byte_In_Used()));
    L_Output->setText(QString::number(g.Byte_Out_Used()));
}

// Grid row n shows Modules_List[n - 1], and SpeedButton3Click and ASG_AvaClick count on that
// order. Column 0 stays blank.
void TFProfi_Dev::Show_GSD_Modules() {
    std::vector<std::vector<std::string>> rows;
    for (const TModule& m : GSDFile.Modules_List)
        rows.push_back({"", m.Mod_Name, std::to_string(m.Byte_In()), std::to_string(m.Byte_Out()), Module_Prm_Text(m)});
    Show_Rows(ASG_Ava, rows);
}

// The same rows go to both grids, so row n in either one is Selected_Modules[n - 1].
// Current_Module depends on this for ACG_Sel_Prm.
void TFProfi_Dev::Show_Selected_Modules() {
    std::vector<std::vector<std::string>> rows;
    int slot = 1;
    for (const TModule& m : GSDFile.Selected_Modules)
        rows.push_back({std::to_string(slot++), m.Mod_Name, std::to_string(m.Byte_In()), std::to_string(m.Byte_Out()),
                        Module_Prm_Text(m)});
    Show_Rows(ASG_Sel, rows);
    Show_Rows(ACG_Sel_Prm, rows);
}

void TFProfi_Dev::Show_Messages(const std::vector<int>& texts) {
    for (int text : texts) platform::desktop().show_error(Lang_String(text));
}

void TFProfi_Dev::SpeedButton3Click() {
    const int index = ASG_Ava->current_row() - 1;
    // The header row gives -1. The blank row of an empty list gives 0, which the size check turns
    // away.
    if (index < 0 || index >= static_cast<int>(GSDFile.Modules_List.size())) return;
    const std::vector<int> messages = Insert_Module(GSDFile, index);
    Show_Messages(messages);
    // A refusal comes back as messages, and then there is nothing new to draw.
    if (messages.empty()) Refresh_Selection();
}

void TFProfi_Dev::SpeedButton1Click() {
    // Unlike the single insert, this redraws even after messages, so whatever modules did go in
    // are shown.
    Show_Messages(Insert_All_Modules(GSDFile));
    Refresh_Selection();
}

void TFProfi_Dev::SpeedButton4Click() {
    if (Remove_Module(GSDFile, ASG_Sel->current_row() - 1)) Refresh_Selection();
}

void TFProfi_Dev::SpeedButton2Click() {
    Remove_All_Modules(GSDFile);
    Refresh_Selection();
}

void TFProfi_Dev::SpeedButton5Click() {
    if (!FAddModule) return;
    FAddModule->setWindowTitle(Lang(344));
    // A text still equal to the control's own name is a placeholder and gets the caption. Anything
    // else, such as a name from an earlier use, stays as the proposal.
    if (FAddModule->E_Desc_Mod->text() == "E_Desc_Mod") FAddModule->E_Desc_Mod->setText(Lang(345));
    // A null pointer with length 0 opens the dialog without configuration bytes.
    FAddModule->Show_Config(nullptr, 0);
    if (FAddModule->ShowModal() != Result_OK) return;
    GSDFile.Selected_Modules.push_back(Make_Manual_Module(FAddModule->E_Desc_Mod->text().toStdString(),
                                                          FAddModule->Conf_Module.data(), FAddModule->len_Conf_Mod));
    Refresh_Selection();
}

// Double-clicking edits a module in place, keeping its slot. Modules that Is_Manual_Module does
// not accept are left alone.
void TFProfi_Dev::ASG_SelDblClickCell(int row) {
    const int index = row - 1;
    if (!FAddModule || index < 0 || index >= static_cast<int>(GSDFile.Selected_Modules.size())) return;
    if (!Is_Manual_Module(GSDFile.Selected_Modules[index].Module_Reference)) return;
    {
        // This reference ends with the block, so none is held while the modal dialog runs its own
        // event loop. The module is looked up by index again afterwards.
        const TModule& module = GSDFile.Selected_Modules[index];
        FAddModule->setWindowTitle(Lang(346));
        FAddModule->E_Desc_Mod->setText(Q(module.Mod_Name));
        FAddModule->Show_Config(module.Config.data(), module.Len_Config);
    }
    if (FAddModule->ShowModal() != Result_OK) return;
    Change_Manual_Module(GSDFile.Selected_Modules[index], FAddModule->E_Desc_Mod->text().toStdString(),
                         FAddModule->Conf_Module.data(), FAddModule->len_Conf_Mod);
    Refresh_Selection();
}

void TFProfi_Dev::ASG_AvaClick() {
    const int index = ASG_Ava->current_row() - 1;
    if (index < 0 || index >= static_cast<int>(GSDFile.Modules_List.size())) return;
    const TModule& module = GSDFile.Modules_List[index];
    // Clearing starts at column 1 and removes bytes left by a longer configuration: after one of
    // five bytes, one of two would otherwise still show three old ones.
    ASG_Conf->cells().clear_row(1, 1);
    // At most the first 16 bytes are shown, in columns 1 to 16.
    for (int i = 0; i < std::min(module.Len_Config, 16); ++i) ASG_Conf->set_cell(i + 1, 1, Hex2(module.Config[i]));
}

void TFProfi_Dev::MovesModuleOver1Click() {
    // The move functions take the grid row, counted from 1, not the list index that Remove_Module
    // gets. An empty result means nothing moved. The new row is selected after the redraw, so the
    // cursor follows the module and the command can be repeated.
    if (std::optional<int> row = Move_Module_Up(GSDFile, ASG_Sel->current_row())) {
        Refresh_Selection();
        ASG_Sel->select_row(*row);
    }
}

void TFProfi_Dev::MovesModuleBelow1Click() {
    if (std::optional<int> row = Move_Module_Down(GSDFile, ASG_Sel->current_row())) {
        Refresh_Selection();
        ASG_Sel->select_row(*row);
    }
}

void TFProfi_Dev::MovesModuleinPosition1Click() {
    const int row = ASG_Sel->current_row();
    if (!FMoveModule || row < 1 || row > static_cast<int>(GSDFile.Selected_Modules.size())) return;
    // The header is not a slot: five modules make six rows, so five slots are offered. The check
    // above has ruled out an empty list, whose blank row would count as one.
    FMoveModule->Offer_Slots(ASG_Sel->row_count() - 1, row);
    if (FMoveModule->ShowModal() != Result_OK) return;
    if (std::optional<int> moved = Move_Module_To(GSDFile, row, FMoveModule->Chosen_Slot())) {
        Refresh_Selection();
        ASG_Sel->select_row(*moved);
    }
}

void TFProfi_Dev::CB_Read_Mod_ConfClick() {
    const bool from_device = CB_Read_Mod_Conf->isChecked();
    SpeedButton3->setEnabled(!from_device);
    SpeedButton4->setEnabled(!from_device);
}

// ---- Parameter pages ------------------------------------------------------------

void TFProfi_Dev::AdvPageControl1Change() {
    QWidget* page = AdvPageControl1->currentWidget();
    if (page == AdvTabSheet2) {
        // Opening the page goes back to the first slot and calls the click handler directly, so
        // the dependent grids are redrawn from the current model.
        ACG_Sel_Prm->select_row(1);
        ACG_Sel_PrmClick();
    } else if (page == AdvTabSheet4) {
        ACG_User_Prm->select_row(1);
        ACG_User_PrmClick();
    } else if (page == AdvTabSheet3) {
        Show_Capabilities();
    }
}

// Turns the row chosen on the parameter page into an index into Selected_Modules, or -1 for none.
// With no modules the cursor on blank row 1 gives index 0, which is not below size 0, so the
// result is -1.
int TFProfi_Dev::Current_Module() const {
    const int index = ACG_Sel_Prm->current_row() - 1;
    return index >= 0 && index < static_cast<int>(GSDFile.Selected_Modules.size()) ? index : -1;
}

namespace {

// The column order is relied on elsewhere: Show_Raw reads the start byte from column 0.
std::vector<std::vector<std::string>> Prm_Grid_Rows(const std::vector<Prm_Row>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const Prm_Row& r : rows) out.push_back({r.byte_start, r.type, r.name, r.value, r.value_text});
    return out;
}

void Show_Prm_List(platform::Grid* grid, const std::vector<Prm_Row>& rows) {
    // Read before the rows change, since resizing the grid may move the cursor. If row 5 was
    // current and the new list has two parameters, row 5 is gone and row 1 is chosen.
    const int remembered = grid->current_row();
    Show_Rows(grid, Prm_Grid_Rows(rows));
    grid->select_row(grid->cells().is_data_row(remembered) ? remembered : 1);
}

void Show_Raw(platform::Grid* raw, const uint8_t* bytes, int count, const platform::Grid* list) {
    Fill_Byte_Grid(raw->cells(), bytes, count);
    // Moves the raw grid's cursor to the byte where the listed parameter starts. A blank row has
    // no number to parse, so the cursor stays where it is.
    if (std::optional<int32_t> b = Parse_Int(list->cell(0, list->current_row())))
        if (std::optional<Grid_Cell> cell = Byte_Cell(raw->cells(), *b)) raw->set_current_cell(cell->col, cell->row);
}

// Choices go in with the number in column 1, where Copy_Value_Cell picks it up. Without a
// definition the grid is emptied.
void Show_Values(platform::Grid* grid, const TGSD_File& gsd, const Prm_Target& target) {
    std::vector<std::vector<std::string>> rows;
    if (target.definition)
        for (const Prm_Value_Choice& c : Prm_Value_Choices(gsd, *target.definition))
            rows.push_back({"", std::to_string(c.value), c.text});
    Show_Rows(grid, rows);
}

void Show_Limits(const Prm_Target& target, int64_t value, QLabel* min, QLabel* max, QLabel* def, QLineEdit* edit) {
    if (!target.definition) return;
    min->setText(QString::number(target.definition->Min_Value));
    max->setText(QString::number(target.definition->Max_Value));
    def->setText(QString::number(target.definition->Default_Value));
    edit->setText(QString::number(value));
}

void Copy_Value_Cell(const platform::Grid* grid, int row, QLineEdit* edit) {
    const std::string& text = grid->cell(1, row);
    // The header and cells without a number leave the edit as it was.
    if (row >= 1 && Parse_Int64(text)) edit->setText(QString::fromStdString(text));
}

// Used when no module is chosen. As a named object it outlives the reference that Show_Prm_Value
// binds to it.
const std::vector<TExt_User_Prm_Data_Ref> No_References;

}  // namespace

// Without a module the list becomes one blank row, so the displays that depend on it find no
// parameter.
void TFProfi_Dev::Show_Prm_Module() {
    const int index = Current_Module();
    Show_Prm_List(ACG_Prm_Module,
                  index >= 0 ? Prm_Rows(GSDFile, &GSDFile.Selected_Modules[index]) : std::vector<Prm_Row>{});
}

void TFProfi_Dev::Show_Prm_RAW() {
    const int index = Current_Module();
    if (index < 0) {
        Show_Raw(ACG_RAW, nullptr, 0, ACG_Prm_Module);
        return;
    }
    const TModule& module = GSDFile.Selected_Modules[index];
    // The clamp keeps the count between 0 and GSD_Prm_Bytes whatever length the model carries; -1
    // becomes 0.
    Show_Raw(ACG_RAW, module.Ext_User_Prm_Data_Modify.data(),
             std::clamp(module.Ext_Module_Prm_Data_Len, 0, GSD_Prm_Bytes), ACG_Prm_Module);
}

void TFProfi_Dev::Show_Prm_Value() {
    const int index = Current_Module();
    const auto& refs = index >= 0 ? GSDFile.Selected_Modules[index].List_TExt_User_Prm_Data_Ref : No_References;
    Show_Values(ACG_Prm_Values, GSDFile, Find_Prm_Target(GSDFile, refs, ACG_Prm_Module->current_row() - 1));
}

void TFProfi_Dev::Show_Prm_Min_Max_Default() {
    const int index = Current_Module();
    if (index < 0) return;
    const TModule& module = GSDFile.Selected_Modules[index];
    const Prm_Target target =
        Find_Prm_Target(GSDFile, module.List_TExt_User_Prm_Data_Ref, ACG_Prm_Module->current_row() - 1);
    // Needed although Show_Limits tests the same thing: the call below dereferences the target
    // while its arguments are evaluated, before that test runs.
    if (!target.definition) return;
    Show_Limits(target, GSDFile.Get_Value_Prm_Modify(module, *target.reference, *target.definition), L_PRM_Min_Value,
                L_PRM_Max_Value, L_PRM_Def_Value, E_New_Prm_Value);
}

// A null module asks Prm_Rows for the slave's own parameters instead of a module's.
void TFProfi_Dev::Show_User_Prm() { Show_Prm_List(ACG_User_Prm, Prm_Rows(GSDFile, nullptr)); }

void TFProfi_Dev::Show_User_Prm_RAW() {
    // The two byte sets have separate lengths and limits. The cursor follows ACG_User_Prm in both
    // cases.
    if (GSDFile.Use_Usr_PRM_Manually) {
        Show_Raw(ACG_User_RAW, GSDFile.Data_Usr_PRM_Manually.data(),
                 std::clamp(GSDFile.Len_Usr_PRM_Manually, 0, Max_Usr_PRM_Manually), ACG_User_Prm);
    } else {
        Show_Raw(ACG_User_RAW, GSDFile.Arr_Ext_Prm_Data_Modify.data(),
                 std::clamp(GSDFile.Len_Ext_Prm_Data_Const, 0, GSD_Prm_Bytes), ACG_User_Prm);
    }
}

void TFProfi_Dev::Show_User_Prm_Value() {
    Show_Values(ACG_User_Prm_Values, GSDFile,
                Find_Prm_Target(GSDFile, GSDFile.List_TExt_User_Prm_Data_Ref, ACG_User_Prm->current_row() - 1));
}

void TFProfi_Dev::Show_User_Prm_Min_Max_Def() {
    const Prm_Target target =
        Find_Prm_Target(GSDFile, GSDFile.List_TExt_User_Prm_Data_Ref, ACG_User_Prm->current_row() - 1);
    if (!target.definition) return;
    Show_Limits(target, GSDFile.Get_Value_User_Prm_Modify(*target.reference, *target.definition), L_User_Prm_Min_Val,
                L_User_Prm_Max_Val, L_User_Prm_Def_Val, E_New_User_Prm_Val);
}

// Choosing a module rebuilds its parameter list first, because the three displays refreshed next
// read that list's current row.
void TFProfi_Dev::ACG_Sel_PrmClick() {
    Show_Prm_Module();
    ACG_Prm_ModuleClick();
}

void TFProfi_Dev::ACG_Prm_ModuleClick() {
    Show_Prm_RAW();
    Show_Prm_Value();
    Show_Prm_Min_Max_Default();
}

// Redraws only what depends on the current row. The list itself comes from Show_User_Prm, which a
// caller that changed a value must run first.
void TFProfi_Dev::ACG_User_PrmClick() {
    Show_User_Prm_RAW();
    Show_User_Prm_Value();
    Show_User_Prm_Min_Max_Def();
}

// Only fills the edit; the model changes when LbButton2Click applies it.
void TFProfi_Dev::ACG_Prm_ValuesClick(int row) { Copy_Value_Cell(ACG_Prm_Values, row, E_New_Prm_Value); }

void TFProfi_Dev::ACG_User_Prm_ValuesClick(int row) { Copy_Value_Cell(ACG_User_Prm_Values, row, E_New_User_Prm_Val); }

void TFProfi_Dev::LbButton2Click(bool default_value) {
    // When nothing is applied the page is not redrawn, so the typed text stays for correction. On
    // success the redraw reads the value back from the model into the edit.
    if (!Apply_Module_Prm(GSDFile, Current_Module(), ACG_Prm_Module->current_row() - 1,
                          default_value ? Prm_Apply::Default : Prm_Apply::Typed, E_New_Prm_Value->text().toStdString()))
        return;
    ACG_Sel_PrmClick();
    Show_Main_Object_GSD();  // the summary lists the parameter bytes too
}

void TFProfi_Dev::LbButton4Click(bool default_value) {
    if (!Apply_User_Prm(GSDFile, ACG_User_Prm->current_row() - 1, default_value ? Prm_Apply::Default : Prm_Apply::Typed,
                        E_New_User_Prm_Val->text().toStdString()))
        return;
    Show_User_Prm();
    ACG_User_PrmClick();
}

void TFProfi_Dev::LbButton6Click() {
    if (!FAddUsrPrm) return;
    // The dialog works on its own bytes, so cancelling leaves the model unchanged.
    FAddUsrPrm->Show_Bytes(GSDFile.Data_Usr_PRM_Manually.data(), GSDFile.Len_Usr_PRM_Manually);
    if (FAddUsrPrm->ShowModal() != Result_OK) return;
    // The length must be stored with the bytes: when three replace five, the last two old ones
    // remain in the array and only the length excludes them.
    GSDFile.Len_Usr_PRM_Manually = FAddUsrPrm->len_User_PRM;
    std::copy_n(FAddUsrPrm->User_PRM.begin(), FAddUsrPrm->len_User_PRM, GSDFile.Data_Usr_PRM_Manually.begin());
    Show_Manual_User_Prm_Labels();
    // With the box cleared the raw grid shows the other byte set, which this command does not
    // touch.
    if (CB_Use_PRM_Man->isChecked()) Show_User_Prm_RAW();
}

void TFProfi_Dev::CB_Use_PRM_ManClick() {
    // Only the flag changes. Both byte sets stay in the model, so switching back loses nothing.
    GSDFile.Use_Usr_PRM_Manually = CB_Use_PRM_Man->isChecked();
    Show_User_Prm_RAW();
}
