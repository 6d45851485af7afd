/*
 * Builds the common body of a byte entry dialog, a captioned text edit above a captioned byte
 * grid, and hands the controls back in a Hex_Entry_Form for the caller to use.
 */
#include "profibus/ui/hex_entry_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/window_style.h"
#include "platform/ui/grid.h"
#include "profibus/slave_dialog_logic.h"

Hex_Entry_Form Build_Hex_Entry_Form(QWidget* dialog, QLabel* sw_code_label, const char* edit_name,
                                    const char* edit_text, const char* grid_name, int data_rows) {
    Apply_Window_Style(dialog);
    const Titled_Dialog parts = Build_Titled_Dialog(dialog, sw_code_label);
    Hex_Entry_Form form;
    form.description = parts.description;
    form.ok = parts.ok;
    form.cancel = parts.cancel;
    form.edit_caption = Plain_Label(dialog, "Label2", 0, 0);
    // The dialog is the Qt parent and deletes the control; the form only points to it.
    form.edit = new QLineEdit(edit_text, dialog);
    form.edit->setObjectName(edit_name);
    form.grid_caption = Plain_Label(dialog, "Label1", 0, 0);
    // One row more than the data needs, for the header: two data rows make three grid rows and 32
    // byte cells.
    form.grid = new platform::Grid(Byte_Grid_Columns, data_rows + 1, dialog);
    form.grid->setObjectName(grid_name);
    Layout_Byte_Grid(form.grid->cells(), data_rows * 16);
    for (int col = 0; col < Byte_Grid_Columns; ++col) form.grid->set_col_width(col, 28);
    parts.body->addWidget(form.edit_caption);
    parts.body->addWidget(form.edit);
    parts.body->addWidget(form.grid_caption);
    // The stretch factor gives spare height to the grid.
    parts.body->addWidget(form.grid, 1);
    return form;
}
