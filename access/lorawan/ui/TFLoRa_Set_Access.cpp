/*
 * Shows the two LoRaWAN tables on tab pages and lets the user edit, check and save them. The
 * constructor builds the grids once; each show then reads the bounds, lays out and resets the
 * grids and loads the saved rows, in that order. What went wrong while loading is kept in
 * load_state_, which OK consults before it checks and writes anything. The row buttons work on the
 * table of the page in front.
 */
#include "access/lorawan/ui/TFLoRa_Set_Access.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "access/lorawan/lorawan_access.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"

using namespace lorawan;

TFLoRa_Set_Access* FLoRa_Set_Access = nullptr;

namespace {

constexpr int kUplinkWidths[Up_Col_Count] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
constexpr int kDownlinkWidths[Down_Col_Count] = {40, 50, 80, 80, 60, 550};

}  // namespace

TFLoRa_Set_Access::TFLoRa_Set_Access(QWidget* parent) : TFDialog(parent) {
    setObjectName("FLoRa_Set_Access");
    parts_ = Build_Table_Window(this, Add_SW_Code_Label(), 900, 337);
    PC_LoRa = new QTabWidget(this);
    PC_LoRa->setObjectName("PC_LoRa");
    ACG_LoRa_Uplink = Add_New_Grid_Page(PC_LoRa, "TS_LoRa_Uplink", "ACG_LoRa_Uplink");
    ACG_LoRa_Downlink = Add_New_Grid_Page(PC_LoRa, "TS_LoRa_Downlink", "ACG_LoRa_Downlink");
    // Gives the grids their columns before the widths are applied to them.
    Setup_LoRa_Columns(ACG_LoRa_Uplink->cells(), ACG_LoRa_Downlink->cells());
    Set_Grid_Widths(*ACG_LoRa_Uplink, kUplinkWidths);
    Set_Grid_Widths(*ACG_LoRa_Downlink, kDownlinkWidths);
    parts_.body->addWidget(PC_LoRa);
    rows_ = std::make_unique<Page_Grid_Rows>(PC_LoRa, ACG_LoRa_Uplink, ACG_LoRa_Downlink);
    // Model type 1 gets no downlink page, but that table is still loaded, checked and written, so
    // its saved rows survive an OK.
    if (Model_Type() == 1) PC_LoRa->setTabVisible(1, false);

    Connect_Table_Buttons(parts_, this, &TFLoRa_Set_Access::Btn_OKClick, &TFLoRa_Set_Access::Btn_DelRowClick,
                          &TFLoRa_Set_Access::Btn_InsRowClick, &TFLoRa_Set_Access::Btn_CopyRowClick,
                          &TFLoRa_Set_Access::Btn_PasteRowClick);
    for (platform::Grid* grid : {ACG_LoRa_Uplink, ACG_LoRa_Downlink}) {
        // The lambda copies the grid pointer, not the loop variable's reference, so it stays valid
        // after the loop.
        connect(grid, &platform::Grid::cell_double_clicked, this,
                [grid](int row, int col) { Grid_AutoSize_Col(grid->cells(), row, col); });
        connect(grid, &platform::Grid::key_pressed, this,
                [grid](int key, const QString&) { Grid_Enter_Next_Cell(grid->cells(), key); });
    }
    // Comes last because it writes to the labels, tabs and grids created above.
    Set_Lang();
}

void TFLoRa_Set_Access::Set_Lang() {
    setWindowTitle(Lang(2400));
    parts_.description->setText(Lang(2401));
    Set_Table_Button_Texts(parts_, 2402, 2408);
    PC_LoRa->setTabText(0, Lang(2414));
    PC_LoRa->setTabText(1, Lang(2415));
    Set_Grid_Texts(*ACG_LoRa_Uplink, Uplink_Header_Texts, Uplink_Hint_Texts);
    Set_Grid_Texts(*ACG_LoRa_Downlink, Downlink_Header_Texts, Downlink_Hint_Texts);
}

// Starts from the defaults at each show, so bounds or load errors of an earlier project cannot
// carry over when the path is empty or the file unreadable.
void TFLoRa_Set_Access::FormShow() {
    PC_LoRa->setCurrentIndex(0);
    FPortFixed = true;
    MaxPayloadSize = 0;
    load_state_.reset();
    const std::string& pargen = workspace().Pargen_File;
    if (!pargen.empty()) {
        const auto bounds = Load_LoRa_Bounds(pargen);
        if (bounds) {
            MaxPayloadSize = bounds->MaxPayloadSize;
            FPortFixed = bounds->FPortFixed;
        } else {
            // The port layout and payload bound come from pargen.xml: without them OK
            // would check and store the rules against a layout that was never read.
            load_state_.load_failed(bounds.message());
        }
    }
    Apply_LoRa_FPort_Layout(ACG_LoRa_Uplink->cells(), ACG_LoRa_Downlink->cells(), FPortFixed);
    Reset_LoRa_Rows(ACG_LoRa_Uplink->cells());
    Reset_LoRa_Rows(ACG_LoRa_Downlink->cells());
    // Also appears when pargen.xml could not be read, as the size is then still 0. Enabled rules
    // cannot pass the check until a size is set.
    if (MaxPayloadSize == 0) platform::desktop().show_warning(Lang_String(2442));

    // The grids are sized for the port field first, so rows that a variable port leaves no room for are counted.
    const std::string& path = workspace().LoRaWAN_SetAccess_File;
    // Without a saved file the tables simply stay as reset, and OK creates the file.
    if (!path.empty() && platform::file_exists(path)) {
        platform::XmlDocument doc;
        if (platform::Status s = doc.load_file(path); s)
            load_state_.rows_not_shown(Load_LoRa_Access(doc, ACG_LoRa_Uplink->cells(), ACG_LoRa_Downlink->cells()));
        else
            load_state_.load_failed(s.message());
    }
    rows_->reset_copied();
}

// Uses the MaxPayloadSize read at the last show, not the current content of pargen.xml.
bool TFLoRa_Set_Access::Controllo_dati() {
    const platform::Status s = Check_LoRa_Access(ACG_LoRa_Uplink->cells(), ACG_LoRa_Downlink->cells(), MaxPayloadSize);
    if (!s) platform::desktop().show_error(s.message());
    return s.ok();
}

void TFLoRa_Set_Access::Btn_OKClick() {
    // The load state is asked first: if it refuses, the rows are not even checked and the window
    // stays open.
    if (!load_state_.allows_save() || !Controllo_dati()) return;
    platform::XmlDocument XML1;
    Write_LoRa_Access(ACG_LoRa_Uplink->cells(), ACG_LoRa_Downlink->cells(), XML1);
    // On a failed save the window stays open with the rows intact, so the user can try again;
    // Result_OK is set only once the file is written.
    if (platform::Status s = XML1.save_file(workspace().LoRaWAN_SetAccess_File); !s) {
        platform::desktop().show_error(s.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

void TFLoRa_Set_Access::Btn_DelRowClick() { rows_->delete_row(2449); }

void TFLoRa_Set_Access::Btn_InsRowClick() {
    platform::Grid* grid = rows_->active();
    Grid_Insert_Row_Check(grid->current_row(), grid->cells(), true);
}

void TFLoRa_Set_Access::Btn_CopyRowClick() { rows_->copy_row(); }

void TFLoRa_Set_Access::Btn_PasteRowClick() { rows_->paste_row(); }
