/*
 * Builds the main window, fits it to the current model and starts up the workspace that the other
 * windows depend on. Create_Components makes every widget hidden or unplaced where the model
 * decides, and Lay_Out_Steps then places and shows what the model lists. A click on a step button
 * goes through Run_Command with the button's Main_Button value. Set_Lang reads all captions again
 * from the text table, so it can be repeated after a language change. Closing the window by any
 * route passes through closeEvent, which stores the settings.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "access/bacnet/objects_map_export.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "app/ui/TFAbout.h"
#include "app/ui/application_windows.h"
#include "app/ui/lang_text.h"
#include "app/ui/link_text.h"
#include "app/ui/window_style.h"
#include "app/web_links.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "platform/ui/tf_dialog.h"

TFTessiroFirmWare* FTessiroFirmWare = nullptr;

namespace {

// Every step button: its component name and its caption (a text number, or a
// fixed caption that no language replaces).
struct Step_Button_Def {
    Main_Button button;
    const char* object_name;
    // Used only when fixed_caption is null; rows with a fixed caption carry 0 here.
    int text;
    const char* fixed_caption;
};

// Create_Components makes one button for each row and Set_Lang captions them from the same rows. A
// command that a model places but this table lacks would make buttons_.at throw in Lay_Out_Steps.
constexpr Step_Button_Def kButtons[] = {
    {Main_Button::New_Configuration, "New", 11, nullptr},
    {Main_Button::Open_Configuration, "open", 12, nullptr},
    {Main_Button::Set_Communication, "btn_Prm_Gen", 13, nullptr},
    {Main_Button::Ping_Device, "Btn_Ping", 14, nullptr},
    {Main_Button::PROFIBUS_Network, "btn_Network", 15, nullptr},
    {Main_Button::Define_Offset, "btn_Def_Offset", 874, nullptr},
    {Main_Button::PROFINET_XML, "Btn_PROFINET_XML", 16, nullptr},
    {Main_Button::BACnet_Access, "Btn_BACnet_Access", 0, "BACnet Access"},
    {Main_Button::Set_BDT_Access, "Btn_BACnet_BDT_Access", 1103, nullptr},
    {Main_Button::BACnet_Object_Map, "Btn_BACnet_Object_Map", 711, nullptr},
    {Main_Button::Set_BACnet_Access, "Btn_Set_BACnet_Access", 0, "Set BACnet Access"},
    {Main_Button::IEC61850_Access, "Btn_IEC61850_Access", 1104, nullptr},
    {Main_Button::TLS_Known_Certificates, "Btn_TLS_List_Certificates", 1105, nullptr},
    {Main_Button::MQTT_Set_Topic, "Btn_MQTT_Set_Topic", 0, "MQTT Set Topic"},
    {Main_Button::Set_LoRaWAN_Access, "Btn_LoRaWAN_Access", 1147, nullptr},
    {Main_Button::Update_Device, "LbButton2", 17, nullptr},
    {Main_Button::Update_Device_USB, "Btn_Update_Device_USB", 1145, nullptr},
};

// Steps 1 to 5 take texts 3 to 7; steps 6 and 7 keep fixed captions.
constexpr int kFirstStepText = 3;
const char* const kFixedStepCaptions[] = {"Step 6", "Step 7"};

constexpr int kIconButtonSize = 50;
constexpr int kBottomBandHeight = 100;
// In milliseconds: the first update check comes one minute after the timer starts, and
// Timer_UpdateTimer then sets a longer interval.
constexpr int kFirstTimerInterval = 60000;

QToolButton* icon_button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int left) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 8, kIconButtonSize, kIconButtonSize);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

const char* const kMainStyleSheet =
    "QPushButton { background: white; border: 1px solid #bdb9a6; border-radius: 3px; color: #333333; }"
    "QPushButton:hover { background: #eef3fa; border-color: #6f8fb8; }"
    "QPushButton:pressed { background: #dde6f2; }"
    "QToolButton { border: none; border-radius: 4px; }"
    "QToolButton:hover { background: #e8e6da; }"
    "QFrame#P_Name_Conf { background: white; border: 1px solid #bdb9a6; }";

}  // namespace

// The order of the steps matters. The widgets must exist before a text or position is set, the
// settings are read before the two internet options are tested, and the language is loaded before
// the first call of Lang, which is in Prepare_Update_Link.
TFTessiroFirmWare::TFTessiroFirmWare(const std::string& app_dir, QWidget* parent)
    : QMainWindow(parent), Objects_Map_Exporter(Export_BACnet_Objects_Map) {
    setObjectName("FTessiroFirmWare");
    // A tool window without caption buttons: it is closed through its Close button
    // (a close request of the window manager still ends it the same way).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Workspace& ws = workspace();

    // Starts from an empty text table; nothing between here and Load_Language asks it for a text.
    Lang_Strings().clear();
    const Model_Info& model = Current_Model();
    ws.App_Title = model.title;
    ws.SW_Code = model.sw_code;
    ws.SW_Desc = model.description;
    Create_Components();
    setWindowTitle(QString::fromStdString(ws.App_Title));
    L_SW_Code->setText(QString::fromStdString(ws.SW_Code));
    L_SW_Desc->setText(QString::fromStdString(ws.SW_Desc));
    Lay_Out_Steps(model);

    Init_Workspace_Folders(ws, app_dir);
    Read_Settings(ws);
    // Both options must be on; otherwise the timer isn't started here and no check follows from
    // it.
    if (ws.Enable_Internet && ws.Enable_Update) Timer_Update->start();
    Load_Language(ws);
    Prepare_Update_Link();
    Activate_Last_Project(ws);
    // Comes after the last project is activated, because Set_Lang also writes the configuration
    // lines, which show Project_Name.
    Set_Lang();
    Create_Copy_Row_Buffer();

    // Relies on the size fixed in Lay_Out_Steps. For example, a 700 by 600 window on an available
    // area of 1920 by 1040 at the origin has the centre (959, 519) and moves to (609, 219).
    // Without a primary screen the position is left to the window system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Creates the buttons and step labels of all models, hidden, so that Set_Lang and Step_Button can
// rely on each one being there whatever the model shows.
void TFTessiroFirmWare::Create_Components() {
    auto* client = new QWidget(this);
    client->setObjectName("Client");
    setCentralWidget(client);
    Apply_Window_Style(this);
    client->setStyleSheet(kMainStyleSheet);

    QFont code_font = Tool_Font();
    code_font.setPixelSize(32);
    L_SW_Code = Plain_Label(client, "L_SW_Code", 16, 8);
    L_SW_Code->setFont(code_font);
    L_SW_Desc = Plain_Label(client, "L_SW_Desc", 16, 42);
    L_SW_Desc->setFont(Tool_Font(8, true));
    for (QLabel* grey : {L_SW_Code, L_SW_Desc}) {
        QPalette palette = grey->palette();
        palette.setColor(QPalette::WindowText, Title_Grey);
        grey->setPalette(palette);
    }

    Btn_Info = icon_button(client, "Btn_Info", QStyle::SP_MessageBoxInformation, 516);
    Btn_Opz = icon_button(client, "Btn_Opz", QStyle::SP_FileDialogDetailedView, 574);
    btn_Exit = icon_button(client, "btn_Exit", QStyle::SP_DialogCloseButton, 632);

    LL_Update = new QLabel(client);
    LL_Update->setObjectName("LL_Update");
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->move(192, 19);
    LL_Update->hide();

    begin_label_ = Plain_Label(client, "L_Begin", 16, 84);
    auto* name_box = new QFrame(client);
    name_box->setObjectName("P_Name_Conf");
    name_box->setGeometry(80, 70, 348, 36);
    L_Name_Conf = Plain_Label(client, "L_Name_Conf", 87, 75);
    L_Name_Conf_L2 = Plain_Label(client, "L_Name_Conf_L2", 87, 88);
    // Both lines lie inside the white name box, from x 87 to 421 within 80 to 428, and are raised
    // so that the box can't cover them.
    for (QLabel* line : {L_Name_Conf, L_Name_Conf_L2}) {
        line->setFixedWidth(334);
        line->raise();
    }

    for (int i = 0; i < 7; ++i) {
        step_labels_[i] = Plain_Label(client, ("L_Step" + std::to_string(i + 1)).c_str(), Step_Label_Left,
                                      Step_Row_Top[i] + Step_Label_Offset);
        step_labels_[i]->hide();
    }
    for (const Step_Button_Def& def : kButtons) {
        auto* button = new QPushButton(client);
        button->setObjectName(def.object_name);
        button->resize(Step_Button_Width, Step_Button_Height);
        button->hide();
        // Captured by value, so each button keeps its own command after the loop has moved on.
        const Main_Button which = def.button;
        connect(button, &QPushButton::clicked, this, [this, which] { Guarded_Call([&] { Run_Command(which); }); });
        buttons_[which] = button;
    }

    Label1 = new QLabel(client);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::RichText);
    Label1->setText(Link_Html(Product_Page_URL(Current_Model()), Maker_Web_Address));
    Label1->setCursor(Qt::PointingHandCursor);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    Timer_Update->setInterval(kFirstTimerInterval);

    connect(Btn_Info, &QToolButton::clicked, this, [this] { Guarded_Call([] { Show_Window(FAbout); }); });
    connect(Btn_Opz, &QToolButton::clicked, this, [this] { Guarded_Call([this] { Btn_OpzClick(); }); });
    // Goes through close() and not straight to quitting, so that closeEvent runs and the settings
    // are written.
    connect(btn_Exit, &QToolButton::clicked, this, [this] { close(); });
    connect(Timer_Update, &QTimer::timeout, this, [this] { Guarded_Call([this] { Timer_UpdateTimer(); }); });
    // QLabel emits linkActivated only while its own opening of external links is off, which is the
    // default; the address then goes to the desktop service.
    for (QLabel* link : {Label1, LL_Update})
        connect(link, &QLabel::linkActivated, this, [](const QString& url) {
            Guarded_Call([&] { platform::desktop().open_url(url.toStdString()); });
        });
}

// Shows only what the model lists, and fixes the window's size last. step_labels_shown must not
// exceed 7, the length of step_labels_.
void TFTessiroFirmWare::Lay_Out_Steps(const Model_Info& model) {
    for (const Button_Place& place : model.buttons) {
        QPushButton* button = buttons_.at(place.button);
        button->move(place.left, place.top);
        button->show();
    }
    for (int i = 0; i < model.step_labels_shown; ++i) step_labels_[i]->show();
    Label1->adjustSize();
    Label1->move(Link_Label_Left, model.link_label_top);

    const int height = model.client_height;
    QWidget* client = centralWidget();
    auto* separator = new QFrame(client);
    separator->setObjectName("Bevel1");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setStyleSheet("color: #bdb9a6;");
    // With a client height of 600 the line lies at y 499 and the white band fills 500 to 599.
    separator->setGeometry(8, height - kBottomBandHeight - 1, 678, 1);
    auto* band = new QWidget(client);
    band->setObjectName("P_Bottom");
    band->setGeometry(0, height - kBottomBandHeight, Main_Client_Width, kBottomBandHeight);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    band->setPalette(palette);
    // The band is created after the buttons and labels and would lie on top of them; lowering it
    // keeps those that reach into the bottom 100 pixels visible.
    band->lower();

    setFixedSize(Main_Client_Width, height);
}

// Timer_UpdateTimer calls this again before it shows the link, so the caption is in the language
// then in force. It ends by hiding the label, so a caller that wants the link visible must call
// show() afterwards.
void TFTessiroFirmWare::Prepare_Update_Link() {
    LL_Update->setText(Link_Html(Download_Page_URL(Current_Model()), Lang(388)));
    LL_Update->adjustSize();
    LL_Update->hide();
}

// The leading :: is needed: without it the name would find this member, which takes no argument,
// and not the global function.
void TFTessiroFirmWare::set_files() { ::set_files(workspace()); }

void TFTessiroFirmWare::Save_Setting() {
    const platform::Status saved = ::Save_Setting(workspace());
    if (!saved) platform::desktop().show_error(saved.message());
}

void TFTessiroFirmWare::Set_Lang() {
    begin_label_->setText(Lang(2));
    for (int i = 0; i < 7; ++i) {
        // Index 0 takes text 3 and index 4 takes text 7; indexes 5 and 6 take the fixed captions 0
        // and 1, "Step 6" and "Step 7".
        step_labels_[i]->setText(i < 5 ? Lang(kFirstStepText + i) : QString(kFixedStepCaptions[i - 5]));
        step_labels_[i]->adjustSize();
    }
    for (const Step_Button_Def& def : kButtons)
        buttons_.at(def.button)->setText(def.fixed_caption ? QString(def.fixed_caption) : Lang(def.text));
    // Picture buttons: their hint is also the name a screen reader gives them.
    const std::pair<QToolButton*, int> icon_buttons[] = {{Btn_Info, 18}, {Btn_Opz, 19}, {btn_Exit, 20}};
    for (const auto& [button, text] : icon_buttons) {
        button->setToolTip(Lang(text));
        button->setAccessibleName(Lang(text));
    }
    // The configuration lines contain translated texts as well, so they are rewritten along with
    // the rest.
    Refresh_Configuration_Lines();
}

// Without an active project the two lines are texts 8 and 9; with one, text 10 stands above the
// project's name. Run it after every change of Project_Name, since nothing here watches that
// value.
void TFTessiroFirmWare::Refresh_Configuration_Lines() {
    const std::string& name = workspace().Project_Name;
    L_Name_Conf->setText(name.empty() ? Lang(8) : Lang(10));
    L_Name_Conf_L2->setText(name.empty() ? Lang(9) : QString::fromStdString(name));
}

// The text table must already hold the new language, because each Set_Lang only reads from it.
void TFTessiroFirmWare::Change_Language() {
    Set_Lang();
    for (TFDialog* window : Language_Change_Windows()) window->Set_Lang();
}

QPushButton* TFTessiroFirmWare::Step_Button(Main_Button button) const { return buttons_.at(button); }

QLabel* TFTessiroFirmWare::Step_Label(int step) const { return step_labels_[step - 1]; }

void TFTessiroFirmWare::closeEvent(QCloseEvent* event) {
    // The settings are written whatever closes the window; a failed write is
    // shown, and the program still ends.
    Save_Setting();
    event->accept();
}
