/*
 * Edits the known certificates as a table that is filled from the project file at each show and
 * written back to the same path on OK. The row buttons and the cell editor work on the grid alone,
 * so leaving by Cancel drops the edits. load_state_ joins the two ends: a load that failed, or
 * that left entries out, makes OK refuse, and a partial table cannot replace the file. Do_Copy
 * joins Copy Row to Paste Row within one showing. The constructor must build the frame, then the
 * grid, and only then wire and label them, since the later steps use the pointers that the earlier
 * ones set.
 */
#include "access/tls/ui/TFTLS_Server_Known_Cert.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/tls/known_cert_file.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/typed_text.h"
#include "platform/ui/grid.h"

using namespace known_cert;

TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert = nullptr;

namespace {

// One width for each column in the order of Column; together 750 pixels, which fits the client
// width of 800 asked for in the constructor.
constexpr int kWidths[Col_Count] = {40, 50, 500, 160};
constexpr int Data_Row_Height = 60;

// A certificate in a multi-line box; true when the user took the edit.
bool edit_multiline_text(QWidget* parent, const QString& title, std::string& text) {
    // The dialog lives on the stack and owns the box, the buttons and the layout, so all of them
    // go when the function returns by either path.
    QDialog editor(parent);
    editor.setObjectName("Certificate_Editor");
    editor.setWindowTitle(title);
    auto* box = new QPlainTextEdit(&editor);
    box->setObjectName("RE_Certificate");
    box->setPlainText(QString::fromStdString(text));
    // Without wrapping, a line break on the screen is a real one in the text.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &editor);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
    auto* layout = new QVBoxLayout(&editor);
    layout->addWidget(box);
    layout->addWidget(buttons);
    editor.resize(560, 360);
    // A text that the file cannot hold is refused and the editor stays with it,
    // so the user can mend it.
    while (editor.exec() == QDialog::Accepted) {
        // The typed text is checked as a separate copy; the caller's text changes only once the
        // check has passed.
        std::string typed = box->toPlainText().toStdString();
        if (auto refused = platform::Typed_Text_Error("\"" + title.toStdString() + "\"", typed)) {
            platform::desktop().show_error(*refused);
            // Runs exec() again on the same dialog, whose box still holds the refused text.
            continue;
        }
        text = std::move(typed);
        return true;
    }
    // Reached when the user cancels or closes the editor; text is then exactly as it was passed
    // in.
    return false;
}

}  // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(QWidget* parent) : TFDialog(parent) {
    setObjectName("FTLS_Server_Known_Cert");
    parts_ = Build_Table_Window(this, Add_SW_Code_Label(), 800, 337);
    Init_Table();
    parts_.body->addWidget(ASG);

    // Cancel is not among the handlers, because Build_Table_Window has already connected it.
    Connect_Table_Buttons(parts_, this, &TFTLS_Server_Known_Cert::Btn_OKClick,
                          &TFTLS_Server_Known_Cert::Btn_DelRowClick, &TFTLS_Server_Known_Cert::Btn_InsRowClick,
                          &TFTLS_Server_Known_Cert::Btn_CopyRowClick, &TFTLS_Server_Known_Cert::Btn_PasteRowClick);
    connect(ASG, &platform::Grid::cell_double_clicked, this, [this](int row, int col) {
        // The column is fitted for a double click on any cell, but only the certificate column
        // goes on to open the editor.
        Grid_AutoSize_Col(ASG->cells(), row, col);
        if (col == Col_Certificate) Edit_Certificate(row);
    });
    connect(ASG, &platform::Grid::key_pressed, this, [this](int key, const QString&) {
        Grid_Enter_Next_Cell(ASG->cells(), key);
        // The certificate cell takes no typing of its own: Enter or F2 opens its editor.
        const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
        if (opens && ASG->current_col() == Col_Certificate) Edit_Certificate(ASG->current_row());
    });
    // Needs parts_ and ASG to be set. Called from a constructor, it runs this class's own
    // Set_Lang, not an override of a derived class.
    Set_Lang();
}

void TFTLS_Server_Known_Cert::Init_Table() {
    ASG = new platform::Grid(this);
    ASG->setObjectName("ASG");
    Setup_Known_Cert_Columns(ASG->cells());
    Set_Grid_Widths(*ASG, kWidths);
    ASG->set_row_height(Data_Row_Height);
    ASG->set_col_color(Col_Enable, QColor(255, 216, 176));
    ASG->set_col_color(Col_Certificate, QColor(224, 251, 254));
    ASG->set_col_color(Col_Mnemonic, Qt::white);
    ASG->set_col_alignment(Col_Enable, Qt::AlignCenter);
    // Typed in its own multi-line editor, which keeps the line breaks.
    ASG->set_read_only(Col_Certificate, true);
    Reset_Known_Cert_Rows(ASG->cells());
}

void TFTLS_Server_Known_Cert::Set_Lang() {
    setWindowTitle(Lang(1500));
    parts_.description->setText(Lang(1501));
    // Captions are texts 1502 to 1507 and hints 1508 to 1513, in the button order OK, Cancel,
    // Delete, Insert, Copy, Paste.
    Set_Table_Button_Texts(parts_, 1502, 1508);
    // Hint_Texts is one shorter than Header_Texts because its first entry belongs to column 1; the
    // number column has no hint.
    Set_Grid_Texts(*ASG, Header_Texts, Hint_Texts);
}

// The rows are emptied before the load, so that a file with three entries does not leave older
// rows standing from row 4 on. When the path is empty or the file does not exist, the table simply
// stays empty and OK is still allowed. With twelve entries the table shows ten, rows_not_shown
// gets 2, and OK will refuse.
void TFTLS_Server_Known_Cert::FormShow() {
    Reset_Known_Cert_Rows(ASG->cells());
    // The window object is used for many showings; without this, a failed load of an earlier one
    // would still block OK.
    load_state_.reset();
    const std::string& path = workspace().TLS_Known_Cert_File;
    if (!path.empty() && platform::file_exists(path)) {
        platform::XmlDocument doc;
        if (platform::Status s = doc.load_file(path); s)
            load_state_.rows_not_shown(Load_Known_Cert(doc, ASG->cells()));
        else
            load_state_.load_failed(s.message());
    }
    // A row copied during an earlier showing no longer counts as copied.
    Do_Copy = false;
}

// allows_save tells the user itself why it refuses, so this handler just returns. The modal result
// is set last: after a failed save the window stays open with its rows, and the user can try
// again.
void TFTLS_Server_Known_Cert::Btn_OKClick() {
    if (!load_state_.allows_save() || !Controllo_dati()) return;
    platform::XmlDocument doc;
    // The first blank certificate ends the list: with rows 1, 2 and 4 filled and row 3 blank, only
    // rows 1 and 2 reach the file.
    Write_Known_Cert(ASG->cells(), doc);
    if (platform::Status s = doc.save_file(workspace().TLS_Known_Cert_File); !s) {
        platform::desktop().show_error(s.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

void TFTLS_Server_Known_Cert::Btn_DelRowClick() {
    // Read once before the question, so the row named in it is the row that is deleted.
    const int row = ASG->current_row();
    if (platform::desktop().ask_yes_no(Lang_String(1521) + std::to_string(row)))
        Grid_Delete_Row_Check(row, ASG->cells(), true);
}

void TFTLS_Server_Known_Cert::Btn_InsRowClick() { Grid_Insert_Row_Check(ASG->current_row(), ASG->cells(), true); }

void TFTLS_Server_Known_Cert::Btn_CopyRowClick() {
    Grid_Copy_Row_Check(ASG->cells(), ASG->current_row());
    Do_Copy = true;
}

void TFTLS_Server_Known_Cert::Btn_PasteRowClick() { Grid_Paste_Row_Check(ASG->cells(), ASG->current_row(), Do_Copy); }

void TFTLS_Server_Known_Cert::Edit_Certificate(int row) {
    // A double click can also land outside the data rows, where there is no certificate to edit.
    if (!ASG->cells().is_data_row(row)) return;
    // Works on a copy of the cell; the grid is written only when the editor was accepted. The
    // column's read-only setting stops typing in the cell, so this is the way an edit gets in.
    std::string text = ASG->cell(Col_Certificate, row);
    if (edit_multiline_text(this, Lang(1516), text)) ASG->set_cell(Col_Certificate, row, std::move(text));
}
