#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "update/update_options.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces that the update windows share.

// A widget of the window at a fixed place, named as the window's other code refers to it.
template <class W>
W* Place(W* widget, const char* name, int left, int top) {
    widget->setObjectName(name);
    widget->move(left, top);
    return widget;
}

// A label that shows its text as plain text, whatever the text table holds.
QLabel* New_Label(QWidget* parent, const QString& text = {});

// The white title band (P_Title) with the software code and the description
// line, across the top of a window of the given width.
QLabel* Add_Update_Title(QWidget* window, QLabel* sw_code_label, int width, int height = 69);

// A bottom panel for the buttons (P_Button), 40 pixels high.
QFrame* Add_Button_Panel(QWidget* window, int width, int top);

// The four address boxes E_IP1 to E_IP4 (width 41, at left 35, 91, 147 and 203)
// with the "." labels Label2 to Label4 between them.
struct IP_Boxes {
    QLineEdit* box[4];
    QLabel* dot[3];
    QString joined() const;  // the four texts joined with ".", as typed
    void set(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4);
    void set_visible(bool visible);
};
IP_Boxes Add_IP_Boxes(QWidget* parent, int top);

// In an address box, the key "." moves the focus to the next box (when it can
// take the focus) and is not typed; with no next box it is only swallowed.
void Dot_Moves_To(QLineEdit* box, QLineEdit* next);

// The four option boxes of the two-page wizards.
struct Option_Boxes {
    QCheckBox* firmware;            // CB_Firmware
    QCheckBox* read_firmware;       // CB_Read_Firm
    QCheckBox* configuration;       // CB_Conf
    QCheckBox* read_configuration;  // CB_Read_Conf
    update::Update_Options options() const;
    void set_visible(bool visible);
};
// At (36, top), (56, top + 23), (36, top + 46), (56, top + 69), all set.
Option_Boxes Add_Option_Boxes(QWidget* parent, int top);

// The serial ports present, by device path (List_COM_Ports; tests put in their own).
using Port_Scan = std::function<std::vector<std::string>()>;
Port_Scan System_Port_Scan();
// Refills the list with the ports and selects the first (nothing when there is none).
void Fill_Port_List(QComboBox* list, const std::vector<std::string>& ports);
// The small button with a picture that scans the ports again.
QPushButton* Add_Port_Scan_Button(QWidget* parent, int left, int top);

// Lets the window's events run while an echo or an updater is awaited.
void Let_Events_Run();
