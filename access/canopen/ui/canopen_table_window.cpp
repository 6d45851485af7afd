/*
 * Runs a two-grid table dialog whose texts, columns and file come from the table description and
 * the workspace member given to the constructor. The widgets are built once, while showing the
 * window empties both grids and loads the file again, so cancelled edits do not survive. OK asks
 * the load state, checks the rows and saves them, in that order, and closes the dialog when all
 * three succeed.
 */
#include "access/canopen/ui/canopen_table_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/profibus_devices.h"

namespace {

constexpr int Client_Height = 371;
constexpr int Row_Height = 21;

}  // namespace

// The table is kept by reference and must outlive the window. The file is a pointer to a Workspace
// member, so the path is looked up at each load and save instead of being fixed here.
CANopen_Table_Window::CANopen_Table_Window(const CANopen_Table& table, std::string Workspace::*file, QWidget* parent)
    : TFDialog(parent), table_(table), file_(file) {
    setObjectName(table.window_name);
    FormCreate();
}

platform::Grid* CANopen_Table_Window::Build_Grid(const CANopen_Section& section, const char* name) {
    const int cols = static_cast<int>(section.columns.size());
    // One row more than the data rows, for the header in row 0: 10 data rows need a grid of 11.
    auto* grid = new platform::Grid(cols, section.data_rows + 1);
    grid->setObjectName(name);
    grid->set_row_height(Row_Height);
    for (int c = 0; c < cols; ++c) {
        grid->set_col_width(c, section.columns[c].width);
        if (section.columns[c].check_box) {
            grid->set_editor(c, platform::GridEditor::CheckBox);
            grid->set_col_alignment(c, Qt::AlignCenter);
        }
    }
    return grid;
}

void CANopen_Table_Window::FormCreate() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    sga = Build_Grid(table_.sections[0], "sga");
    sgb = Build_Grid(table_.sections[1], "sgb");
    Add_Grid_Page(PageControl1, table_.sections[0].page_name, sga);
    Add_Grid_Page(PageControl1, table_.sections[1].page_name, sgb);

    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;
    frame.body->addWidget(PageControl1);
    Add_Band_Buttons(frame.P_Button,
                     {{&Btn_OK, "Btn_OK", 16}, {&Btn_Cancel, "Btn_Cancel", 134}, {&Btn_DelRow, "Btn_DelRow", 252}});

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_OKClick(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_DelRowClick(); }); });

    resize(table_.client_width, Client_Height);
    // Comes last because it writes into the labels, buttons, tabs and grids created above.
    Set_Lang();
}

void CANopen_Table_Window::Set_Lang() {
    setWindowTitle(Lang(table_.caption_text));
    L_SW_Desc->setText(Lang(table_.description_text));
    Btn_OK->setText(Lang(table_.ok_text));
    Btn_Cancel->setText(Lang(table_.cancel_text));
    Btn_DelRow->setText(Lang(table_.delete_row_text));
    // Tab s belongs to section s because FormCreate adds the pages in section order.
    // Btn_DelRowClick relies on the same order.
    for (int s = 0; s < 2; ++s) {
        const CANopen_Section& section = table_.sections[s];
        PageControl1->setTabText(s, Lang(section.page_text));
        platform::Grid* grid = s == 0 ? sga : sgb;
        for (size_t c = 0; c < section.columns.size(); ++c)
            grid->set_header(static_cast<int>(c), Lang_String(section.columns[c].header_text));
    }
}

void CANopen_Table_Window::FormShow() {
    // Emptied before the load, so that a failed load leaves numbered blank rows and not the rows
    // of the previous show.
    Put_Table_Rows({}, sga->cells());
    Put_Table_Rows({}, sgb->cells());
    PageControl1->setCurrentIndex(0);
    load_state_.reset();
    load_state_.run([this] {
        const platform::Result<int> loaded = Load_CANopen_Grids(table_, workspace().*file_, sga->cells(), sgb->cells());
        if (loaded)
            load_state_.rows_not_shown(*loaded);
        else
            load_state_.load_failed(loaded.message());
    });
}

CANopen_Tables CANopen_Table_Window::Rows_Of_Grids() const {
    return {Table_Rows(sga->cells()), Table_Rows(sgb->cells())};
}

bool CANopen_Table_Window::Controllo_dati() {
    const platform::Status status = Check_CANopen_Tables(table_, Rows_Of_Grids(), Profibus_Devices());
    if (!status) platform::desktop().show_error(status.message());
    return status.ok();
}

void CANopen_Table_Window::Btn_OKClick() {
    // The load state is asked first: when it refuses, the rows are not even checked, and the file
    // stays as it is.
    if (!load_state_.allows_save() || !Controllo_dati()) return;
    const platform::Status saved = Save_CANopen_File(table_, Rows_Of_Grids(), workspace().*file_);
    if (!saved) {
        platform::desktop().show_error(saved.message());
        // The dialog stays open with the edits still in the grids, so the user can try again.
        return;
    }
    Set_Modal_Result(Result_OK);
}

void CANopen_Table_Window::Btn_DelRowClick() {
    platform::Grid& grid = PageControl1->currentIndex() == 0 ? *sga : *sgb;
    const int row = grid.current_row();
    if (platform::desktop().ask_yes_no(Lang_String(table_.delete_question_text) + std::to_string(row)))
        Delete_Row(row, grid);
}

void CANopen_Table_Window::Delete_Row(int Num_Row, platform::Grid& SGA) { Grid_Delete_Row(Num_Row, SGA.cells()); }
