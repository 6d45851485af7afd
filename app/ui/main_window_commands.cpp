// The main window's commands: the configuration dialogs, the step windows,
// compile and update, the BACnet object map export, the options and the update check.
#include <QLabel>
#include <QTimer>

#include "access/bacnet/objects_map_export.h"
#include "access/bacnet/ui/TFBACnetAccess.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/bacnet/ui/TFBACnet_BDT.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/lorawan/ui/TFLoRa_Set_Access.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "access/tls/ui/TFTLS_Server_Known_Cert.h"
#include "app/int_text.h"
#include "app/project_folders.h"
#include "app/text_table.h"
#include "app/ui/TFOpenConf.h"
#include "app/ui/TFSetting.h"
#include "app/ui/TFsaveproj.h"
#include "app/ui/application_windows.h"
#include "app/ui/lang_text.h"
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "comm_settings/pargen_names.h"
#include "comm_settings/ui/TFParGen2.h"
#include "comm_settings/ui/TFpargen.h"
#include "compiler/compile_driver.h"
#include "description/ui/create_profinet_xml.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"
#include "profibus/ui/TFDefOffset.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "update/ui/TFBoot.h"
#include "update/ui/TFBootCAN.h"
#include "update/ui/TFBootTCP.h"
#include "update/ui/TFPingExecute.h"

namespace {

// In milliseconds: 2 x 60 x 60 x 1000, so two hours between checks after the first one.
constexpr int kRepeatTimerInterval = 7200000;
constexpr int kUsbFormType = 2;

// Shows a failed step; true when it went well.
bool succeeded(const platform::Status& status) {
    // Callers with nothing left to do ignore the return value and use this only to have the error
    // shown.
    if (!status) platform::desktop().show_error(status.message());
    return status.ok();
}

// Opened from the main window, the rule windows show every slave's saved rules read-only.
template <class Window>
void show_all_rules(Window* window) {
    // Checked here as well as in Show_Window, because Only_View is written before that call. The
    // flag must be set first so that the window already has it when it shows.
    if (!window) return;
    window->Only_View = true;
    Show_Window(window);
}

}  // namespace

// The four commands named here run without the check for an active project folder; all others go
// through btn_str_lng1aClick, which makes it first.
void TFTessiroFirmWare::Run_Command(Main_Button button) {
    switch (button) {
        case Main_Button::New_Configuration: NewClick(); break;
        case Main_Button::Open_Configuration: openClick(); break;
        case Main_Button::Update_Device: CreateBinaClick(false); break;
        case Main_Button::Update_Device_USB: CreateBinaClick(true); break;
        default: btn_str_lng1aClick(button); break;
    }
}

// The dialog has already created the project and made it active when it returns Result_OK, so only
// the two lines need refreshing.
void TFTessiroFirmWare::NewClick() {
    if (Show_Window(Fsaveproj) == TFDialog::Result_OK) Refresh_Configuration_Lines();
}

// Unlike the New dialog, this one only supplies a name; the activation happens here. Name_Conf can
// still be read after the dialog closes because the windows live until the program ends.
void TFTessiroFirmWare::openClick() {
    if (Show_Window(FOpenConf) != TFDialog::Result_OK) return;
    Activate_Project_Folder(workspace(), FOpenConf->Name_Conf);
    Refresh_Configuration_Lines();
}

// Without an active project folder, text 21 is shown and no step window opens.
void TFTessiroFirmWare::btn_str_lng1aClick(Main_Button button) {
    if (workspace().Project_Dir.empty()) {
        platform::desktop().show_error(Lang_String(21));
        return;
    }
    switch (button) {
        case Main_Button::Set_Communication:
            if (Current_Model().comm_dialog == Comm_Dialog::FParGen2) Show_Window(FParGen2);
            else Show_Window(Fpargen);
            break;
        case Main_Button::Ping_Device: Show_Window(FPingExecute); break;
        case Main_Button::PROFIBUS_Network: Show_Window(FPROFI_Network); break;
        case Main_Button::Define_Offset: Show_Window(FDefOffset); break;
        case Main_Button::PROFINET_XML: succeeded(Create_PROFINET_XML()); break;
        case Main_Button::Set_BACnet_Access: Show_Window(FBACnetAccess); break;
        case Main_Button::BACnet_Access: show_all_rules(FBACnetSetAccess); break;
        case Main_Button::Set_BDT_Access: Show_Window(FBACnet_BDT); break;
        case Main_Button::BACnet_Object_Map: BACnet_Objects_Map(); break;
        case Main_Button::IEC61850_Access: show_all_rules(FIEC61850_Variables); break;
        case Main_Button::TLS_Known_Certificates: Show_Window(FTLS_Server_Known_Cert); break;
        case Main_Button::MQTT_Set_Topic: show_all_rules(FMQTT_Set_Topic); break;
        case Main_Button::Set_LoRaWAN_Access: Show_Window(FLoRa_Set_Access); break;
        default: break;
    }
}

void TFTessiroFirmWare::CreateBinaClick(bool from_update_usb) {
    // Every step must succeed before the next: a failed compile writes no image,
    // and an image that cannot be written never reaches the update window.
    const Model_Info& model = Current_Model();
    Device_Image_Compiler& compiler = image_compiler();
    const platform::Status compiled = model.compile_driver == Compile_Driver::Create_Bank_CAN
                                          ? compiler.Create_Bank_CAN()
                                          : compiler.Create_Bank();
    // The chain stops at the first failure, so later steps don't run and exactly one error message
    // appears. The order is compile, MK64 compile, then the two saves.
    if (!succeeded(compiled) || !succeeded(compiler.Create_Bank_MK64()) || !succeeded(compiler.Save_Bank_Files()) ||
        !succeeded(compiler.Save_Bank_Files_MK64()))
        return;

    // The type has to reach FBootTCP before that window is shown further down. An unreadable
    // settings file ends the command here, with the images already saved but no update window
    // opened.
    if (model.update_dialog == Update_Dialog::FBootTCP_With_BACnetType) {
        const platform::Result<int> bacnet_type = Get_Type_BACnet();
        if (!bacnet_type) {
            platform::desktop().show_error(bacnet_type.message());
            return;
        }
        if (FBootTCP) FBootTCP->BACnetType = *bacnet_type;
    }

    // On a model with second_update_usb, the USB button passes true and opens FBoot, while Update
    // Device passes false and follows update_dialog. On a model whose update_dialog is FBoot_USB,
    // FBoot opens whatever was passed.
    const bool usb = (model.second_update_usb && from_update_usb) || model.update_dialog == Update_Dialog::FBoot_USB;
    if (usb) {
        if (FBoot) FBoot->Form_Type = kUsbFormType;
        Show_Window(FBoot);
    } else if (model.update_dialog == Update_Dialog::FBootCAN) {
        Show_Window(FBootCAN);
    } else {
        // Takes every remaining dialog kind, including FBootTCP_With_BACnetType, whose type was
        // set above.
        Show_Window(FBootTCP);
    }
}

platform::Result<int> TFTessiroFirmWare::Get_Type_BACnet() {
    const std::string& pargen = workspace().Pargen_File;
    if (!platform::file_exists(pargen)) return 0;
    platform::XmlDocument XML1;
    // A file that exists but can't be loaded is an error and not type 0, so CreateBinaClick can
    // tell it apart from a missing file and stop.
    if (platform::Status loaded = XML1.load_file(pargen); !loaded) return loaded.error();
    const std::optional<std::string> text = XML1.root().child(pargen::BACnet_Type).text();
    return text ? Str_To_Int_Def(*text, 0) : 0;
}

void TFTessiroFirmWare::BACnet_Objects_Map() {
    platform::FileDialogRequest SD1;
    SD1.filter = "CSV (MS-DOS) (*.csv)";
    SD1.initial_dir = workspace().Project_Dir;
    std::optional<std::string> chosen = platform::desktop().choose_file_to_save(SD1);
    if (!chosen) return;
    // The overwrite question and the export both use this derived name, not the chosen one, so the
    // question is about the file that will be written.
    const std::string file_name = BACnet_Map_File_Name(*chosen);
    // Only Yes goes on; No and Cancel both leave the existing file as it is.
    if (platform::file_exists(file_name) &&
        platform::desktop().ask_yes_no_cancel(Lang_String(940)) != platform::Answer::Yes)
        return;
    succeeded(Objects_Map_Exporter(file_name));
}

void TFTessiroFirmWare::Btn_OpzClick() {
    if (Current_Model().options_is_message) {
        platform::desktop().show_notice(Lang_String(712));
        return;
    }
    Show_Window(FSetting);
    // The settings are written whatever the dialog returned, because a language chosen in it stays
    // in force even after Cancel.
    Save_Setting();
}

void TFTessiroFirmWare::Timer_UpdateTimer() {
    // A QTimer repeats by default; stopping it keeps a second timeout from arriving if the check
    // lets events be processed.
    Timer_Update->stop();
    // Whatever goes wrong in the check counts as no newer version; the timer is re-armed in every case.
    bool newer = false;
    try {
        // A missing options window counts as no newer version, because the test stops before the
        // call.
        newer = FSetting && FSetting->Check_Version();
    } catch (...) {
        newer = false;
    }
    if (newer) {
        // Prepare_Update_Link hides the label at its end, so show() must follow it.
        Prepare_Update_Link();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // Replaces the one-minute start interval, so from the first check on the timer runs at the
    // longer one.
    Timer_Update->setInterval(kRepeatTimerInterval);
    Timer_Update->start();
}
