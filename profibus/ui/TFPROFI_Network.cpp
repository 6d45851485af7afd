/*
 * Shows the project's slaves as a tree and lets the user add, modify and remove them, set the
 * master's watchdog factors and open the access tables of the current model. FormShow loads the
 * network from the project files and prints it; edits then change Devices in memory, and OK checks
 * and writes everything back. The slave nodes stand under NODE_ORIG in the same order as Devices,
 * and a node's position is used as the device index, so list and tree must change together. A
 * failed load is remembered and blocks saving.
 */
#include "profibus/ui/TFPROFI_Network.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/can/rec_info.h"
#include "access/canopen/ui/TFSet_PDO_Access.h"
#include "access/canopen/ui/TFSet_SDO_Client_Access.h"
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "profibus/network_files.h"
#include "profibus/profibus_devices.h"
#include "profibus/rule_files.h"
#include "profibus/slave_edit.h"
#include "profibus/ui/TFMasterOptions.h"
#include "profibus/ui/slave_access_handoff.h"
#include "profibus/ui/slave_dialog_handoff.h"

TFPROFI_Network* FPROFI_Network = nullptr;

namespace {

// GSD files carry their language in the last letter of the extension (.gsd
// default, .gse English, .gsg German, ...); vendors ship them in either letter
// case, and file names on Linux tell the cases apart.
constexpr const char* GSD_File_Filter =
    "GSD file (*.gsd *.gse *.gsf *.gsg *.gsi *.gsp *.gss *.gsu"
    " *.GSD *.GSE *.GSF *.GSG *.GSI *.GSP *.GSS *.GSU);;Any file (*)";

// A caption from the text table, or a fixed one that does not follow the language.
struct Caption {
    // Zero means there is no table entry and fixed is used, so fixed may be null only when text is
    // set.
    int text;
    const char* fixed;
    QString get() const { return text ? Lang(text) : QString::fromUtf8(fixed); }
};

// The name becomes the Qt object name, by which Set_Lang and Connect_Access_Buttons find the
// button again.
struct Access_Button {
    const char* name;
    Caption caption;
};

// The access group of the side panel, one per family of models.
struct Access_Group {
    // Model types that show this group. No model stands in two groups, which matters because all
    // groups are laid out at the same place.
    std::vector<int> models;
    const char* frame;
    const char* label;
    Caption caption;
    // Frame height in pixels: 51 encloses one button, 148 encloses four.
    int height;
    std::vector<Access_Button> buttons;
};

const std::vector<Access_Group>& Access_Groups() {
    static const std::vector<Access_Group> groups = {
        {{7},
         "Shape_BACnet",
         "L_BACnet_Access",
         {0, "BACnet Access :"},
         51,
         {{"Btn_Set_BACnet_Access", {392, nullptr}}}},
        {{8, 13},
         "S_CANopen",
         "L_CANopen",
         {981, nullptr},
         148,
         {{"Btn_SDO_Server", {982, nullptr}},
          {"Btn_SDO_Client", {983, nullptr}},
          {"Btn_PDO", {984, nullptr}},
          {"Btn_EDS_CANopen", {0, "EDS File"}}}},
        {{11, 12},
         "S_CAN",
         "L_CAN",
         {985, nullptr},
         148,
         {{"Btn_CAN_Receive", {986, nullptr}},
          {"Btn_CAN_Receive_Info", {987, nullptr}},
          {"Btn_CAN_Send", {988, nullptr}},
          {"Btn_CAN_Send_Info", {989, nullptr}}}},
        {{14},
         "Shape_IEC61850",
         "L_IEC61850_Access",
         {0, "IEC61850 Access :"},
         51,
         {{"Btn_Set_IEC61850_Access", {0, "Set IEC61850 Access"}}}},
        {{15},
         "Shape_MQTT",
         "L_MQTT_Access",
         {0, "MQTT Access :"},
         51,
         {{"Btn_Set_MQTT_Access", {0, "Set MQTT Access"}}}},
    };
    return groups;
}

constexpr int Side_Button_Left = 12;
constexpr int Side_Button_Width = 180;
constexpr int Side_Button_Height = 28;
constexpr int Access_Top = 222;
// Buttons start here and follow at steps of 32, at 241, 273, 305 and 337. The fourth ends at 365,
// inside a frame that runs from 222 to 370.
constexpr int Access_First_Button = 241;
constexpr int Access_Button_Step = 32;

QFrame* Group_Frame(QWidget* parent, const char* name, int top, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(8, top, 189, height);
    return frame;
}

QPushButton* Side_Button(QWidget* parent, const char* name, int top) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(Side_Button_Left, top, Side_Button_Width, Side_Button_Height);
    return button;
}

void Paint_Background(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    // Both roles are set because plain panels paint with Window while item views such as the tree
    // paint with Base.
    palette.setColor(QPalette::Window, Window_Background);
    palette.setColor(QPalette::Base, Window_Background);
    widget->setPalette(palette);
}

}  // namespace

TFPROFI_Network::TFPROFI_Network(QWidget* parent) : TFDialog(parent) {
    setObjectName("FPROFI_Network");
    Apply_Window_Style(this);
    resize(685, 500);

    L_SW_Desc = Add_Title_Band(this, Add_SW_Code_Label(), "L_SW_Desc");
    QWidget* title = L_SW_Desc->parentWidget();
    title->setObjectName("Panel4");
    title->setFixedHeight(63);

    auto* tree_panel = new QWidget(this);
    tree_panel->setObjectName("Panel3");
    Paint_Background(tree_panel);
    Label3 = Plain_Label(tree_panel, "Label3", 16, 3);
    TW = new QTreeWidget(tree_panel);
    TW->setObjectName("TW");
    TW->setHeaderHidden(true);
    TW->setRootIsDecorated(false);
    TW->setIndentation(19);
    TW->setFrameShape(QFrame::NoFrame);
    QFont tree_font = Tool_Font();
    tree_font.setPixelSize(13);
    TW->setFont(tree_font);
    Paint_Background(TW);
    auto* tree_layout = new QVBoxLayout(tree_panel);
    tree_layout->setContentsMargins(10, 19, 0, 0);
    tree_layout->addWidget(TW);

    auto* side = new QWidget(this);
    side->setObjectName("Panel1");
    side->setFixedWidth(199);
    Paint_Background(side);
    Build_Side_Panel(side);

    auto* buttons = new QWidget(this);
    buttons->setObjectName("P_Button");
    buttons->setFixedHeight(40);
    Paint_Background(buttons);
    Btn_OK = new QPushButton(buttons);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setGeometry(18, 6, 110, 28);
    Btn_Cancel = new QPushButton(buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(134, 6, 110, 28);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(tree_panel, 1);
    middle->addWidget(side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    // Turns a member function into a slot that runs through Guarded_Call. The slot takes no
    // arguments, so it also fits signals that carry some, such as itemDoubleClicked.
    const auto guarded = [this](void (TFPROFI_Network::*handler)()) {
        return [this, handler] { Guarded_Call([this, handler] { (this->*handler)(); }); };
    };
    connect(LbButton1, &QPushButton::clicked, this, guarded(&TFPROFI_Network::LbButton1Click));
    connect(LbButton2, &QPushButton::clicked, this, guarded(&TFPROFI_Network::LbButton2Click));
    // A double click acts like the modify button. On the root or a detail row it does nothing,
    // because Take_Selected_Slave accepts slave nodes only.
    connect(TW, &QTreeWidget::itemDoubleClicked, this, guarded(&TFPROFI_Network::LbButton2Click));
    connect(LbButton3, &QPushButton::clicked, this, guarded(&TFPROFI_Network::LbButton3Click));
    connect(LbButton5, &QPushButton::clicked, this, guarded(&TFPROFI_Network::LbButton5Click));
    connect(Btn_OK, &QPushButton::clicked, this, guarded(&TFPROFI_Network::bitbtn1Click));
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // Has to follow Build_Side_Panel, since the access buttons are looked up by name and must
    // exist by now.
    Connect_Access_Buttons();

    // Registers this window's list as the one Profibus_Devices returns; the destructor takes it
    // back.
    Set_Profibus_Devices(&Devices);
    New_Tree();
    Set_Lang();
}

TFPROFI_Network::~TFPROFI_Network() {
    // Withdraws the registration only if it still points at this window's list, so a list
    // registered later by another owner stays in force.
    if (&Profibus_Devices() == &Devices) Set_Profibus_Devices(nullptr);
}

void TFPROFI_Network::Build_Side_Panel(QWidget* side) {
    Group_Frame(side, "Shape1", 7, 51);
    Label1 = Plain_Label(side, "Label1", 16, 8);
    LbButton5 = Side_Button(side, "LbButton5", 26);
    Group_Frame(side, "Shape2", 82, 116);
    Label2 = Plain_Label(side, "Label2", 16, 84);
    LbButton1 = Side_Button(side, "LbButton1", 102);
    LbButton2 = Side_Button(side, "LbButton2", 134);
    LbButton3 = Side_Button(side, "LbButton3", 166);
    Build_Access_Group(side);
}

void TFPROFI_Network::Build_Access_Group(QWidget* side) {
    // The model is read once, while the window is built, and that decides which group is visible.
    // The other groups are created hidden, so lookups by name still find their widgets.
    const int model = Model_Type();
    for (const auto& group : Access_Groups()) {
        const bool shown = std::find(group.models.begin(), group.models.end(), model) != group.models.end();
        QFrame* frame = Group_Frame(side, group.frame, Access_Top, group.height);
        QLabel* label = Plain_Label(side, group.label, 16, Access_Top + 1);
        frame->setVisible(shown);
        label->setVisible(shown);
        int top = Access_First_Button;
        for (const auto& b : group.buttons) {
            Side_Button(side, b.name, top)->setVisible(shown);
            top += Access_Button_Step;
        }
    }
}

void TFPROFI_Network::Set_Lang() {
    setWindowTitle(Lang(163));
    L_SW_Desc->setText(Lang(164));
    Label3->setText(Lang(165));
    Label1->setText(Lang(166));
    LbButton5->setText(Lang(167));
    Label2->setText(Lang(168));
    LbButton1->setText(Lang(169));
    LbButton2->setText(Lang(170));
    LbButton3->setText(Lang(171));
    Btn_OK->setText(Lang(172));
    Btn_Cancel->setText(Lang(173));
    // These labels are placed by coordinates and not by a layout, so they must be resized by hand
    // to fit the new text.
    for (auto* label : {Label1, Label2, Label3}) label->adjustSize();
    for (const auto& group : Access_Groups()) {
        // Captions are set on hidden groups too, since visibility plays no part in the lookup.
        if (auto* label = findChild<QLabel*>(group.label)) {
            label->setText(group.caption.get());
            label->adjustSize();
        }
        for (const auto& b : group.buttons) {
            if (auto* button = findChild<QPushButton*>(b.name)) button->setText(b.caption.get());
        }
    }
}

// ---- the tree ----

void TFPROFI_Network::New_Tree() {
    TW->clear();
    // Clearing the tree deletes its items, so the pointers to them must not outlive it:
    // SELECT_NODE is dropped and NODE_ORIG gets a new root at once.
    SELECT_NODE = nullptr;
    NODE_ORIG = new QTreeWidgetItem(TW, QStringList(QString::fromStdString(Slave_Root_Text(Model_Type()))));
}

void TFPROFI_Network::Add_Slave_Node(const Slave_Node_Texts& texts) {
    auto* node = new QTreeWidgetItem(NODE_ORIG);
    // The detail rows are created blank and filled by Set_Slave_Node, so adding and modifying a
    // slave write their texts in one place.
    for (int i = 0; i < Slave_Detail_Count; ++i) new QTreeWidgetItem(node);
    Set_Slave_Node(node, texts);
}

void TFPROFI_Network::Set_Slave_Node(QTreeWidgetItem* node, const Slave_Node_Texts& texts) {
    node->setText(0, QString::fromStdString(texts.node));
    for (int i = 0; i < Slave_Detail_Count && i < node->childCount(); ++i) {
        node->child(i)->setText(0, QString::fromStdString(texts.details[i]));
    }
}

// Adds nodes in list order without clearing, so New_Tree has to run first or the slaves would
// appear twice.
void TFPROFI_Network::Print_Tree() {
    for (const auto& device : Devices) Add_Slave_Node(Slave_Node_Of(device, Model_Type()));
}

void TFPROFI_Network::FormShow() {
    New_Tree();
    load_error_.clear();
    const int model = Model_Type();
    const Network_Files files = Network_Files_Of(workspace(), model);
    auto loaded = Carica_XML(files, model, Network);
    // Printed whether or not the load succeeded, so after an error the user still sees the slaves
    // that were read.
    Print_Tree();
    TW->expandAll();
    if (!loaded) {
        // Kept for bitbtn1Click, which refuses to save as long as this text is not empty.
        load_error_ = loaded.message();
        platform::desktop().show_error(load_error_);
    } else if (!Network.Unowned_Rules.empty()) {
        // Rules that name no slave are saved back untouched; the user hears of them once.
        platform::desktop().show_warning(Unowned_Rules_Warning(files.Rule_File, Network.Unowned_Rules));
    }
}

// ---- selection ----

bool TFPROFI_Network::Take_Selected_Slave() {
    // Accepts a direct child of the root and stores its node and position for the caller. The
    // root, a detail row or no selection gives false and leaves SELECT_NODE and IND_NODO as they
    // were.
    QTreeWidgetItem* selected = TW->currentItem();
    if (!selected || !NODE_ORIG) return false;
    for (int i = 0; i < NODE_ORIG->childCount(); ++i) {
        if (NODE_ORIG->child(i) == selected) {
            SELECT_NODE = selected;
            IND_NODO = i;
            // The position is used to index Devices, so a node without a matching device is turned
            // down.
            return IND_NODO < static_cast<int>(Devices.size());
        }
    }
    return false;
}

// More lenient than Take_Selected_Slave: a detail row counts for its slave, so any row under the
// second slave gives 1. It returns -1 for the root or no selection and changes no members.
int TFPROFI_Network::Trova_ID_Slave() const {
    QTreeWidgetItem* selected = TW->currentItem();
    if (!selected || !NODE_ORIG) return -1;
    for (int i = 0; i < NODE_ORIG->childCount(); ++i) {
        QTreeWidgetItem* slave = NODE_ORIG->child(i);
        if (slave == selected || selected->parent() == slave) return i;
    }
    return -1;
}

// ---- slaves ----

void TFPROFI_Network::LbButton1Click() {
    // Without a configuration the copy would land in PROJECTS itself, whose
    // GSD_File folder Open Configuration would then offer as a configuration.
    // The main window's own two lines for that state say what to do.
    if (!Has_Open_Project(workspace())) {
        platform::desktop().show_error(Lang_String(8) + "\n" + Lang_String(9));
        return;
    }
    // A copy of the path, so the folder stays the same through the dialogs that follow.
    const std::string project_dir = workspace().Project_Dir;
    const std::string folder = GSD_Folder(project_dir);
    platform::FileDialogRequest request;
    request.filter = GSD_File_Filter;
    request.initial_dir = folder;
    request.default_suffix = "gsd";
    const auto source = platform::desktop().choose_file_to_open(request);
    // The user closed the file dialog without a choice; nothing has been changed yet.
    if (!source) return;

    // The result has two levels: a failure carries a message, while a success may still hold no
    // file. The callback puts a yes/no question to the user when the copy needs an answer.
    auto copy =
        Copy_GSD_Into_Project(project_dir, *source, [] { return platform::desktop().ask_yes_no(Lang_String(185)); });
    if (!copy) {
        platform::desktop().show_error(copy.message());
        return;
    }
    // No file to go on with and no error either, so the add ends without a message.
    if (!*copy) return;

    Slave_Dialog_Handoff* dialog = Slave_Dialog();
    if (!dialog) {
        platform::desktop().show_error("The slave dialog is not available.");
        return;
    }
    Slave_Dialog_Values values = Prime_For_Add(**copy);
    // The slave dialog works on values alone, so leaving it without OK adds nothing to the list or
    // the tree.
    if (dialog->Edit(values) != Result_OK) return;

    Device device;
    // The flag true marks a new slave. Its device is filled completely before it joins the list,
    // and the node texts are taken before the move empties it.
    const Slave_Node_Texts texts = Store_Slave(values, dialog->GSD_Model(), Model_Type(), true, device);
    Devices.push_back(std::move(device));
    // The new node goes last, just like the device, which keeps positions and indexes equal.
    Add_Slave_Node(texts);
    TW->expandAll();
}

void TFPROFI_Network::LbButton2Click() {
    if (!Take_Selected_Slave()) return;
    Slave_Dialog_Handoff* dialog = Slave_Dialog();
    if (!dialog) {
        platform::desktop().show_error("The slave dialog is not available.");
        return;
    }
    const int model = Model_Type();
    // The dialog gets values prepared from the device and not the device itself, so Cancel leaves
    // the slave unchanged.
    auto values = Prime_For_Modify(Devices[IND_NODO], workspace().Project_Dir, model);
    if (!values) {
        platform::desktop().show_error(values.message());
        return;
    }
    if (dialog->Edit(*values) != Result_OK) return;
    // Stored into the existing entry with the flag false, so the slave keeps its place in the list
    // and its node only needs new texts.
    const Slave_Node_Texts texts = Store_Slave(*values, dialog->GSD_Model(), model, false, Devices[IND_NODO]);
    Set_Slave_Node(SELECT_NODE, texts);
    TW->expandAll();
}

void TFPROFI_Network::LbButton3Click() {
    if (!Take_Selected_Slave()) return;
    Remove_Slave(Devices, IND_NODO);
    // The whole tree is rebuilt after a removal, so that node positions match the shortened list
    // again. This also drops SELECT_NODE, which pointed to the removed slave.
    New_Tree();
    Print_Tree();
    TW->expandAll();
}

void TFPROFI_Network::LbButton5Click() {
    // The options window is created elsewhere; without it the button does nothing.
    if (!FMasterOptions) return;
    FMasterOptions->E_Fact1->setText(QString::fromStdString(WD_Fact1));
    FMasterOptions->E_Fact2->setText(QString::fromStdString(WD_Fact2));
    if (FMasterOptions->ShowModal() != Result_OK) return;
    // The factors are taken back as typed text, and only after OK, which that dialog grants only
    // for factors that give a time.
    WD_Fact1 = FMasterOptions->E_Fact1->text().toStdString();
    WD_Fact2 = FMasterOptions->E_Fact2->text().toStdString();
}

void TFPROFI_Network::bitbtn1Click() {
    // The first check, because the later steps would work on an incomplete list.
    if (!load_error_.empty()) {
        // Saving now would replace the project's files with the part that could be read.
        platform::desktop().show_error(load_error_ + "\nThe slave list was read only in part and is not saved.");
        return;
    }
    const int model = Model_Type();
    // A result is the text to show. The window stays open, so the user can correct the slave and
    // press OK again.
    if (auto error = check_IDs(Devices, model)) {
        platform::desktop().show_error(*error);
        return;
    }
    // A modify that lowered a slave's byte count can leave its frames naming bytes it no longer has.
    for (const Device& device : Devices) {
        // Only models with CAN frames have byte maps to check; for the others the error stays
        // empty. The loop stops at the first slave with a problem, so problems are reported one at
        // a time.
        auto error = Model_Has_CAN_Frames(model) ? Check_Slave_Byte_Maps(device) : std::nullopt;
        if (error) {
            platform::desktop().show_error(*error);
            return;
        }
    }
    // A failed save leaves the window open with the edits still in memory.
    if (auto saved = Salva_XML(Network_Files_Of(workspace(), model), model, Network); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

// ---- access buttons ----

Device* TFPROFI_Network::Slave_For_Rules(int model_type) {
    // The model is asked again at the click, because the visibility of the buttons was settled
    // when the window was built. The result points into Devices, so it must not be kept across an
    // add or a removal.
    if (Model_Type() != model_type || !Take_Selected_Slave()) return nullptr;
    return &Devices[IND_NODO];
}

// Returns the slave for the CAN buttons, also when one of its detail rows is selected, or null
// when the selection belongs to no slave.
Device* TFPROFI_Network::Slave_For_Frames() {
    const int index = Trova_ID_Slave();
    if (index < 0 || index >= static_cast<int>(Devices.size())) return nullptr;
    return &Devices[index];
}

void TFPROFI_Network::CANopen_Click(TFDialog* table) {
    // These tables need at least one slave in the list but no selection, unlike the other access
    // buttons.
    if (Devices.empty()) {
        platform::desktop().show_error(Lang_String(396));
        return;
    }
    // A table window that has not been created is passed as null, and the click then does nothing.
    if (table) table->ShowModal();
}

void TFPROFI_Network::Connect_Access_Buttons() {
    const auto on = [this](const char* name, auto handler) {
        // A name that is not found is skipped. Each call adds a connection, so running this method
        // twice would make one click act twice.
        if (auto* button = findChild<QPushButton*>(name)) {
            connect(button, &QPushButton::clicked, this, [handler] { Guarded_Call(handler); });
        }
    };
    on("Btn_Set_BACnet_Access", [this] {
        if (auto* d = Slave_For_Rules(7)) Edit_BACnet_Access(*d);
    });
    on("Btn_Set_IEC61850_Access", [this] {
        if (auto* d = Slave_For_Rules(14)) Edit_IEC61850_Access(*d);
    });
    on("Btn_Set_MQTT_Access", [this] {
        if (auto* d = Slave_For_Rules(15)) Edit_MQTT_Access(*d);
    });
    on("Btn_CAN_Receive", [this] {
        if (auto* d = Slave_For_Frames()) Edit_CAN_Rec_Frames(*d);
    });
    on("Btn_CAN_Send", [this] {
        if (auto* d = Slave_For_Frames()) Edit_CAN_Send_Frames(*d);
    });
    on("Btn_CAN_Receive_Info", [this] {
        // The flag picks the direction: true for received frames, false for sent ones.
        if (auto* d = Slave_For_Frames()) Edit_CAN_Byte_Map(*d, true);
    });
    on("Btn_CAN_Send_Info", [this] {
        if (auto* d = Slave_For_Frames()) Edit_CAN_Byte_Map(*d, false);
    });
    on("Btn_SDO_Server", [this] { CANopen_Click(FSet_SDO_Server_Access); });
    on("Btn_SDO_Client", [this] { CANopen_Click(FSet_SDO_Client_Access); });
    on("Btn_PDO", [this] { CANopen_Click(FSet_PDO_Access); });
    // Takes neither a slave nor the window, so it runs even with an empty list.
    on("Btn_EDS_CANopen", [] { Create_EDS_File(); });
}
