/*
 * Leads the user from an address to an Ethernet update. FormShow proposes the stored address, the
 * ping button sends an echo to it, and Esegui_Ping carries the result to Next_Click, which opens
 * page 2 only after a reply. Update_Click then either writes a job file and runs the job's updater
 * or calls an older updater with arguments, as the plan for the current model decides. The address
 * is read from the boxes anew at each of these steps.
 */
#include "update/ui/TFBootTCP.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/model_catalogue.h"
#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "update/ethernet_job.h"
#include "update/icmp_ping.h"
#include "update/update_commands.h"

TFBootTCP* FBootTCP = nullptr;

namespace {

// The converter named in the address prompt: the model's own hardware code for
// the models this dialog updates, model 0's for the CAN and USB models and for
// a model not listed.
const std::string& Hardware_Code_Of(int model) {
    const Model_Info& info = Model_Catalogue(model);
    const bool ethernet =
        info.update_dialog == Update_Dialog::FBootTCP || info.update_dialog == Update_Dialog::FBootTCP_With_BACnetType;
    return ethernet ? info.hw_code : Model_Catalogue(0).hw_code;
}

// Changes one role in a copy of the label's own palette, so its other colours stay as they were.
void Set_Colour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

TFBootTCP::TFBootTCP(QWidget* parent) : TUpdate_Wizard(parent) {
    setObjectName("FBootTCP");
    L_IP_Address = Place(New_Label(this), "L_IP_Address", 16, 75);
    E_IP = Add_IP_Boxes(this, 97);
    for (int i = 0; i < 3; ++i) Dot_Moves_To(E_IP.box[i], E_IP.box[i + 1]);  // E_IP4 takes "." as typed
    L_Ping = Place(New_Label(this), "L_Ping", 16, 136);
    Btn_Ping = Place(new QPushButton(this), "Btn_Ping", 35, 155);
    LPing = Place(New_Label(this), "LPing", 151, 163);
    // The label is empty when it is built and is not resized when the ping result arrives, so it
    // needs room in advance: 151 + 190 = 341 of the window's 350.
    LPing->setMinimumWidth(190);

    connect(Btn_Ping, &QPushButton::clicked, this, [this] { Guarded_Call([this] { LbButton1Click(); }); });
    // Called here and not in the base constructor, because the texts go to widgets that exist only
    // from this point on.
    Set_Lang();
}

void TFBootTCP::Set_Lang() {
    setWindowTitle(Lang(147));
    L_SW_Desc->setText(Lang(147));
    L_Ping->setText(Lang(149));
    Btn_Ping->setText(Lang(150));
    Btn_Cancel->setText(Lang(151));
    Btn_Next->setText(Lang(152));
    L_Options->setText(Lang(153));
    CB.firmware->setText(Lang(154));
    CB.read_firmware->setText(Lang(155));
    CB.configuration->setText(Lang(156));
    CB.read_configuration->setText(Lang(157));
    Btn_Update->setText(Lang(158));
    for (QWidget* w : std::initializer_list<QWidget*>{L_IP_Address, L_Ping, L_Options, Btn_Ping, Btn_Update})
        w->adjustSize();
}

bool TFBootTCP::Valid_IP(const std::string& IP, std::string& ip1, std::string& ip2, std::string& ip3,
                         std::string& ip4) {
    return update::Valid_IP(IP, ip1, ip2, ip3, ip4);
}

void TFBootTCP::FormShow() {
    Show_Page(1);
    LPing->clear();
    std::string p1, p2, p3, p4;
    const std::string& stored = workspace().Device_IP;
    if (!stored.empty() && Valid_IP(stored, p1, p2, p3, p4)) E_IP.set(p1, p2, p3, p4);
    L_IP_Address->setText(Lang(148) + QString::fromStdString(Hardware_Code_Of(Model_Type())));
    L_IP_Address->adjustSize();
    Esegui_Ping = false;
}

void TFBootTCP::Show_Page(int page) {
    TUpdate_Wizard::Show_Page(page, {L_IP_Address, L_Ping, Btn_Ping, LPing});
    // The address boxes and their dots are held in E_IP, outside the widget list given to the base
    // class, so they are switched separately.
    E_IP.set_visible(page == 1);
}

void TFBootTCP::LbButton1Click() {
    // Reset before the wait because Let_Events_Run handles clicks during the echo: Next is then
    // refused until a reply has come, and the disabled ping button cannot start a second echo
    // inside the first.
    Esegui_Ping = false;
    ping_ = 0;
    Btn_Ping->setEnabled(false);
    const update::Echo_Result echo =
        update::pinger().Echo(E_IP.joined().toStdString(), update::Default_Echo_Timeout_ms, Let_Events_Run);
    Btn_Ping->setEnabled(true);
    if (echo.outcome == update::Echo_Outcome::Error) {
        qWarning().noquote() << "Ping failed:" << QString::fromStdString(echo.detail);
        Set_Colour(LPing, QColor(255, 0, 0));
        LPing->setText(Lang(161));
        return;
    }
    // Reached only when the echo itself worked. After an error ping_ stays 0, so "no answer" (2)
    // and "could not ask" (0) remain distinct, though both keep Next shut.
    ping_ = echo.outcome == update::Echo_Outcome::Reply ? 1 : 2;
    Esegui_Ping = ping_ == 1;
    Set_Colour(LPing, Esegui_Ping ? QColor(0, 128, 0) : QColor(255, 0, 0));
    LPing->setText(Lang(Esegui_Ping ? 159 : 160));
}

void TFBootTCP::Next_Click() {
    if (!Esegui_Ping) {
        platform::desktop().show_error(Lang_String(162));
        return;
    }
    Show_Page(2);
    workspace().Device_IP = E_IP.joined().toStdString();
}

void TFBootTCP::Update_Click() {
    const update::Update_Folders folders = update::Current_Update_Folders();
    const std::string ip = E_IP.joined().toStdString();
    const update::Ethernet_Update_Plan plan = update::Plan_Ethernet_Update(Model_Type(), ip, CB.options(), folders);
    // Without a job writer the plan's call is complete and is run as it is. With one,
    // Run_Ethernet_Job writes the file first and builds the program call itself, so plan.call is
    // not used below.
    if (!plan.job_writer) {
        if (const platform::Status done = update::Run_Program(plan.call, folders); !done)
            platform::desktop().show_error(done.message());
        return;
    }
    const update::Job_Request request{*plan.job_writer, Model_Type(), ip, CB.options(), BACnetType, folders};
    if (const platform::Status done = update::Run_Ethernet_Job(request, XML1); !done)
        platform::desktop().show_error(done.message());
}
