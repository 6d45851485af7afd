#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace platform {
class Grid;
}

// The body that the two hand-typing dialogs share: the title band, a caption
// over a line edit, a caption over an editable byte grid, OK and Cancel.
struct Hex_Entry_Form {
    QLabel* description = nullptr;   // L_SW_Desc
    QLabel* edit_caption = nullptr;  // Label2
    QLineEdit* edit = nullptr;
    QLabel* grid_caption = nullptr;  // Label1
    platform::Grid* grid = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
Hex_Entry_Form Build_Hex_Entry_Form(QWidget* dialog, QLabel* sw_code_label, const char* edit_name,
                                    const char* edit_text, const char* grid_name, int data_rows);
