/*
 * Shows one slave's CAN frames in an editable grid whose columns, widths and text numbers come
 * from a CAN_Frame_Table, so one body serves both directions. The row buttons work directly on the
 * cells of sga at its current row. OK passes those cells through controllo_dati and sets Result_OK
 * only when the checks succeed, while Cancel closes without checking.
 */
#include "access/can/ui/can_frame_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/ui/table_window_frame.h"
#include "app/grid_rows.h"
#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"

namespace {

constexpr int Client_Height = 337;
constexpr int Row_Height = 21;

}  // namespace

// The table is held by reference and read again by later calls, so it must outlive the window.
CAN_Frame_Window::CAN_Frame_Window(const CAN_Frame_Table& table, QWidget* parent) : TFDialog(parent), table_(table) {
    FormCreate();
}

void CAN_Frame_Window::FormCreate() {
    // The extra row is row 0, which holds the headers; frames occupy rows 1 to CAN_Frame_Rows.
    sga = new platform::Grid(table_.col_count(), CAN_Frame_Rows + 1, this);
    sga->setObjectName("sga");
    sga->set_row_height(Row_Height);
    sga->set_editor(CAN_Frame_Type_Col, platform::GridEditor::DropDownList, CAN_Frame_Type_Items());
    // A negative type_send_col means that this table has no such column.
    if (table_.type_send_col >= 0)
        sga->set_editor(table_.type_send_col, platform::GridEditor::DropDownList, CAN_Send_Type_Items());
    for (size_t c = 0; c < table_.widths.size(); ++c) sga->set_col_width(static_cast<int>(c), table_.widths[c]);
    // The byte map columns are hidden, yet they stay in the cells that controllo_dati hands to the
    // byte map check.
    for (int c = table_.first_def_byte_col(); c < table_.col_count(); ++c) sga->hide_column(c);
    for (int r = 1; r <= CAN_Frame_Rows; ++r) sga->set_cell(0, r, std::to_string(r));

    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;
    frame.body->addWidget(sga);
    Add_Band_Buttons(frame.P_Button, {{&Btn_OK, "Btn_OK", 16},
                                      {&Btn_Cancel, "Btn_Cancel", 134},
                                      {&Btn_DelRow, "Btn_DelRow", 254},
                                      {&Btn_InsRow, "Btn_InsRow", 370},
                                      {&Btn_CopyRow, "Btn_CopyRow", 488},
                                      {&Btn_PasteRow, "Btn_PasteRow", 606}});
    L_SW_Desc->setText(QString::fromUtf8(table_.description));

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_OKClick(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_DelRowClick(); }); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_InsRowClick(); }); });
    connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_CopyRowClick(); }); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_PasteRowClick(); }); });

    resize(table_.client_width, Client_Height);
    Set_Lang();
}

void CAN_Frame_Window::Set_Lang() {
    setWindowTitle(Lang(table_.caption_text));
    QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // The button texts are numbered consecutively, so the array above must keep the order of those
    // numbers.
    for (int i = 0; i < 6; ++i) buttons[i]->setText(Lang(table_.first_button_text + i));
    for (int c = 0; c <= table_.mnemonic_col; ++c) sga->set_header(c, Lang_String(table_.first_header_text + c));
}

// A new showing starts with no copied row, whatever was copied in the last one.
void CAN_Frame_Window::FormShow() { Do_Copy = false; }

// The byte maps are checked only after the frame cells have passed, so one message appears at a
// time.
bool CAN_Frame_Window::controllo_dati() {
    const platform::Status status = Check_CAN_Frames(sga->cells(), table_);
    if (!status) {
        platform::desktop().show_error(status.message());
        return false;
    }
    // A Byte_Count of 0 is still checked; only a negative one skips the maps.
    if (Byte_Count < 0) return true;
    if (auto error = Check_CAN_Frame_Byte_Maps(sga->cells(), table_, Byte_Count)) {
        platform::desktop().show_error(*error);
        return false;
    }
    return true;
}

void CAN_Frame_Window::Btn_OKClick() {
    if (controllo_dati()) Set_Modal_Result(Result_OK);
}

void CAN_Frame_Window::Btn_DelRowClick() {
    // The row is read once, before the question, so the row named to the user is the one deleted.
    const int row = sga->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(table_.delete_question_text) + std::to_string(row)))
        Grid_Delete_Row(row, sga->cells());
}

void CAN_Frame_Window::Btn_InsRowClick() { Grid_Insert_Row(sga->current_row(), sga->cells()); }

void CAN_Frame_Window::Btn_CopyRowClick() {
    Grid_Copy_Row(sga->cells(), sga->current_row());
    // Btn_PasteRowClick passes this flag on to Grid_Paste_Row.
    Do_Copy = true;
}

void CAN_Frame_Window::Btn_PasteRowClick() { Grid_Paste_Row(sga->cells(), sga->current_row(), Do_Copy); }
