/*
 * Carries a slave's access lists into modal dialogs reached through global pointers, and back into
 * the Device. Each edit keeps one order: give up if the dialog is missing, hand over the slave's
 * byte counts, fill the cells, show, then rebuild the lists from the same cells. The Device is
 * assigned to only after Result_OK, so a cancelled dialog leaves the slave's lists as they were.
 * Creating the EDS file is a separate path that runs a stored callback on a chosen file name.
 */
#include "profibus/ui/slave_access_handoff.h"

#include <QComboBox>
#include <QListWidget>

#include "access/bacnet/grid_xml.h"
#include "access/bacnet/set_access_check.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/can/can_frame_table.h"
#include "access/can/rec_info.h"
#include "access/can/ui/TFCAN_Rec_Frames.h"
#include "access/can/ui/TFCAN_Send_Frame.h"
#include "access/can/ui/TFRec_Info.h"
#include "access/can/ui/TF_Sen_Info.h"
#include "access/iec61850/iec61850_variables.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/mqtt/mqtt_topics.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"

namespace {

// Lets the Put functions treat a list that was never set like an empty one. The reference leads
// into the optional or to a static empty vector, so use it only while the device's list stays in
// place.
template <class Rule>
const std::vector<Rule>& Rules_Or_None(const std::optional<std::vector<Rule>>& rules) {
    static const std::vector<Rule> none;
    return rules ? *rules : none;
}

// Empty until Set_EDS_File_Writer runs; calling an empty std::function throws, so Create_EDS_File
// tests it first.
EDS_File_Writer eds_writer;

}  // namespace

bool Edit_IEC61850_Access(Device& device) {
    auto* dialog = FIEC61850_Variables;
    if (!dialog) return false;
    dialog->NByte_IN = device.Num_Inp;
    dialog->NByte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto& grid = dialog->ACG->cells();
    // The dialog outlives this call, so its cells may still hold the rows of the slave edited
    // before.
    Reset_IEC61850_Rows(grid);
    dialog->Load_State.reset();
    dialog->Load_State.rows_not_shown(Put_IEC61850_Rules(grid, Rules_Or_None(device.IEC61850_Server_List)));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    device.IEC61850_Server_List = IEC61850_Rules_From_Rows(grid);
    return true;
}

bool Edit_MQTT_Access(Device& device) {
    auto* dialog = FMQTT_Set_Topic;
    if (!dialog) return false;
    dialog->Byte_IN = device.Num_Inp;
    dialog->Byte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto& publish = dialog->ACG_Pub->cells();
    auto& subscribe = dialog->ACG_Sub->cells();
    Reset_MQTT_Rows(publish);
    Reset_MQTT_Rows(subscribe);
    dialog->Load_State.reset();
    // One call fills both grids, so its single result covers publish and subscribe together.
    dialog->Load_State.rows_not_shown(Put_MQTT_Rules(publish, subscribe, Rules_Or_None(device.MQTT_Publish_List),
                                                     Rules_Or_None(device.MQTT_Subscribe_List)));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    device.MQTT_Publish_List = MQTT_Publish_From_Rows(publish);
    device.MQTT_Subscribe_List = MQTT_Subscribe_From_Rows(subscribe);
    return true;
}

bool Edit_BACnet_Access(Device& device) {
    auto* dialog = FBACnetSetAccess;
    if (!dialog) return false;
    dialog->NByte_IN = device.Num_Inp;
    dialog->NByte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto& read = dialog->ACG_BACnet_in_Read->cells();
    auto& write = dialog->ACG_BACnet_in_Write->cells();
    Reset_Grid_Rows(read);
    Reset_Grid_Rows(write);
    dialog->Load_State.reset();
    // The two grids are filled by separate calls, and their results are added up because
    // Load_State is told once for the whole dialog.
    dialog->Load_State.rows_not_shown(Put_BACnet_Rules(read, Rules_Or_None(device.BACnet_Object_Read_List)) +
                                      Put_BACnet_Rules(write, Rules_Or_None(device.BACnet_Object_Write_List)));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    device.BACnet_Object_Read_List = BACnet_Rules_From_Rows(read);
    device.BACnet_Object_Write_List = BACnet_Rules_From_Rows(write);
    return true;
}

namespace {

using Put_Frames = void (*)(const Device&, platform::GridCells&);
using Take_Frames = void (*)(const platform::GridCells&, Device&);

// The course shared by both CAN frame dialogs; put fills the cells from the device and take stores
// them back. The direction is not passed in but read from the dialog's own table, so dialog, put
// and take must belong to the same direction.
bool Edit_Frames(CAN_Frame_Window* dialog, Device& device, Put_Frames put, Take_Frames take) {
    if (!dialog) return false;
    auto& grid = dialog->sga->cells();
    put(device, grid);
    dialog->Byte_Count = Byte_Choice_Count(device, dialog->table().direction == CAN_Frame_Direction::Receive);
    dialog->setWindowTitle(Lang(dialog->table().id_caption_text) + QString::number(device.ID));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    take(grid, device);
    return true;
}

}  // namespace

bool Edit_CAN_Rec_Frames(Device& device) {
    return Edit_Frames(FCAN_Rec_Frames, device, Put_Rec_Frames, Take_Rec_Frames);
}

bool Edit_CAN_Send_Frames(Device& device) {
    return Edit_Frames(FCAN_Send_Frame, device, Put_Send_Frames, Take_Send_Frames);
}

// The user edits the window's Data_arr, not the device; only OK stores it into the frames of the
// chosen direction.
bool Edit_CAN_Byte_Map(Device& device, bool receive) {
    // The cast to the common base gives both branches of the conditional one pointer type.
    Byte_Map_Window* dialog = receive ? static_cast<Byte_Map_Window*>(FRec_Info) : F_Sen_Info;
    if (!dialog) return false;
    // The window shows the first frame as it opens, so the boxes get their items before the list.
    dialog->Data_arr = receive ? Rec_Info_Of_Rec_Frames(device) : Rec_Info_Of_Send_Frames(device);
    QStringList items;
    for (const std::string& item : Byte_Choice_Items(Byte_Choice_Count(device, receive)))
        items.push_back(QString::fromStdString(item));
    for (QComboBox* box : dialog->CB_Byte) {
        // The boxes keep their items between showings, and addItems appends, so without clear()
        // the choices would pile up.
        box->clear();
        box->addItems(items);
    }
    dialog->LB_CobID->clear();
    // Entry i of Data_arr, frame i of the slave and row i of the list belong together. This needs
    // at least as many frames in the device as entries in Data_arr.
    for (size_t i = 0; i < dialog->Data_arr.size(); ++i) {
        const auto& cob_id = receive ? device.Def_Rec_Frame_CAN[i].Cob_ID : device.Def_Send_Frame_CAN[i].Cob_ID;
        dialog->LB_CobID->addItem(QString::fromStdString(cob_id));
    }
    dialog->setWindowTitle(Lang(receive ? 1015 : 1060) + QString::number(device.ID));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    if (receive)
        Store_Rec_Frames_Info(dialog->Data_arr, device);
    else
        Store_Send_Frames_Info(dialog->Data_arr, device);
    return true;
}

void Set_EDS_File_Writer(EDS_File_Writer writer) { eds_writer = std::move(writer); }

void Create_EDS_File() {
    platform::FileDialogRequest request;
    request.filter = "Electronic Data Sheet (*.eds)";
    request.initial_dir = workspace().Project_Dir;
    request.default_suffix = "eds";
    const auto file_name = platform::desktop().choose_file_to_save(request);
    if (!file_name) return;
    // Tested after the file question, so a missing writer is reported only once a name was chosen.
    if (!eds_writer) {
        platform::desktop().show_error("The EDS file cannot be written: its writer is missing.");
        return;
    }
    if (auto written = eds_writer(*file_name); !written) platform::desktop().show_error(written.message());
}
