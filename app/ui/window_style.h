#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look that the tool's windows share.
inline const QColor Window_Background(248, 247, 237);
inline const QColor Window_Text(51, 51, 51);
inline const QColor Title_Grey(128, 128, 128);

// Verdana at the given size, or the closest sans-serif face where Verdana is missing.
QFont Tool_Font(int point_size = 8, bool bold = false);
// A label that shows its text as plain text, never as rich text, at (left, top).
QLabel* Plain_Label(QWidget* parent, const char* name, int left, int top, const QString& text = QString());
// Background, text colour and font of a window.
void Apply_Window_Style(QWidget* window);
// The top band of a window (P_Title, white, 69 pixels high unless given):
// the software code in grey 32-pixel type at (16, 8) and the description line
// in bold grey at (16, 42). Returns the description label (named description_name).
QLabel* Add_Title_Band(QWidget* dialog, QLabel* sw_code_label, const char* description_name, int height = 69);

// A small dialog with the title band, a body for its own controls and OK and Cancel at the bottom right.
struct Titled_Dialog {
    QLabel* description;  // L_SW_Desc
    QVBoxLayout* body;
    QPushButton* ok;      // Btn_OK, the default button
    QPushButton* cancel;  // Btn_Cancel
};
Titled_Dialog Build_Titled_Dialog(QWidget* dialog, QLabel* sw_code_label);
