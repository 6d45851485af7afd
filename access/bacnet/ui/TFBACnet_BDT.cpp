/*
 * Runs a modal editor for one table kept in an XML file. FormCreate builds the grid and buttons
 * once, and Set_Lang fills in their texts. FormShow refills the grid from the file and notes in
 * load_state_ how that went, which Btn_OKClick consults before it checks and writes. The row
 * buttons change only the grid cells, so nothing reaches the file until OK succeeds.
 */
#include "access/bacnet/ui/TFBACnet_BDT.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/bacnet/bdt_table.h"
#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"

using namespace bdt;

TFBACnet_BDT* FBACnet_BDT = nullptr;

namespace {

constexpr int Client_Width = 824;
constexpr int Client_Height = 337;
constexpr int Max_IP_Characters = 15;
constexpr int Col_Widths[Col_Count] = {40, 50, 130, 130, 100, 350};

// Texts counted from the window's base.
QString text(int k) { return Lang(BDT_Text_Base + k); }

}  // namespace

TFBACnet_BDT::TFBACnet_BDT(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBACnet_BDT");
    FormCreate();
}

void TFBACnet_BDT::FormCreate() {
    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;

    ACG = new platform::Grid(Col_Count, Data_Rows + 1, this);
    ACG->setObjectName("ACG");
    ACG->set_header_height(22);
    ACG->set_editor(Col_Enable, platform::GridEditor::CheckBox);
    ACG->set_max_length(Col_IP_Address, Max_IP_Characters);
    for (int c = 0; c < Col_Count; ++c) ACG->set_col_width(c, Col_Widths[c]);
    frame.body->addWidget(ACG);

    // A null click marks the button that only closes with Result_Cancel; the others run their
    // member function.
    const struct {
        QPushButton** button;
        const char* name;
        void (TFBACnet_BDT::*click)();
    } buttons[] = {
        {&Btn_OK, "Btn_OK", &TFBACnet_BDT::Btn_OKClick},
        {&Btn_Cancel, "Btn_Cancel", nullptr},
        {&Btn_DelRow, "Btn_DelRow", &TFBACnet_BDT::Btn_DelRowClick},
        {&Btn_InsRow, "Btn_InsRow", &TFBACnet_BDT::Btn_InsRowClick},
        {&Btn_CopyRow, "Btn_CopyRow", &TFBACnet_BDT::Btn_CopyRowClick},
        {&Btn_PasteRow, "Btn_PasteRow", &TFBACnet_BDT::Btn_PasteRowClick},
    };
    int left = 16;
    for (const auto& b : buttons) {
        *b.button = Add_Band_Button(frame.P_Button, b.name, left);
        left += 118;
        // Copied so that the lambda, which outlives this local array, holds its own pointer.
        const auto click = b.click;
        connect(*b.button, &QPushButton::clicked, this, [this, click] {
            if (click)
                (this->*click)();
            else
                Set_Modal_Result(Result_Cancel);
        });
    }

    resize(Client_Width, Client_Height);
    // Comes last because it dereferences the labels, buttons and grid created above.
    Set_Lang();
}

void TFBACnet_BDT::Set_Lang() {
    setWindowTitle(text(0));
    L_SW_Desc->setText(text(1));
    // The order must match the text table: offsets 2 to 7 are the captions and 8 to 13 the
    // tooltips, so Btn_DelRow at index 2 takes 4 and 10.
    QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setText(text(2 + i));
        buttons[i]->setToolTip(text(8 + i));
    }
    for (int c = 0; c < Col_Count; ++c) ACG->set_header(c, Lang_String(BDT_Text_Base + 14 + c));
    // Emptied first, since a second language change would otherwise append five more hints behind
    // the old ones.
    Hint_BDT.clear();
    for (int k = 20; k <= 24; ++k) Hint_BDT.push_back(Lang_String(BDT_Text_Base + k));
    // Column 0 has no hint, so column 1 takes Hint_BDT[0] and column 5 takes Hint_BDT[4].
    for (int c = 1; c < Col_Count; ++c) ACG->set_hint(c, Hint_BDT[static_cast<size_t>(c - 1)]);
}

void TFBACnet_BDT::FormShow() {
    // The reset precedes the file test, so edits cancelled in an earlier showing do not survive
    // when the file is missing.
    Reset_BDT_Rows(ACG->cells());
    load_state_.reset();
    const std::string& file = workspace().BACnet_BDT_File;
    if (platform::file_exists(file)) {
        platform::XmlDocument XML1;
        if (platform::Status loaded = XML1.load_file(file); loaded)
            load_state_.rows_not_shown(Load_BDT_Rows(XML1, ACG->cells()));
        else
            load_state_.load_failed(loaded.message());
    }
    Do_Copy = false;
}

bool TFBACnet_BDT::Controllo_dati() {
    const platform::Status checked = Check_BDT_Rows(ACG->cells());
    if (!checked) platform::desktop().show_error(checked.message());
    return checked.ok();
}

void TFBACnet_BDT::Btn_OKClick() {
    // The load state is asked first; when it refuses, the rows are not checked and the window
    // stays open.
    if (!load_state_.allows_save() || !Controllo_dati()) return;
    platform::XmlDocument XML1;
    Write_BDT_File(ACG->cells(), XML1);
    // A failed save returns before the modal result is set, so the typed rows stay on screen for
    // another try.
    if (platform::Status saved = XML1.save_file(workspace().BACnet_BDT_File); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

void TFBACnet_BDT::Btn_DelRowClick() {
    const int row = ACG->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(BDT_Text_Base + 29) + std::to_string(row)))
        Grid_Delete_Row(row, ACG->cells());
}

void TFBACnet_BDT::Btn_InsRowClick() { Grid_Insert_Row(ACG->current_row(), ACG->cells()); }

void TFBACnet_BDT::Btn_CopyRowClick() {
    Grid_Copy_Row(ACG->cells(), ACG->current_row());
    Do_Copy = true;
}

void TFBACnet_BDT::Btn_PasteRowClick() { Grid_Paste_Row(ACG->cells(), ACG->current_row(), Do_Copy); }
