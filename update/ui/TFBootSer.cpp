/*
 * Runs a serial update as a dialog with two pages that are built once and then switched by showing
 * and hiding. Connect opens the chosen port and records the outcome in Com_select, and Next goes
 * on only when that flag is set. The update button hands the port's name, not the open port, to an
 * external updater program. Comm is therefore closed on the way to page 2, and again in done() for
 * the other ways out.
 */
#include "update/ui/TFBootSer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/ui/window_style.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "update/update_commands.h"

TFBootSer* FBootSer = nullptr;

namespace {
// This window has its own fixed texts, not the text table's.
const char* const Instructions[] = {
    "Follow this step to update the DX59126 from RS232:",
    "1 - Turn OFF the Device",
    "2 - Insert the Boot Jumper (see the manual)",
    "3 - Select the  COM port and press the connect button",
    "4 - Turn ON the Device",
    "5 - Check the BOOT led. It must blink quickly",
};
}  // namespace

TFBootSer::TFBootSer(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBootSer");
    Apply_Window_Style(this);
    setFixedSize(358, 210);
    L_SW_Code = Add_SW_Code_Label();
    Add_Update_Title(this, L_SW_Code, 358, 40)->setText("Update Device by Serial");

    P_Instructions = new QFrame(this);
    P_Instructions->setObjectName("P_Instructions");
    P_Instructions->setGeometry(0, 40, 358, 130);
    // The six lines, 17 apart from 4, leave top at 4 + 6 * 17 = 106, so the combo box lands at 108
    // in a panel 130 high.
    int top = 4;
    for (const char* line : Instructions) {
        New_Label(P_Instructions, line)->move(16, top);
        top += 17;
    }
    CB_Com = Place(new QComboBox(P_Instructions), "CB_Com", 16, top + 2);
    CB_Com->setFixedWidth(150);
    Btn_Connect = Place(new QPushButton("Connect", P_Instructions), "Btn_Connect", 180, top);

    P_Options = new QFrame(this);
    P_Options->setObjectName("P_Options");
    // The same rectangle as P_Instructions, so one of the two panels has to be hidden. Btn_Next
    // and Btn_Update share a place in the same way.
    P_Options->setGeometry(0, 40, 358, 130);
    CB = Add_Option_Boxes(P_Options, 8);
    CB.firmware->setText("Firmware");
    CB.read_firmware->setText("Read Firmware when finish");
    CB.configuration->setText("Project");
    CB.read_configuration->setText("Read Project when finish");
    P_Options->hide();

    auto* P_Button = Add_Button_Panel(this, 358, 170);
    Btn_Next = Place(new QPushButton("Next", P_Button), "Btn_Next", 16, 8);
    Btn_Cancel = Place(new QPushButton("Cancel", P_Button), "Btn_Cancel", 134, 8);
    Btn_Update = Place(new QPushButton("Execute update firmware", P_Button), "Btn_Update", 16, 8);
    Btn_Update->adjustSize();
    Btn_Update->hide();

    connect(Btn_Connect, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_ConnectClick(); }); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_NextClick(); }); });
    connect(Btn_Update, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Btn_UpdateClick(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
}

void TFBootSer::FormShow() {
    Com_select = false;
    // Scanning here rather than in the constructor picks up ports that came or went since the
    // window was built.
    Fill_Port_List(CB_Com, EnumPorts());
    P_Instructions->show();
    Btn_Next->show();
    Btn_Cancel->show();
    P_Options->hide();
    Btn_Update->hide();
}

void TFBootSer::done(int result) {
    Comm.Close();
    TFDialog::done(result);
}

void TFBootSer::Btn_ConnectClick() {
    // Cleared before the attempt, so that a failed open after an earlier success makes Next refuse
    // again.
    Com_select = false;
    if (!Comm.Open(CB_Com->currentText().toStdString())) {
        platform::desktop().show_error("Error!! Com Port cannot be open.");
        return;
    }
    Com_select = true;
}

void TFBootSer::Btn_NextClick() {
    if (!Com_select) {
        platform::desktop().show_error("Select one port.");
        return;
    }
    P_Instructions->hide();
    Btn_Next->hide();
    Btn_Cancel->hide();
    P_Options->show();
    Btn_Update->show();
    // Gives up the port before Btn_UpdateClick can start the updater, which is told to use the
    // same port by name.
    Comm.Close();
}

void TFBootSer::Btn_UpdateClick() {
    const update::Update_Folders folders = update::Current_Update_Folders();
    const platform::Status done = update::Run_Program(
        update::Serial_Wizard_Call(CB_Com->currentText().toStdString(), CB.options(), folders), folders);
    if (!done) platform::desktop().show_error(done.message());
}
