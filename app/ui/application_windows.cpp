/*
 * Creates the program's windows from one ordered table, publishes each through its global pointer
 * and destroys them in reverse order. The constructor runs the create function of every entry and
 * then connects the seams between subsystems; the destructor disconnects the seams before the
 * first window goes. Position i in windows_ must match entry i of the table, because teardown uses
 * the same index for both. The two free functions at the end work on the global pointers and cope
 * with null ones.
 */
#include "app/ui/application_windows.h"

#include <QApplication>

#include "access/bacnet/ui/TFBACnetAccess.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/bacnet/ui/TFBACnet_BDT.h"
#include "access/bacnet/ui/TFBACnet_Eng_Unit.h"
#include "access/can/ui/TFCAN_Rec_Frames.h"
#include "access/can/ui/TFCAN_Send_Frame.h"
#include "access/can/ui/TFRec_Info.h"
#include "access/can/ui/TF_Sen_Info.h"
#include "access/canopen/ui/TFSet_PDO_Access.h"
#include "access/canopen/ui/TFSet_SDO_Client_Access.h"
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/lorawan/ui/TFLoRa_Set_Access.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "access/mqtt/ui/TFTopicTemplate.h"
#include "access/tls/ui/TFTLS_Server_Known_Cert.h"
#include "app/ui/TFAbout.h"
#include "app/ui/TFOpenConf.h"
#include "app/ui/TFSetting.h"
#include "app/ui/TFsaveproj.h"
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "comm_settings/ui/TFParGen2.h"
#include "comm_settings/ui/TFpargen.h"
#include "description/eds_file.h"
#include "description/ui/TFProfinetFileName.h"
#include "platform/ui/tf_dialog.h"
#include "profibus/ui/TFAddModule.h"
#include "profibus/ui/TFAddUsrPrm.h"
#include "profibus/ui/TFDefOffset.h"
#include "profibus/ui/TFMasterOptions.h"
#include "profibus/ui/TFMoveModule.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "profibus/ui/TFProfi_Dev.h"
#include "profibus/ui/slave_access_handoff.h"
#include "profibus/ui/slave_dialog_connection.h"
#include "update/ui/TFBoot.h"
#include "update/ui/TFBootCAN.h"
#include "update/ui/TFBootSer.h"
#include "update/ui/TFBootTCP.h"
#include "update/ui/TFPing.h"
#include "update/ui/TFPingExecute.h"

namespace {

// Builds the table entry of a window whose constructor needs no folder. The global's address is a
// template argument, so both lambdas capture nothing and convert to the plain function pointers in
// Window_Entry. The assignment also yields the returned pointer, but it happens only after the
// constructor has finished: code running inside that constructor doesn't yet find the window
// through its global.
template <class Window, Window** Instance>
Window_Entry window(const char* name) {
    return {name, [](const std::string&) -> QWidget* { return *Instance = new Window(); },
            [] { *Instance = nullptr; }};
}

// The seams through which the slave list window reaches windows and writers
// of other subsystems; connected once every window exists.
void Connect_Seams() {
    // Needs FProfi_Dev to be set already, which is why this runs after the creation loop.
    Connect_Slave_Dialog(FProfi_Dev);
    Set_EDS_File_Writer([](const std::string& file_name) { return Create_EDS_File(file_name); });
}

// Undoes Connect_Seams in reverse order, while the slave list window still exists.
void Disconnect_Seams() {
    Set_EDS_File_Writer(nullptr);
    Connect_Slave_Dialog(nullptr);
}

}  // namespace

void Name_The_Application() {
    // The name, not a display name: Qt's platform windows append a display name
    // to every title bar, and each window's title stands there alone.
    QApplication::setApplicationName("Firmware Tessiro");
}

// The table is built on the first call and then shared, so the constructor and the destructor walk
// the same entries. The main window has its own lambdas because it alone takes app_dir. A new
// window belongs after those whose globals or data its constructor reads.
const std::vector<Window_Entry>& Window_Creation_Order() {
    static const std::vector<Window_Entry> order = {
        {"FTessiroFirmWare",
         [](const std::string& app_dir) -> QWidget* { return FTessiroFirmWare = new TFTessiroFirmWare(app_dir); },
         [] { FTessiroFirmWare = nullptr; }},
        window<TFsaveproj, &Fsaveproj>("Fsaveproj"),
        window<TFAbout, &FAbout>("FAbout"),
        window<TFpargen, &Fpargen>("Fpargen"),
        window<TFBootSer, &FBootSer>("FBootSer"),
        window<TFBootTCP, &FBootTCP>("FBootTCP"),
        window<TFPROFI_Network, &FPROFI_Network>("FPROFI_Network"),
        window<TFProfi_Dev, &FProfi_Dev>("FProfi_Dev"),
        window<TFPing, &FPing>("FPing"),
        window<TFMasterOptions, &FMasterOptions>("FMasterOptions"),
        window<TFAddModule, &FAddModule>("FAddModule"),
        window<TFAddUsrPrm, &FAddUsrPrm>("FAddUsrPrm"),
        window<TFMoveModule, &FMoveModule>("FMoveModule"),
        window<TFDefOffset, &FDefOffset>("FDefOffset"),
        window<TFProfinetFileName, &FProfinetFileName>("FProfinetFileName"),
        window<TFOpenConf, &FOpenConf>("FOpenConf"),
        window<TFPingExecute, &FPingExecute>("FPingExecute"),
        window<TFSetting, &FSetting>("FSetting"),
        window<TFBACnetSetAccess, &FBACnetSetAccess>("FBACnetSetAccess"),
        window<TFBACnet_Eng_Unit, &FBACnet_Eng_Unit>("FBACnet_Eng_Unit"),
        window<TFSet_PDO_Access, &FSet_PDO_Access>("FSet_PDO_Access"),
        window<TFSet_SDO_Client_Access, &FSet_SDO_Client_Access>("FSet_SDO_Client_Access"),
        window<TFSet_SDO_Server_Access, &FSet_SDO_Server_Access>("FSet_SDO_Server_Access"),
        window<TFBACnetAccess, &FBACnetAccess>("FBACnetAccess"),
        window<TFBootCAN, &FBootCAN>("FBootCAN"),
        window<TFCAN_Rec_Frames, &FCAN_Rec_Frames>("FCAN_Rec_Frames"),
        window<TFRec_Info, &FRec_Info>("FRec_Info"),
        window<TFCAN_Send_Frame, &FCAN_Send_Frame>("FCAN_Send_Frame"),
        window<TF_Sen_Info, &F_Sen_Info>("F_Sen_Info"),
        window<TFBoot, &FBoot>("FBoot"),
        window<TFBACnet_BDT, &FBACnet_BDT>("FBACnet_BDT"),
        window<TFIEC61850_Variables, &FIEC61850_Variables>("FIEC61850_Variables"),
        window<TFTLS_Server_Known_Cert, &FTLS_Server_Known_Cert>("FTLS_Server_Known_Cert"),
        window<TFParGen2, &FParGen2>("FParGen2"),
        window<TFMQTT_Set_Topic, &FMQTT_Set_Topic>("FMQTT_Set_Topic"),
        window<TFTopicTemplate, &FTopicTemplate>("FTopicTemplate"),
        window<TFLoRa_Set_Access, &FLoRa_Set_Access>("FLoRa_Set_Access"),
    };
    return order;
}

Application_Windows::Application_Windows(const std::string& app_dir) {
    // Set by the main window's creation, read by every later window's top-left label.
    TFDialog::Set_SW_Code_Source(&workspace().SW_Code);
    // The windows are created without a parent, so these unique pointers are their owners.
    for (const Window_Entry& entry : Window_Creation_Order()) windows_.emplace_back(entry.create(app_dir));
    Connect_Seams();
}

Application_Windows::~Application_Windows() {
    Disconnect_Seams();
    const auto& order = Window_Creation_Order();
    // The test comes before the decrement: with 37 windows the body sees i from 36 down to 0, and
    // with none it doesn't run, although size_t can't go below zero.
    for (size_t i = windows_.size(); i-- > 0;) {
        // The window is deleted before its global is cleared, so its destructor can still use that
        // pointer. Windows destroyed later, the main window last of all, then find null there.
        windows_[i].reset();
        order[i].forget();
    }
}

// Valid only while this object lives, since the destructor clears the global that is dereferenced
// here.
TFTessiroFirmWare& Application_Windows::main_window() const { return *FTessiroFirmWare; }

std::vector<TFDialog*> Language_Change_Windows() {
    std::vector<TFDialog*> windows = {
        Fsaveproj, Fpargen, FParGen2, FBootTCP, FPROFI_Network,
        FProfi_Dev, FMasterOptions, FAddModule, FAddUsrPrm, FMoveModule,
        FDefOffset, FProfinetFileName, FOpenConf, FPingExecute, FSetting,
        FTLS_Server_Known_Cert, FIEC61850_Variables, FMQTT_Set_Topic, FTopicTemplate, FLoRa_Set_Access,
    };
    // Drops windows that don't exist at the time of the call, so the caller can use each entry
    // without a null check.
    std::erase(windows, nullptr);
    return windows;
}

int Show_Window(TFDialog* window) { return window ? window->ShowModal() : 0; }
