/*
 * Sends an echo to an address the user can edit and reports the result in the separate FPing
 * window. FormShow fills the edit box from the project folder's proposed address, or closes the
 * window if that cannot be read. Esegui_Ping passes the text on as typed, without checking its
 * form first. FPing must point to a built window before the ping button is used.
 */
#include "update/ui/TFPingExecute.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "update/icmp_ping.h"
#include "update/ping_address.h"
#include "update/ui/TFPing.h"
#include "update/ui/update_widgets.h"

TFPingExecute* FPingExecute = nullptr;

TFPingExecute::TFPingExecute(QWidget* parent) : TFDialog(parent) {
    setObjectName("FPingExecute");
    Apply_Window_Style(this);
    setFixedSize(375, 160);
    L_SW_Code = Add_SW_Code_Label();
    L_SW_Desc = Add_Update_Title(this, L_SW_Code, 375);

    Label1 = Place(New_Label(this), "Label1", 16, 70);
    Edit1 = Place(new QLineEdit(this), "Edit1", 16, 89);
    Edit1->setFixedWidth(347);
    QFrame* P_Button = Add_Button_Panel(this, 375, 120);
    Btn_Ping = Place(new QPushButton(P_Button), "Btn_Ping", 16, 8);
    Btn_Cancel = Place(new QPushButton(P_Button), "Btn_Cancel", 134, 8);

    connect(Btn_Ping, &QPushButton::clicked, this, [this] { Guarded_Call([this] { Esegui_Ping(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFPingExecute::Set_Lang() {
    setWindowTitle(Lang(97));
    L_SW_Desc->setText(Lang(98));
    Label1->setText(Lang(99));
    Label1->adjustSize();
    Btn_Ping->setText(Lang(100));
    Btn_Cancel->setText(Lang(101));
}

void TFPingExecute::FormShow() {
    const auto address = update::Proposed_Ping_Address(workspace().Project_Dir);
    if (!address) {
        // The window closes again at once: a damaged pargen.xml is reported, not pinged.
        const std::string error = address.message();
        // Queued, so the message and the closing come after FormShow has returned to the event
        // loop. The error text is captured by value because address no longer exists by then.
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                platform::desktop().show_error(error);
                Set_Modal_Result(Result_Cancel);
            },
            Qt::QueuedConnection);
        return;
    }
    // The proposed text is set whole; the 15-character limit applies to what the user types.
    Edit1->setMaxLength(32767);
    // A limit left by an earlier showing would cut a longer text here, hence the wide limit above.
    Edit1->setText(QString::fromStdString(*address));
    // An address of 11 characters gives a limit of 15. One of 20 gives 20, because a limit below
    // the present length would truncate the text.
    Edit1->setMaxLength(std::max(15, int(Edit1->text().size())));
}

void TFPingExecute::Esegui_Ping() {
    Ping = 0;
    // The echo lets events run while it waits, so an enabled button could start a second echo
    // inside this one.
    Btn_Ping->setEnabled(false);
    const update::Echo_Result echo =
        update::pinger().Echo(Edit1->text().toStdString(), update::Default_Echo_Timeout_ms, Let_Events_Run);
    Btn_Ping->setEnabled(true);
    if (echo.outcome == update::Echo_Outcome::Error) {
        qWarning().noquote() << "Ping failed:" << QString::fromStdString(echo.detail);
        FPing->Prepare(2, Lang(106), Lang(107));
    } else {
        // Ping keeps the 0 set at the start when the echo fails with an error, and takes 1 or 2
        // only here.
        Ping = echo.outcome == update::Echo_Outcome::Reply ? 1 : 2;
        if (Ping == 1)
            FPing->Prepare(0, Lang(102), Lang(103));
        else
            FPing->Prepare(1, Lang(104), Lang(105));
    }
    FPing->ShowModal();
}
