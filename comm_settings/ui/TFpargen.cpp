/*
 * Runs the dialog that edits a project's pargen.xml for one model. The constructor builds the
 * group boxes, loads a new project's values, stacks the boxes the model needs and then connects
 * the change events. Each showing reads the file into the controls, redoes the layout and clears
 * Is_Change; OK gathers the controls into a settings object, checks it, saves it and closes.
 * Pargen_Elements(model_) lists what is loaded and stored, and an element's control name is both
 * the widget's object name and the settings key. loading_ separates values set by a load from the
 * user's changes.
 */
#include "comm_settings/ui/TFpargen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <vector>

#include "app/model_catalogue.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "comm_settings/pargen_checks.h"
#include "comm_settings/settings_text_checks.h"
#include "comm_settings/ui/panel_rows.h"
#include "comm_settings/ui/settings_events.h"
#include "platform/desktop.h"
#include "platform/ui/loaded_text.h"

TFpargen* Fpargen = nullptr;

namespace {

constexpr int PROFIBUS_Box_Top = 70;
constexpr int PROFIBUS_Box_Height = 158;
constexpr int PROFIBUS_Slave_Box_Height = 92;  // model 3: no Sync, no Freeze
constexpr int Button_Gap = 13;
// Measured from the bottom of the last box to the window's edge: 13 of gap, 28 of button and 13
// left below them make 54.
constexpr int Bottom_Margin = 54;
constexpr int Btn_OK_Left = 74;
constexpr int Btn_Cancel_Left = 192;
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;

// The boxes below the PROFIBUS box, by model (7, 9 and 14 arrange theirs by setting).
const std::vector<const char*>& model_boxes(int model) {
    // A model with no entry that has no arrangement of its own shows just the PROFIBUS box. The
    // order within a list is the order on screen, top to bottom.
    static const std::map<int, std::vector<const char*>> table = {
        {0, {"GB_Modbus_Slave", "GB_Ethernet_Prog"}},
        {1, {"GB_Modbus_TCP_Slave"}},
        {2, {"GB_Ethernet"}},
        {3, {"GB_Ethernet"}},
        {4, {"GB_EtherNetIP"}},
        {5, {"GB_DeviceNet_Slave", "GB_Ethernet_Prog"}},
        {6, {"GB_PROFINET"}},
        {8, {"GB_CANopen", "GB_Ethernet_Prog"}},
        {10, {"GB_DeviceNet_Slave"}},
        {11, {"GB_CAN", "GB_Ethernet_Prog"}},
        {12, {"GB_CAN"}},
        {13, {"GB_CANopen"}},
        {16, {"GB_PROFINET"}},
        {1006, {"GB_PROFINET"}},
    };
    // Static like the table, because the function returns a reference.
    static const std::vector<const char*> none;
    auto it = table.find(model);
    return it == table.end() ? none : it->second;
}

// The name fields that take lower case only.
constexpr const char* Lower_Case_Fields[] = {"E_PROFINET_Name_Station", "E_BACnet_Slave_Ser_Name_Station", "Edit1",
                                             "E_BACnet_Ser_Name_Station"};

// The widget's type decides how the text is set; a widget that is none of the three is left alone.
void set_caption(QWidget* w, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setText(Plain_Caption(text));
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(Plain_Caption(text));
}

int profibus_bottom(const QGroupBox* b) { return b->y() + b->height(); }

void fill(QComboBox* combo, std::span<const std::string_view> items) {
    combo->clear();
    // A string_view need not end in a null character, so the length goes along with the pointer.
    // Adding the first item to an emptied combo box also selects it.
    for (std::string_view item : items) combo->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
}

}  // namespace

// model_ is read once, here, and must be set before FormCreate, which picks lists, defaults and
// layout by it.
TFpargen::TFpargen(QWidget* parent) : TFDialog(parent), model_(Settings_Groups_Model(Model_Type())) {
    setObjectName("Fpargen");
    FormCreate();
}

// ---------------------------------------------------------------- creation and layout

void TFpargen::FormCreate() {
    // With CustomizeWindowHint only the hints named here apply: there is a title bar but no close
    // button asked for, so the ways out are OK, Cancel and Escape.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Apply_Window_Style(this);

    L_SW_Code = Add_SW_Code_Label(16, 8);
    QFont code_font = Tool_Font();
    code_font.setPixelSize(32);
    L_SW_Code->setFont(code_font);
    L_SW_Code->adjustSize();
    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName("L_SW_Desc");
    L_SW_Desc->setTextFormat(Qt::PlainText);
    L_SW_Desc->setFont(Tool_Font(8, true));
    L_SW_Desc->setGeometry(16, 42, 280, 16);
    for (QLabel* l : {L_SW_Code, L_SW_Desc}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Title_Grey);
        l->setPalette(p);
    }

    // The boxes must exist before anything below looks up a control by name, since the lookups use
    // their result at once.
    boxes_ = Build_Pargen_Boxes(this);
    Fill_Lists();
    for (const char* name : Lower_Case_Fields) {
        auto* e = findChild<QLineEdit*>(name);
        // textEdited fires for the user's typing but not for setText, so the correction below does
        // not call this handler again. Loaded values don't pass through here either; Load_Controls
        // lowers those itself.
        connect(e, &QLineEdit::textEdited, this, [e](const QString& text) {
            if (text == text.toLower()) return;
            // setText moves the cursor to the end, so its place is kept. Typing "A" after "de" in
            // "dev" gives "deAv" with the cursor at 3; the text becomes "deav" and the cursor goes
            // back to 3.
            const int cursor = e->cursorPosition();
            e->setText(text.toLower());
            e->setCursorPosition(cursor);
        });
    }
    // A disabled field still shows its value, and Settings_From_Controls reads fields without
    // looking at whether they are enabled.
    findChild<QWidget*>("E_EthNetIP_Port")->setEnabled(false);
    findChild<QWidget*>("E_PROFINET_Port")->setEnabled(false);

    Btn_OK = new QPushButton("OK", this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton("Cancel", this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        b->setAutoDefault(false);  // Enter in a field must not save
        b->resize(Button_Width, Button_Height);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFpargen::bitbtn1_Click);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFpargen::Btn_Cancel_Click);

    // Start from a new project's values, so that every list has its selection.
    Set_Model_9_Design_Values();
    // Runs before Bind_Events, so these first values reach no change handler.
    Load_Controls(Pargen_No_File_Defaults(model_));

    const bool slave = model_ == 3;
    box("GB_PROFIBUS_MASTER")->setGeometry(Pargen_Box_Left, PROFIBUS_Box_Top, Pargen_Box_Width,
                                           slave ? PROFIBUS_Slave_Box_Height : PROFIBUS_Box_Height);
    box("GB_PROFIBUS_MASTER")->show();
    findChild<QWidget*>("CB_Pro_Sync")->setVisible(!slave);
    findChild<QWidget*>("CB_Pro_Freeze")->setVisible(!slave);
    // These three models stack their boxes by the current settings, so they use the routine that
    // also runs after each later change. The others are stacked once, here, and stay so.
    if (model_ == 7 || model_ == 9 || model_ == 14) {
        Move_GroupBoxs();
    } else {
        // Each box hands its bottom edge to the next. The chain starts at 70 + 158 = 228, or at 70
        // + 92 = 162 for model 3.
        int bottom = PROFIBUS_Box_Top + box("GB_PROFIBUS_MASTER")->height();
        for (const char* name : model_boxes(model_)) bottom = Show_Below(name, bottom);
        Finish_Layout(bottom);
    }
    // Empties the parity selection that the load above made; FormShow loads again before the user
    // sees the list.
    Set_Lang();
    Bind_Events();
    for (QWidget* w : boxes_.octet_boxes) w->installEventFilter(this);
}

void TFpargen::Fill_Lists() {
    auto combo = [this](const char* name) { return findChild<QComboBox*>(name); };
    // The one list here whose items depend on the model. The lists must be filled before the first
    // load, because Load_Controls selects by index and drops an index past the end.
    fill(combo("CB_Pro_Baud"), Pargen_Profi_Baud_Items(model_));
    fill(combo("CB_Mod_Baud"), Modbus_Baud_Items());
    fill(combo("CB_DN_Baud"), DeviceNet_Baud_Items());
    fill(combo("CB_BACnet_Type"), BACnet_Type_Items());
    fill(combo("CB_BACnet_Slave_Ser_Baud"), Modbus_Baud_Items());
    fill(combo("CB_BACnet_Slave_Ser_Parity"), BACnet_Parity_Items());
    fill(combo("CB_BACnet_Ser_Baud"), Modbus_Baud_Items());
    fill(combo("CB_BACnet_Ser_Parity"), BACnet_Parity_Items());
    fill(combo("CB_Baud_CANopen"), CAN_Baud_Items());
    fill(combo("CB_Baud_CAN"), CAN_Model_Baud_Items());
    // The Modbus parity items come from the text table (Set_Lang).
}

// Model 9 keeps its type and address in the file; its other boxes keep what
// they hold from one opening to the next, starting from these values.
void TFpargen::Set_Model_9_Design_Values() {
    const std::pair<const char*, const char*> texts[] = {
        {"E_GAT1", "192"}, {"E_GAT2", "168"}, {"E_GAT3", "0"}, {"E_GAT4", "1"}, {"E_PORT", "47808"},
        {"Edit1", "devicename1"}, {"E_BACnet_Dev_Ide", "47808"}, {"E_BACnet_Ser_Name_Station", "devicename1"},
        {"E_BACnet_Ser_ID", "0"}, {"E_BACnet_Ser_MaxMaster", "1"}, {"E_BACnet_Ser_MaxInfoFrames", "1"}};
    for (auto [name, text] : texts) findChild<QLineEdit*>(name)->setText(text);
    findChild<QComboBox*>("CB_BACnet_Ser_Baud")->setCurrentIndex(7);  // 115200
    findChild<QComboBox*>("CB_BACnet_Ser_Parity")->setCurrentIndex(0);
}

// Puts a box under the given bottom edge, shows it and returns its own bottom edge for the next
// call. The height is read as it stands, so a box that changes size must be resized before it is
// passed here.
int TFpargen::Show_Below(const char* name, int bottom) {
    QGroupBox* b = box(name);
    b->move(Pargen_Box_Left, bottom + Pargen_Box_Gap);
    b->show();
    return b->y() + b->height();
}

// Call it last, with the bottom edge of the lowest box. For a model with the PROFIBUS box alone,
// bottom is 228: the buttons go to 241 and the window becomes 282 high.
void TFpargen::Finish_Layout(int bottom) {
    Btn_OK->move(Btn_OK_Left, bottom + Button_Gap);
    Btn_Cancel->move(Btn_Cancel_Left, bottom + Button_Gap);
    setFixedSize(Client_Width, bottom + Bottom_Margin);
    // The Tab key goes down the shown boxes as they stand, then to the buttons.
    std::vector<QGroupBox*> shown;
    // isHidden tells whether the box itself was hidden. isVisible would be false for all of them
    // while the window is not yet on screen, as during construction.
    for (auto& [name, b] : boxes_.boxes)
        if (!b->isHidden()) shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](const QGroupBox* a, const QGroupBox* b) { return a->y() < b->y(); });
    QWidget* previous = nullptr;
    for (QGroupBox* b : shown) {
        // Direct children only, so that the inner widgets of a compound control don't enter the
        // chain. They come in the order they were added to the box, which therefore sets the Tab
        // order inside it.
        for (QWidget* w : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->focusPolicy() == Qt::NoFocus) continue;
            // setTabOrder links one pair at a time, so the pairs must be made from first to last:
            // a to b, then b to c.
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    if (previous) QWidget::setTabOrder(previous, Btn_OK);
    QWidget::setTabOrder(Btn_OK, Btn_Cancel);
}

// Does nothing for the other models, so FormShow and the TLS check box can call it without testing
// the model.
void TFpargen::Move_GroupBoxs() {
    if (model_ == 9) RePosition_Objects_110();
    else if (model_ == 7) RePosition_Objects_108();
    else if (model_ == 14) RePosition_Objects_59115();
}

// Model 7: index 0 of the type list is BACnet over IP. Any other choice adds the serial box
// between the type box and GB_BACnet, and cuts GB_BACnet down to its address fields under another
// title.
void TFpargen::RePosition_Objects_108() {
    int bottom = Show_Below("GB_BACnet_Type", profibus_bottom(box("GB_PROFIBUS_MASTER")));
    const bool ip = findChild<QComboBox*>("CB_BACnet_Type")->currentIndex() == 0;
    QGroupBox* bacnet = box("GB_BACnet");
    if (ip) {
        box("GB_BACnet_Slave_Serial")->hide();
    } else {
        bottom = Show_Below("GB_BACnet_Slave_Serial", bottom);
    }
    for (const char* name : {"E_BACnet_Port", "E_BACnet_Name_Station", "E_BACnet_Dev_Ident"})
        Show_Field(boxes_, findChild<QWidget*>(name), ip);
    bacnet->setTitle(Plain_Caption(Lang(ip ? 398 : 48)));
    // The box ends 15 below the last control in use: the FDR check box with IP, otherwise the last
    // gateway octet.
    const QWidget* last = findChild<QWidget*>(ip ? "CB_BACnet_IP_EN_FDR" : "E_BACnet_GAT4");
    bacnet->resize(Pargen_Box_Width, last->y() + last->height() + 15);
    Finish_Layout(Show_Below("GB_BACnet", bottom));
}

// Model 9: the same idea as for model 7 with its own boxes. The serial box is sized from its last
// field, while GB_BACnet_M has two fixed heights, 312 with the IP fields and 190 without them.
void TFpargen::RePosition_Objects_110() {
    int bottom = Show_Below("GB_BACnet_Type", profibus_bottom(box("GB_PROFIBUS_MASTER")));
    const bool ip = findChild<QComboBox*>("CB_BACnet_Type")->currentIndex() == 0;
    QGroupBox* bacnet = box("GB_BACnet_M");
    if (ip) {
        box("GB_BACnet_Serial")->hide();
    } else {
        const QWidget* last = findChild<QWidget*>("E_BACnet_Ser_MaxInfoFrames");
        box("GB_BACnet_Serial")->resize(Pargen_Box_Width, last->y() + last->height() + 15);
        bottom = Show_Below("GB_BACnet_Serial", bottom);
    }
    for (const char* name : {"E_PORT", "Edit1", "E_BACnet_Dev_Ide"}) Show_Field(boxes_, findChild<QWidget*>(name), ip);
    bacnet->setTitle(ip ? " BACnet " : " Ethernet Update ");
    bacnet->resize(Pargen_Box_Width, ip ? 312 : 190);
    Finish_Layout(Show_Below("GB_BACnet_M", bottom));
}

// Model 14: the server, TLS and NTP boxes are always shown. With TLS off, the key and certificate
// fields disappear, the TLS box shrinks to end 15 below its check box, and the NTP box moves up.
void TFpargen::RePosition_Objects_59115() {
    int bottom = Show_Below("GB_IEC61850_Server", profibus_bottom(box("GB_PROFIBUS_MASTER")));
    const bool tls = findChild<QCheckBox*>("CB_TLS_Server_Enable")->isChecked();
    for (const char* name : {"E_TLS_Server_Key", "E_TLS_Server_Key_Pass", "E_TLS_Server_Server_Cert",
                             "E_TLS_Server_Root_Cert", "CB_TLS_Server_En_Known_Cert"})
        Show_Field(boxes_, findChild<QWidget*>(name), tls);
    // Must match the fields shown above: the last one when TLS is on, the check box itself when it
    // is off.
    const QWidget* last = findChild<QWidget*>(tls ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable");
    box("GB_TLS_Server")->resize(Pargen_Box_Width, last->y() + last->height() + 15);
    bottom = Show_Below("GB_TLS_Server", bottom);
    Finish_Layout(Show_Below("GB_NTP", bottom));
}

void TFpargen::Set_Lang() {
    setWindowTitle(Lang(35));
    L_SW_Desc->setText(Lang(36));
    for (auto& [widget, text] : boxes_.texts) set_caption(widget, Lang(text));
    // The parity items are refilled in the new language; the next load selects again.
    auto* parity = findChild<QComboBox*>("CB_Mod_Par");
    // Emptying and refilling the list changes its index, which would otherwise count as a user's
    // change and set Is_Change.
    const QSignalBlocker quiet(parity);
    parity->clear();
    for (int k = 0; k < 3; ++k) parity->addItem(Lang(Modbus_Parity_First_Text + k));
    // The first added item was selected automatically; -1 takes that back, so the list doesn't
    // show a parity that nobody chose.
    parity->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- loading and events

void TFpargen::Load_Controls(const Pargen_Settings& s) {
    // Setting the controls fires the same signals as the user's edits. While this is true the
    // handlers leave Is_Change alone, but the layout still follows the values.
    loading_ = true;
    for (const Pargen_Element& e : Pargen_Elements(model_)) {
        // The control's type decides how the value is read from the settings: as text, flag or
        // index. Controls outside the model's element list keep what they hold.
        QWidget* w = findChild<QWidget*>(QString::fromStdString(e.control));
        const QString text = QString::fromStdString(s.text(e.control));
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            Set_Loaded_Text(edit, text);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setPlainText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(s.flag(e.control));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int index = s.index(e.control);
            // An index past the end leaves the list without a selection instead of picking a wrong
            // item: in a list of three, 2 is selected and 3 becomes -1.
            combo->setCurrentIndex(index < combo->count() ? index : -1);
        }
    }
    // Covers all four fields whatever the model, also those the loop above didn't touch. It stays
    // inside the loading_ span, so the lowering is not taken for an edit.
    for (const char* name : Lower_Case_Fields) {
        auto* e = findChild<QLineEdit*>(name);
        Set_Loaded_Text(e, e->text().toLower());
    }
    loading_ = false;
}

// The reverse of Load_Controls, over the same element list, so both must handle the same control
// types. A combo box is stored as the number of its index, which gives "-1" when nothing is
// selected.
Pargen_Settings TFpargen::Settings_From_Controls() const {
    Pargen_Settings s;
    for (const Pargen_Element& e : Pargen_Elements(model_)) {
        const QWidget* w = findChild<const QWidget*>(QString::fromStdString(e.control));
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) s.set(e.control, edit->text().toStdString());
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) s.set(e.control, memo->toPlainText().toStdString());
        else if (auto* check = qobject_cast<const QCheckBox*>(w)) s.set_flag(e.control, check->isChecked());
        else if (auto* combo = qobject_cast<const QComboBox*>(w)) s.set(e.control, std::to_string(combo->currentIndex()));
    }
    return s;
}

void TFpargen::FormShow() {
    auto loaded = Load_Pargen_File(workspace().Pargen_File, model_);
    // Cleared at each showing, so that an error from an earlier opening doesn't block OK once the
    // file can be read.
    load_error_.clear();
    if (!loaded) {
        // A damaged file: say so, and show a new project's values rather than
        // what an earlier opening (maybe of another project) left behind.
        load_error_ = loaded.message();
        platform::desktop().show_error(load_error_);
        Load_Controls(Pargen_No_File_Defaults(model_));
    } else {
        Load_Controls(*loaded);
    }
    // The change handlers fire only when a value really differs from the one before, so the layout
    // is redone here in any case.
    Move_GroupBoxs();
    // Must stay last, after the load and the layout, so that the dialog opens as unchanged.
    Is_Change = false;
}

void TFpargen::Bind_Events() {
    Connect_Change_Events(this, [this](QObject* sender) { On_Change(sender); },
                          [this](QObject* sender) { On_Click(sender); });
    // The TLS rows follow the check box however it changes, loading included.
    connect(findChild<QCheckBox*>("CB_TLS_Server_Enable"), &QCheckBox::toggled, this, [this] { Move_GroupBoxs(); });
}

void TFpargen::On_Change(QObject* sender) {
    // Not held back by loading_: a type read from the file has to rearrange the boxes too.
    if (sender->objectName() == "CB_BACnet_Type" && (model_ == 7 || model_ == 9)) Move_GroupBoxs();
    if (!loading_) Is_Change = true;
}

void TFpargen::On_Click(QObject*) {
    if (!loading_) Is_Change = true;
}

bool TFpargen::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // The event type is tested first, because only then is the cast to QKeyEvent valid. A true
    // result ends the key here; other events and other widgets go to the base class.
    if (event->type() == QEvent::KeyPress && boxes_.octet_boxes.count(w)) return Dot_Key(w, static_cast<QKeyEvent*>(event));
    return TFDialog::eventFilter(watched, event);
}

// "." never enters an octet box: it moves the focus to the next box of the
// chain when that one can take it, else it is swallowed.
bool TFpargen::Dot_Key(QWidget* octet_box, QKeyEvent* event) {
    return Dot_To_Next_Address_Box(event, boxes_.next_octet_box[octet_box]);
}

void TFpargen::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button, which asks before dropping changes.
    if (event->key() == Qt::Key_Escape) {
        Btn_Cancel_Click();
        return;
    }
    TFDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- OK and Cancel

bool TFpargen::Controllo_Dati(const Pargen_Settings& settings) {
    // Returns true when nothing failed. The text checks run only if the value checks passed, so
    // the user gets one message at a time.
    auto failure = Check_Pargen(settings, model_);
    if (!failure)
        failure = Check_Pargen_Texts(settings, model_, [this](std::string_view control) {
            // Names the field in the message by the label shown beside it, in the current
            // language. A control without a label gives an empty name.
            auto label = boxes_.labels.find(QString::fromUtf8(control.data(), qsizetype(control.size())));
            return label == boxes_.labels.end() ? std::string() : Field_Name(label->second->text());
        });
    if (failure) {
        platform::desktop().show_error(failure->message);
        return false;
    }
    return true;
}

// Each failure shows its message and returns with the dialog open and the entries kept. It closes
// with Result_OK only after the file has been saved.
void TFpargen::bitbtn1_Click() {
    if (!load_error_.empty()) {
        platform::desktop().show_error(load_error_);
        return;
    }
    // Taken once, so that the values checked are exactly the values saved.
    const Pargen_Settings s = Settings_From_Controls();
    if (!Controllo_Dati(s)) return;
    if (platform::Status saved = Save_Pargen_File(workspace().Pargen_File, s, model_); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

void TFpargen::Btn_Cancel_Click() {
    // Asks only if something changed; answering no keeps the dialog open. Nothing is put back
    // here, since the next showing loads the file again.
    if (Is_Change && !platform::desktop().ask_yes_no(Lang_String(971))) return;
    Set_Modal_Result(Result_Cancel);
}
