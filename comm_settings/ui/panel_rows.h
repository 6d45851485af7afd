#pragma once

#include <QString>
#include <map>
#include <vector>

class QWidget;
class Category_Panel;

// The rows of the settings panels: a label with its box or list, a check
// box, or a four-part address, placed by coordinates inside a panel's body.
// One row every 28 pixels; a label row's control stands 3 pixels above the
// label, a check box stands at the row's own top.
enum class Row_Kind { Edit, Password, Memo, Combo, Check, Address, Check_Address };

struct Row_Def {
    Row_Kind kind = Row_Kind::Edit;
    const char* control = nullptr;  // box, list or check box; for an address row the boxes' name stem
    int caption = 0;                // text of the label or check box
    int hint = 0;                   // hint of the control; the address boxes take the next four texts
    const char* boxes = nullptr;    // Check_Address: the name stem of the boxes the check box heads
};

struct Panel_Row {
    Row_Def def;
    QWidget* caption = nullptr;     // label or check box
    QWidget* control = nullptr;     // the box or list of a label row
    std::vector<QWidget*> boxes;    // the four address parts
    std::vector<QWidget*> dots;
};

inline constexpr int Row_Pitch = 28;
inline constexpr int First_Row_Top = 12;
inline constexpr int Row_Label_Left = 14;

class Panel_Rows {
public:
    // Builds the rows into the panel's body, each at its place in the list.
    void Add(Category_Panel* panel, const std::vector<Row_Def>& rows);

    // A row by the name of its control (the name stem for an address row).
    Panel_Row& operator[](const char* control) { return rows_.at(control); }
    // nullptr when no row has that control.
    const Panel_Row* Find(const QString& control) const;

    // Places a row with its label's (or check box's) top at y.
    static void Place(Panel_Row& row, int y);
    static void Show(Panel_Row& row, bool shown);
    int Label_Top(const char* control);

    // Captions and hints from the text table.
    void Set_Texts();

    std::vector<QWidget*> Address_Boxes() const;

private:
    std::map<QString, Panel_Row> rows_;
};

// Sizes a panel to end 12 pixels below its last visible control.
void Fit_Panel(Category_Panel* panel, const QWidget* last);

// Texts from the table are plain text: no mnemonics in captions, no markup in hints.
QString Plain_Caption(const QString& text);
QString Plain_Hint(const QString& text);
