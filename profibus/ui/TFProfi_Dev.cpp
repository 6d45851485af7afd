/*
 * Runs the life of the slave dialog from construction to its modal result. The constructor builds
 * the pages, and after that Set_Lang fills in the texts by looking up object names, so the
 * controls must exist and be named before it runs. FormShow starts each show with a fresh GSDFile,
 * decodes the GSD file into it and then puts the stored modules and hand-typed parameters back.
 * gsd_loaded_ records whether that decode worked: it selects the summary texts and lets
 * bitbtn1Click go on to check the input and close with Result_OK.
 */
#include "profibus/ui/TFProfi_Dev.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/slave_dialog_logic.h"

// Null until something assigns it; the constructor does not register the dialog here.
TFProfi_Dev* FProfi_Dev = nullptr;

namespace {

// Texts of the named controls: labels, check boxes and buttons get the text as
// their caption, hint entries as their tool tip.
struct Control_Text {
    // Must equal the control's objectName exactly; Set_Lang silently skips an entry whose name it
    // does not find.
    const char* name;
    int text;
    bool hint = false;
};
// A control may have two rows: SpeedButton1 takes 241 as its caption and 249 as its tool tip. The
// 320 of CB_En_Modbus_TO is provisional, because Set_Lang replaces it with the caption for the
// current model.
constexpr Control_Text Control_Texts[] = {{"Label1", 204},
                                          {"Label56", 205},
                                          {"Btn_OK", 211},
                                          {"Btn_Cancel", 212},
                                          {"CB_Read_Mod_Conf", 218},
                                          {"Label4", 219},
                                          {"Label5", 227},
                                          {"Label3", 232},
                                          {"Label6", 233},
                                          {"Label7", 234},
                                          {"Label8", 235},
                                          {"Label9", 236},
                                          {"Label14", 237},
                                          {"Label15", 238},
                                          {"Label16", 239},
                                          {"SpeedButton5", 240},
                                          {"SpeedButton1", 241},
                                          {"SpeedButton2", 242},
                                          {"Label2", 243},
                                          {"SB_Move_Over", 244, true},
                                          {"SB_Move_Below", 245, true},
                                          {"SB_Move_Position", 246, true},
                                          {"SpeedButton3", 247, true},
                                          {"SpeedButton4", 248, true},
                                          {"SpeedButton1", 249, true},
                                          {"SpeedButton2", 250, true},
                                          {"SpeedButton5", 251, true},
                                          {"MovesModuleOver1", 252},
                                          {"MovesModuleBelow1", 253},
                                          {"MovesModuleinPosition1", 254},
                                          {"CB_SendBroadcast", 875},
                                          // User Parameters
                                          {"Label46", 255},
                                          {"Label47", 261},
                                          {"CB_Use_PRM_Man", 262},
                                          {"LbButton6", 265},
                                          {"Label48", 266},
                                          {"Label49", 267},
                                          {"Label52", 268},
                                          {"Label53", 269},
                                          {"Label55", 270},
                                          {"LbButton4", 271},
                                          {"LbButton5", 272},
                                          // Module Parameters
                                          {"Label13", 275},
                                          {"Label17", 281},
                                          {"Label12", 287},
                                          {"Label25", 288},
                                          {"Label18", 289},
                                          {"Label20", 290},
                                          {"Label22", 291},
                                          {"Label24", 292},
                                          {"LbButton2", 293},
                                          {"LbButton3", 294},
                                          // Capabilities
                                          {"Label26", 297},
                                          {"Label27", 298},
                                          {"Label28", 299},
                                          {"Label29", 300},
                                          {"Label30", 301},
                                          {"Label31", 302},
                                          {"Label32", 303},
                                          {"Label33", 304},
                                          {"Label34", 305},
                                          {"Label35", 306},
                                          {"Label36", 307},
                                          {"Label37", 308},
                                          {"Label38", 309},
                                          {"Label39", 310},
                                          {"Label40", 311},
                                          {"Label41", 312},
                                          {"Label42", 313},
                                          {"Label43", 314},
                                          {"Label44", 315},
                                          {"Label45", 316},
                                          // Options
                                          {"CB_En_Sync", 317},
                                          {"CB_En_Freeze", 318},
                                          {"CB_En_PROFI_TO", 319},
                                          {"CB_En_Modbus_TO", 320},
                                          {"Label54", 326}};

// Header texts of the list grids: the first text number and the column it starts at.
struct Grid_Headers {
    const char* grid;
    // Text numbers run on with the columns, so a grid's headers must be consecutive in the text
    // table.
    int first_text;
    int first_col;
    int count;
};
// ASG_Ava, for example, puts texts 228 to 231 into columns 1 to 4 and leaves column 0 without a
// header.
constexpr Grid_Headers Grid_Header_Texts[] = {{"ASG_Sel", 220, 0, 7},       {"ASG_Ava", 228, 1, 4},
                                              {"ACG_User_Prm", 256, 0, 5},  {"ACG_User_Prm_Values", 273, 1, 2},
                                              {"ACG_Sel_Prm", 276, 0, 5},   {"ACG_Prm_Module", 282, 0, 5},
                                              {"ACG_Prm_Values", 295, 1, 2}};

}  // namespace

TFProfi_Dev::TFProfi_Dev(QWidget* parent) : TFDialog(parent) {
    setObjectName("FProfi_Dev");
    Apply_Window_Style(this);
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    auto* address = new QHBoxLayout;
    Plain_Label(this, "Label1", 0, 0);
    E_ID = new QLineEdit("1", this);
    E_ID->setObjectName("E_ID");
    Plain_Label(this, "Label56", 0, 0);
    E_ID_Modbus = new QLineEdit("1", this);
    E_ID_Modbus->setObjectName("E_ID_Modbus");
    address->addWidget(findChild<QLabel*>("Label1"));
    address->addWidget(E_ID);
    address->addWidget(findChild<QLabel*>("Label56"));
    address->addWidget(E_ID_Modbus);
    address->addStretch();
    layout->addLayout(address);

    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName("AdvPageControl1");
    layout->addWidget(AdvPageControl1, 1);
    // The order of these calls is the order of the tabs, and Set_Lang captions tabs by index. The
    // user parameters therefore come second and the module parameters third, whatever the numbers
    // in the sheet names suggest.
    Build_Module_Page();
    Build_Parameter_Page(true);
    Build_Parameter_Page(false);
    Build_Capabilities_Page();
    Build_Options_Page();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setDefault(true);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    layout->addLayout(buttons);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { bitbtn1Click(); }); });
    // Cancel undoes nothing in GSDFile, so the caller must take the result only after Result_OK.
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged and would run the handler on a half-built dialog.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this,
            [this] { Guarded_Call([this] { AdvPageControl1Change(); }); });
    Layout_Options();
    Set_Lang();
}

void TFProfi_Dev::Set_Lang() {
    setWindowTitle(Lang(203));
    // The five tabs take texts 206 to 210 in the order they were added.
    for (int page = 0; page < 5; ++page) AdvPageControl1->setTabText(page, Lang(206 + page));
    for (const Control_Text& c : Control_Texts) {
        QObject* target = findChild<QObject*>(c.name);
        // The tool tip test has to come first: a tool button is also a QAbstractButton, and its
        // hint row would otherwise overwrite its caption. Menu actions are not widgets and fall
        // through to the last branch.
        if (auto* w = qobject_cast<QWidget*>(target); w && c.hint) {
            w->setToolTip(Lang(c.text));
        } else if (auto* label = qobject_cast<QLabel*>(target)) {
            label->setText(Lang(c.text));
        } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->setText(Lang(c.text));
        } else if (auto* action = qobject_cast<QAction*>(target)) {
            action->setText(Lang(c.text));
        }
    }
    for (const Grid_Headers& h : Grid_Header_Texts) {
        // The result is used without a null check, so each grid named in Grid_Header_Texts must
        // have been built under that name.
        auto* grid = findChild<platform::Grid*>(h.grid);
        for (int k = 0; k < h.count; ++k) grid->set_header(h.first_col + k, Lang_String(h.first_text + k));
    }
    // Has to follow the table loop, which has just written text 320; model 4, for example, needs
    // 323 here.
    CB_En_Modbus_TO->setText(Lang(Modbus_Timeout_Caption()));
    // The summary mixes translated text with model data, so a language change rebuilds it from
    // GSDFile, or from the bare texts while no GSD file is decoded.
    if (gsd_loaded_) {
        Show_Main_Object_GSD();
    } else {
        L_Model_Name1->setText(Lang(213));
        L_Vendor_Name1->setText(Lang(214));
        L_Ident_Number1->setText(Lang(215));
        L_Prm_Data_Len1->setText(Lang(216) + "0");
        L_Prm_Data1->setText(Lang(217));
        L_GSD_File_Name1->setText(Lang(978));
    }
    Show_Manual_User_Prm_Labels();
}

void TFProfi_Dev::FormShow() {
    ASG_Conf->cells().clear_row(1, 1);
    // Reset before Set_Lang below, which would otherwise take the branch for a decoded model while
    // GSDFile is empty.
    gsd_loaded_ = false;
    GSDFile = TGSD_File();
    // Drawn from the empty model first, because a failed decode skips both calls of Full_Refresh
    // further down.
    Show_GSD_Modules();
    Show_Selected_Modules();
    Set_Lang();  // the summary's bare texts
    for (QLabel* l : {L_Max_Input, L_Max_Output, L_Max_Data, L_Max_Module, L_Input, L_Output}) l->setText("0");
    // Only a new slave starts with no modules and address 1; when editing, the list and the
    // address primed by the caller stay.
    if (New_Dev == 1) {
        List_Mod_Sel.clear();
        E_ID->setText("1");
    }
    // If another tab was current, this emits currentChanged at once, so AdvPageControl1Change runs
    // while GSDFile is still the empty model.
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);

    // A fresh model for every show, so a slave never gets the modules of the one shown before.
    GSDFile.NameFile_GSD = File_GSD;
    const platform::Status decoded = GSDFile.Decode_File();
    if (decoded.ok()) {
        gsd_loaded_ = true;
        Full_Refresh();
    } else {
        // Drops whatever the failed decode had already stored and keeps just the file name. The
        // message is kept as well, because bitbtn1Click shows it again when it refuses OK.
        GSDFile = TGSD_File();
        GSDFile.NameFile_GSD = File_GSD;
        gsd_error_ = decoded.message();
        platform::desktop().show_error(gsd_error_);
    }
    // An unsupported option is unticked as well as disabled, since the caller reads the check
    // boxes back and a disabled box still reports its tick.
    if (!GSDFile.Sync_Mode_supp) {
        CB_En_Sync->setChecked(false);
        CB_En_Sync->setEnabled(false);
    }
    if (!GSDFile.Freeze_Mode_supp) {
        CB_En_Freeze->setChecked(false);
        CB_En_Freeze->setEnabled(false);
    }
    // Needs the decoded model, so it cannot run before Decode_File; a new slave has no stored
    // selection to rebuild.
    if (New_Dev == 0 && gsd_loaded_)
        Rebuild_Selection(GSDFile, List_Mod_Sel, Lista_Prm_Data_Mod, Array_Prm_Data_Modify);

    // The fresh GSDFile knows nothing of the hand-typed bytes, so they are handed over at every
    // show, after the last point where the model is replaced.
    Set_Manual_User_Prm(GSDFile, App_Use_Usr_PRM_Manually, App_Len_Usr_PRM_Manually, App_Data_Usr_PRM_Manually);
    CB_Use_PRM_Man->setChecked(GSDFile.Use_Usr_PRM_Manually);
    Show_Manual_User_Prm_Labels();
    // The refresh after decoding ran before the selection and the hand-typed bytes were in the
    // model; this one shows them.
    if (gsd_loaded_) Full_Refresh();
    // Called directly because the handler is wired to clicked, which a setChecked from code does
    // not emit.
    CB_Read_Mod_ConfClick();
    // Repeated at every show, so the page follows the model type of the moment and not the one at
    // construction.
    Layout_Options();
}

void TFProfi_Dev::Show_Manual_User_Prm_Labels() {
    // The same clamped count goes into the label and limits the bytes read from the array: a
    // length of -3 shows 0 and an empty list, one above the maximum shows the maximum.
    const int count = std::clamp(GSDFile.Len_Usr_PRM_Manually, 0, Max_Usr_PRM_Manually);
    L_Len_PRM_Man1->setText(Lang(263) + QString::number(count));
    L_PRM_Man1->setText(Lang(264) + QString::fromStdString(Hex_Byte_List(GSDFile.Data_Usr_PRM_Manually.data(), count)));
}

// The leading :: reaches the free function; without it the name would find this member, which
// takes no argument.
bool TFProfi_Dev::Controlla_ID() const { return ::Controlla_ID(E_ID->text().toStdString()); }

void TFProfi_Dev::bitbtn1Click() {
    if (!gsd_loaded_) {
        // Without its GSD model the caller would read back an empty slave.
        platform::desktop().show_error(gsd_error_);
        // No modal result is set, so the dialog stays open and can only be cancelled.
        return;
    }
    Slave_OK_Input input;
    input.id_text = E_ID->text().toStdString();
    input.modbus_timeout_enabled = CB_En_Modbus_TO->isChecked();
    input.modbus_timeout_text = E_TO_Modbus->text().toStdString();
    input.send_broadcast = CB_SendBroadcast->isChecked();
    const Slave_OK_Result result = Check_Slave_OK(GSDFile, input);
    // Every message is shown in order, and closing depends on result.accepted alone, not on
    // whether there were messages. A refused input leaves the dialog open with its fields as
    // typed.
    for (const Slave_OK_Message& m : result.messages) {
        if (m.warning) {
            platform::desktop().show_warning(Lang_String(m.text));
        } else {
            platform::desktop().show_error(Lang_String(m.text));
        }
    }
    if (result.accepted) Set_Modal_Result(Result_OK);
}
