/*
 * Runs a two-page window that starts the CAN updater. The constructor adds the port and bit-rate
 * controls to those of TUpdate_Wizard and sets the texts; each show scans the ports and returns to
 * page 1. Next leads to page 2 only when a port is chosen, and Update passes the port, the rate's
 * index and the chosen options to CAN_Update_Call, then runs the program call it yields.
 */
#include "update/ui/TFBootCAN.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"
#include "update/update_commands.h"

TFBootCAN* FBootCAN = nullptr;

namespace {
constexpr int First_Baud_Text = 949;  // "Search Baudrate", then the rates from 5000 to 1000000
constexpr int Baud_Items = 12;
}  // namespace

TFBootCAN::TFBootCAN(QWidget* parent) : TUpdate_Wizard(parent) {
    setObjectName("FBootCAN");
    L_COM_List = Place(New_Label(this), "L_COM_List", 16, 75);
    CB_Com = Place(new QComboBox(this), "CB_Com", 36, 97);
    CB_Com->setFixedWidth(149);
    Btn_COM_List = Add_Port_Scan_Button(this, 191, 94);
    L_Baud = Place(New_Label(this), "L_Baud", 16, 136);
    CB_CAN_Search = Place(new QComboBox(this), "CB_CAN_Search", 36, 158);
    CB_CAN_Search->setFixedWidth(149);

    connect(Btn_COM_List, &QPushButton::clicked, this, [this] { Guarded_Call([this] { update_ComPort(); }); });
    // The texts are set once: a later change of language leaves this window as it is.
    Set_Lang();
}

void TFBootCAN::Set_Lang() {
    setWindowTitle(Lang(944));
    L_SW_Desc->setText(Lang(945));
    Btn_COM_List->setToolTip(Lang(946));
    L_COM_List->setText(Lang(947));
    L_Baud->setText(Lang(948));
    CB_CAN_Search->clear();
    // Texts 949 to 960 in this order: the item's index goes to the updater, so a changed order
    // would select another rate.
    for (int i = 0; i < Baud_Items; ++i) CB_CAN_Search->addItem(Lang(First_Baud_Text + i));
    CB_CAN_Search->setCurrentIndex(0);
    L_Options->setText(Lang(961));
    CB.firmware->setText(Lang(962));
    CB.read_firmware->setText(Lang(963));
    CB.configuration->setText(Lang(964));
    CB.read_configuration->setText(Lang(965));
    Btn_Cancel->setText(Lang(966));
    Btn_Next->setText(Lang(967));
    Btn_Update->setText(Lang(968));
    for (QWidget* w : std::initializer_list<QWidget*>{L_COM_List, L_Baud, L_Options, Btn_Update}) w->adjustSize();
}

void TFBootCAN::FormShow() {
    update_ComPort();
    Show_Page(1);
}

void TFBootCAN::update_ComPort() { Fill_Port_List(CB_Com, EnumPorts()); }

void TFBootCAN::Show_Page(int page) {
    // The base method must be named in full, since the one-argument Show_Page hides it here.
    TUpdate_Wizard::Show_Page(page, {L_COM_List, CB_Com, Btn_COM_List, L_Baud, CB_CAN_Search});
}

void TFBootCAN::Next_Click() {
    // An empty text means that no port is chosen; the window then stays on page 1.
    if (CB_Com->currentText().isEmpty()) {
        platform::desktop().show_error(Lang_String(969));
        return;
    }
    Show_Page(2);
}

void TFBootCAN::Update_Click() {
    const update::Update_Folders folders = update::Current_Update_Folders();
    // Index 0 stands for the baud-rate search, 1 to 11 for a fixed rate.
    const auto call = update::CAN_Update_Call(Model_Type(), CB_Com->currentText().toStdString(),
                                              CB_CAN_Search->currentIndex(), CB.options(), folders);
    if (!call) return;
    if (const platform::Status done = update::Run_Program(*call, folders); !done)
        platform::desktop().show_error(done.message());
}
