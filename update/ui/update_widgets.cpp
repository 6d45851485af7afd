/*
 * Builds the parts the update windows have in common and reads their state back. The Add_
 * functions create widgets at fixed places under a given parent, which owns them, while IP_Boxes
 * and Option_Boxes only hold pointers to them. Most texts and the click handlers are left to the
 * window that asks for the parts.
 */
#include "update/ui/update_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/conversions.h"
#include "app/ui/window_style.h"

namespace {

class Dot_Key_Filter : public QObject {
public:
    // The box is the filter's parent and deletes it with itself. next_ is only pointed to.
    Dot_Key_Filter(QLineEdit* box, QLineEdit* next) : QObject(box), next_(next) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is tested first because the cast is valid only for a key event. Comparing the
        // text, not the key code, catches the dot of the numeric keypad too.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != ".") return false;
        if (next_ && next_->isEnabled() && next_->isVisible()) next_->setFocus();
        return true;
    }

private:
    QLineEdit* next_;
};

}  // namespace

QLabel* New_Label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* Add_Update_Title(QWidget* window, QLabel* sw_code_label, int width, int height) {
    QLabel* description = Add_Title_Band(window, sw_code_label, "L_SW_Desc", height);
    // The description's direct parent is taken to be the band itself, so this sizes the whole
    // band.
    description->parentWidget()->setGeometry(0, 0, width, height);
    return description;
}

QFrame* Add_Button_Panel(QWidget* window, int width, int top) {
    auto* panel = new QFrame(window);
    panel->setObjectName("P_Button");
    panel->setGeometry(0, top, width, 40);
    return panel;
}

QString IP_Boxes::joined() const {
    // Nothing is trimmed or checked: four empty boxes give "...".
    return box[0]->text() + "." + box[1]->text() + "." + box[2]->text() + "." + box[3]->text();
}

void IP_Boxes::set(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4) {
    const std::string* parts[] = {&p1, &p2, &p3, &p4};
    for (int i = 0; i < 4; ++i) box[i]->setText(QString::fromStdString(*parts[i]));
}

void IP_Boxes::set_visible(bool visible) {
    for (auto* b : box) b->setVisible(visible);
    for (auto* d : dot) d->setVisible(visible);
}

IP_Boxes Add_IP_Boxes(QWidget* parent, int top) {
    static const char* box_names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    static const char* dot_names[] = {"Label2", "Label3", "Label4"};
    IP_Boxes boxes{};
    for (int i = 0; i < 4; ++i) {
        // With a step of 56 the first box spans 35 to 76, its dot stands at 83 and the next box
        // starts at 91.
        boxes.box[i] = Place(new QLineEdit("0", parent), box_names[i], 35 + 56 * i, top);
        boxes.box[i]->setFixedWidth(41);
    }
    for (int i = 0; i < 3; ++i) boxes.dot[i] = Place(New_Label(parent, "."), dot_names[i], 83 + 56 * i, top + 8);
    return boxes;
}

void Dot_Moves_To(QLineEdit* box, QLineEdit* next) { box->installEventFilter(new Dot_Key_Filter(box, next)); }

update::Update_Options Option_Boxes::options() const {
    // Filled by position, so this order must match the fields of Update_Options. A swap would
    // still compile, as all four are bool.
    return {firmware->isChecked(), read_firmware->isChecked(), configuration->isChecked(),
            read_configuration->isChecked()};
}

void Option_Boxes::set_visible(bool visible) {
    for (auto* b : {firmware, read_firmware, configuration, read_configuration}) b->setVisible(visible);
}

Option_Boxes Add_Option_Boxes(QWidget* parent, int top) {
    Option_Boxes boxes{Place(new QCheckBox(parent), "CB_Firmware", 36, top),
                       Place(new QCheckBox(parent), "CB_Read_Firm", 56, top + 23),
                       Place(new QCheckBox(parent), "CB_Conf", 36, top + 46),
                       Place(new QCheckBox(parent), "CB_Read_Conf", 56, top + 69)};
    for (auto* b : {boxes.firmware, boxes.read_firmware, boxes.configuration, boxes.read_configuration}) {
        b->setChecked(true);
        // The boxes are created without text and do not grow when a window sets it later, so the
        // width is reserved here.
        b->setMinimumWidth(260);
    }
    return boxes;
}

Port_Scan System_Port_Scan() {
    return [] { return List_COM_Ports(); };
}

void Fill_Port_List(QComboBox* list, const std::vector<std::string>& ports) {
    // Without this a second scan would add the ports again below the old ones. After an empty scan
    // currentText() is an empty string.
    list->clear();
    for (const auto& port : ports) list->addItem(QString::fromStdString(port));
    if (!ports.empty()) list->setCurrentIndex(0);
}

QPushButton* Add_Port_Scan_Button(QWidget* parent, int left, int top) {
    auto* button = Place(new QPushButton(parent), "Btn_COM_List", left, top);
    button->setFixedSize(34, 28);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_BrowserReload));
    return button;
}

// Handlers can run inside the caller's wait, so a caller must first block whatever must not start
// twice.
void Let_Events_Run() { QApplication::processEvents(); }
