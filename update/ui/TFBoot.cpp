/*
 * Runs the boot update window, which starts either an update program on a serial or USB port or an
 * Ethernet job for a typed address. The constructor creates the controls once; Form_Type, which
 * must be set before the window is shown, then decides the caption, the stacked panels and the
 * path of the update click. Each show resets the options, refills the texts and either scans the
 * ports or fills in the stored address. On the Ethernet path the echo must pass first, and its
 * result, kept in ping_res, selects the message when it fails.
 */
#include "update/ui/TFBoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/conversions.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "update/echo_rounds.h"
#include "update/ethernet_job.h"
#include "update/update_commands.h"

TFBoot* FBoot = nullptr;

namespace {

constexpr int Window_Width = 449;
constexpr int Serial_Form = 0;
constexpr int Ethernet_Form = 1;
constexpr int USB_Form = 2;

QString Boot_Text(int k) { return Lang(Boot_Text_Base + k); }

// Sets only the size; Stack_Panels later gives the position and reads the height set here. The
// parent widget owns the panel.
QFrame* New_Panel(QWidget* parent, const char* name, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->resize(Window_Width, height);
    return panel;
}

}  // namespace

TFBoot::TFBoot(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBoot");
    Apply_Window_Style(this);
    L_SW_Code = Add_SW_Code_Label();
    L_SW_Desc = Add_Update_Title(this, L_SW_Code, Window_Width);
    // Valid only while Add_Update_Title puts the label directly into a QFrame; the cast is not
    // checked.
    P_Title = static_cast<QFrame*>(L_SW_Desc->parentWidget());

    P_IP_Address = New_Panel(this, "P_IP_Address", 49);
    L_IP_Address = Place(New_Label(P_IP_Address), "L_IP_Address", 16, 4);
    E_IP = Add_IP_Boxes(P_IP_Address, 23);
    for (int i = 0; i < 4; ++i) Dot_Moves_To(E_IP.box[i], i < 3 ? E_IP.box[i + 1] : nullptr);

    P_Serial = New_Panel(this, "P_Serial", 51);
    L_COM_Port = Place(New_Label(P_Serial), "L_COM_Port", 16, 4);
    CB_COM_Port = Place(new QComboBox(P_Serial), "CB_COM_Port", 35, 23);
    CB_COM_Port->setFixedWidth(342);
    Btn_COM_List = Add_Port_Scan_Button(P_Serial, 383, 18);

    P_Options = New_Panel(this, "P_Options", 72);
    L_Update_Option = Place(New_Label(P_Options), "L_Update_Option", 16, 4);
    CB_Update_Options = Place(new QComboBox(P_Options), "CB_Update_Options", 35, 23);
    CB_Update_Options->setFixedWidth(382);
    CB_Update_Option_Read_Back = Place(new QCheckBox(P_Options), "CB_Update_Option_Read_Back", 16, 50);

    P_Eth_Search = New_Panel(this, "P_Eth_Search", 184);
    L_List_Device = Place(New_Label(P_Eth_Search), "L_List_Device", 16, 4);
    ACG_List_Devices = Place(new QTableWidget(0, 2, P_Eth_Search), "ACG_List_Devices", 16, 23);
    ACG_List_Devices->resize(300, 150);
    Btn_Search = Place(new QPushButton(P_Eth_Search), "Btn_Search", 330, 23);
    CB_Find_All_Velmaro = Place(new QCheckBox(P_Eth_Search), "CB_Find_All_Velmaro", 330, 60);

    P_Button = New_Panel(this, "P_Button", 40);
    Btn_Cancel = Place(new QPushButton(P_Button), "Btn_Cancel", 16, 8);
    Btn_Update = Place(new QPushButton(P_Button), "Btn_Update", 132, 8);

    connect(Btn_COM_List, &QPushButton::clicked, this, [this] { Guarded_Call([this] { update_ComPort(); }); });
    connect(Btn_Update, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_UpdateClick(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // Btn_Search has no action: the device search is not part of this tool.
}

void TFBoot::Set_Lang() {
    // Caption and title are neighbouring texts: 0 and 1 for serial, 2 and 3 for Ethernet, 4 and 5
    // for any other form type.
    const int caption = Form_Type == Serial_Form ? 0 : Form_Type == Ethernet_Form ? 2 : 4;
    setWindowTitle(Boot_Text(caption));
    L_SW_Desc->setText(Boot_Text(caption + 1));
    L_IP_Address->setText(Boot_Text(6));
    L_COM_Port->setText(Boot_Text(26));
    L_List_Device->setText(Boot_Text(9));
    Btn_Search->setText(Boot_Text(10));
    ACG_List_Devices->setHorizontalHeaderLabels({Boot_Text(11), Boot_Text(12)});
    CB_Find_All_Velmaro->setText(Boot_Text(13));
    L_Update_Option->setText(Boot_Text(14));
    // Emptied first, since Set_Lang runs at every show and would otherwise add the three options
    // again. This drops the selection, so FormShow sets the index afterwards.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({Boot_Text(15), Boot_Text(16), Boot_Text(17)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(Boot_Text(18));
    Btn_Cancel->setText(Boot_Text(19));
    Btn_Update->setText(Boot_Text(20));
    for (int i = 0; i < 4; ++i) E_IP.box[i]->setToolTip(Boot_Text(21 + i));
    Btn_COM_List->setToolTip(Boot_Text(28));
    Btn_Search->setToolTip(Boot_Text(29));
    ACG_List_Devices->setToolTip(Boot_Text(30));
    CB_Find_All_Velmaro->setToolTip(Boot_Text(31));
    CB_Update_Options->setToolTip(Boot_Text(32));
    CB_Update_Option_Read_Back->setToolTip(Boot_Text(33));
    Btn_Cancel->setToolTip(Boot_Text(34));
    Btn_Update->setToolTip(Boot_Text(35));
    for (QWidget* w : std::initializer_list<QWidget*>{L_IP_Address, L_COM_Port, L_List_Device, L_Update_Option,
                                                      CB_Update_Option_Read_Back, CB_Find_All_Velmaro, Btn_Update})
        w->adjustSize();
}

void TFBoot::FormShow() {
    // Each show starts with the first option and read-back on, whatever the last update used.
    Update_Option = 0;
    UpOpt_ReadBack = true;
    Set_Lang();
    L_SW_Code->setText(QString::fromStdString(workspace().SW_Code));
    // All four are hidden first, because Form_Type may have changed since the last show.
    // P_Eth_Search is in neither stack and stays hidden.
    for (QFrame* panel : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) panel->hide();
    if (Form_Type == Ethernet_Form) {
        Stack_Panels({P_IP_Address, P_Options});
        std::string p1, p2, p3, p4;
        const std::string& stored = workspace().Device_IP;
        // When no address is stored or it cannot be split, the boxes keep what they hold.
        if (!stored.empty() && Split_IP_Address(stored, p1, p2, p3, p4)) E_IP.set(p1, p2, p3, p4);
    } else {
        Stack_Panels({P_Serial, P_Options});
    }
    CB_Update_Options->setCurrentIndex(Update_Option);
    CB_Update_Option_Read_Back->setChecked(UpOpt_ReadBack);
    if (Form_Type == Ethernet_Form) {
        E_IP.box[0]->setFocus();
    } else {
        update_ComPort();
        if (CB_COM_Port->isEnabled()) CB_COM_Port->setFocus();
    }
}

// Places the panels under the title in the order given, then the button row, and fits the window
// to the sum. For Ethernet that is 49 + 72 + 40 = 161 below the title, for a port 51 + 72 + 40 =
// 163.
void TFBoot::Stack_Panels(std::initializer_list<QFrame*> panels) {
    int top = P_Title->height();
    for (QFrame* panel : panels) {
        panel->setGeometry(0, top, Window_Width, panel->height());
        panel->show();
        top += panel->height();
    }
    P_Button->setGeometry(0, top, Window_Width, P_Button->height());
    setFixedSize(Window_Width, top + P_Button->height());
}

void TFBoot::update_ComPort() { Fill_Port_List(CB_COM_Port, EnumPorts()); }

std::vector<std::string> TFBoot::Update_Options() const {
    const int index = CB_Update_Options->currentIndex();
    // No selection gives index -1, and so no option words.
    if (index < 0) return {};
    return update::Option_Words(update::Boot_Dialog_Options(index, CB_Update_Option_Read_Back->isChecked()));
}

// Tests the address now in the boxes, not the stored one, and leaves the reason for a failure in
// ping_res for Btn_UpdateClick.
bool TFBoot::Send_Ping() {
    const update::Echo_Rounds_Result result =
        update::Send_Echo_Rounds(update::pinger(), E_IP.joined().toStdString(), Let_Events_Run);
    ping_res = result.ping_res;
    return result.passed;
}

void TFBoot::Btn_UpdateClick() {
    const update::Update_Folders folders = update::Current_Update_Folders();
    if (Form_Type == Ethernet_Form) {
        if (!Send_Ping()) {
            // 2 means that the echo went unanswered, which is shown as a warning; any other
            // failure is shown as an error.
            if (ping_res == 2)
                platform::desktop().show_warning(Lang_String(Boot_Text_Base + 36));
            else
                platform::desktop().show_error(Lang_String(Boot_Text_Base + 37));
            return;
        }
        // The values follow the field order of Job_Request, so a field added or moved there must
        // be matched here. The 0 is bacnet_type, which has a meaning for model 7 only.
        const update::Job_Request request{
            update::Job_Writer::Boot_Dialog,
            Model_Type(),
            E_IP.joined().toStdString(),
            update::Boot_Dialog_Options(CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()),
            0,
            folders};
        if (const platform::Status done = update::Run_Ethernet_Job(request, XML1); !done)
            platform::desktop().show_error(done.message());
        return;
    }
    Update_Option = CB_Update_Options->currentIndex();
    UpOpt_ReadBack = CB_Update_Option_Read_Back->isChecked();
    // Any form type but USB_Form counts as serial here.
    const auto kind = Form_Type == USB_Form ? update::Boot_Port_Kind::USB : update::Boot_Port_Kind::Serial;
    const auto call = update::Boot_Update_Call(kind, Model_Type(), CB_COM_Port->currentText().toStdString(),
                                               Update_Options(), folders);
    // Without a call there is nothing to start, and the click ends without a message.
    if (!call) return;
    if (const platform::Status done = update::Run_Program(*call, folders); !done)
        platform::desktop().show_error(done.message());
}
