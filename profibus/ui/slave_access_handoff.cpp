#include "profibus/ui/slave_access_handoff.h"

#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/can/ui/TFCAN_Rec_Frames.h"
#include "access/can/ui/TFCAN_Send_Frame.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/grid.h"

namespace {

platform::GridCells* Grid_Of(QObject* dialog, const char* name) {
    auto* grid = dialog ? dialog->findChild<platform::Grid*>(name) : nullptr;
    return grid ? &grid->cells() : nullptr;
}

template <class Rule>
void Prime(platform::GridCells* grid, const std::optional<std::vector<Rule>>& rules, const Access_Grid<Rule>& layout,
           const std::string& first_text = "", int rows = -1) {
    if (!grid) return;
    Clear_Access_Rows(*grid, first_text, rows);
    if (rules) Rules_To_Grid(*rules, layout, *grid);
}

template <class Rule>
void Take_Back(const platform::GridCells* grid, std::optional<std::vector<Rule>>& rules,
               const Access_Grid<Rule>& layout) {
    if (grid) rules = Rules_From_Grid(*grid, layout);
}

Byte_Map_Handoff* receive_map_dialog = nullptr;
Byte_Map_Handoff* send_map_dialog = nullptr;
EDS_File_Writer eds_writer;

}  // namespace

bool Edit_IEC61850_Access(Device& device) {
    auto* dialog = FIEC61850_Variables;
    if (!dialog) return false;
    dialog->NByte_IN = device.Num_Inp;
    dialog->NByte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto* grid = Grid_Of(dialog, "ACG");
    Prime(grid, device.IEC61850_Server_List, IEC61850_Grid, "Y");
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    Take_Back(grid, device.IEC61850_Server_List, IEC61850_Grid);
    return true;
}

bool Edit_MQTT_Access(Device& device) {
    auto* dialog = FMQTT_Set_Topic;
    if (!dialog) return false;
    dialog->Byte_IN = device.Num_Inp;
    dialog->Byte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto* publish = Grid_Of(dialog, "ACG_Pub");
    auto* subscribe = Grid_Of(dialog, "ACG_Sub");
    Prime(publish, device.MQTT_Publish_List, MQTT_Publish_Grid);
    Prime(subscribe, device.MQTT_Subscribe_List, MQTT_Subscribe_Grid);
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    Take_Back(publish, device.MQTT_Publish_List, MQTT_Publish_Grid);
    Take_Back(subscribe, device.MQTT_Subscribe_List, MQTT_Subscribe_Grid);
    return true;
}

bool Edit_BACnet_Access(Device& device) {
    auto* dialog = FBACnetSetAccess;
    if (!dialog) return false;
    dialog->NByte_IN = device.Num_Inp;
    dialog->NByte_OUT = device.Num_Out;
    dialog->Only_View = false;
    auto* read = Grid_Of(dialog, "ACG_BACnet_in_Read");
    auto* write = Grid_Of(dialog, "ACG_BACnet_in_Write");
    // Both grids are cleared over the read grid's rows.
    const int rows = read ? read->row_count() : -1;
    Prime(read, device.BACnet_Object_Read_List, BACnet_Grid, "", rows);
    Prime(write, device.BACnet_Object_Write_List, BACnet_Grid, "", rows);
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    Take_Back(read, device.BACnet_Object_Read_List, BACnet_Grid);
    Take_Back(write, device.BACnet_Object_Write_List, BACnet_Grid);
    return true;
}

namespace {

template <class Dialog, class ToGrid, class FromGrid>
bool Edit_Frames(Dialog* dialog, Device& device, int caption_text, ToGrid to_grid, FromGrid from_grid) {
    if (!dialog) return false;
    auto* grid = Grid_Of(dialog, "sga");
    if (grid) to_grid(device, *grid);
    dialog->setWindowTitle(Lang(caption_text) + QString::number(device.ID));
    if (dialog->ShowModal() != TFDialog::Result_OK) return false;
    if (grid) from_grid(*grid, device);
    return true;
}

}  // namespace

bool Edit_CAN_Rec_Frames(Device& device) {
    return Edit_Frames(FCAN_Rec_Frames, device, 991, Rec_Frames_To_Grid, Rec_Frames_From_Grid);
}

bool Edit_CAN_Send_Frames(Device& device) {
    return Edit_Frames(FCAN_Send_Frame, device, 1038, Send_Frames_To_Grid, Send_Frames_From_Grid);
}

void Set_Byte_Map_Dialogs(Byte_Map_Handoff* receive, Byte_Map_Handoff* send) {
    receive_map_dialog = receive;
    send_map_dialog = send;
}

bool Edit_CAN_Byte_Map(Device& device, bool receive) {
    auto* dialog = receive ? receive_map_dialog : send_map_dialog;
    if (!dialog) return false;
    Byte_Map map = Byte_Map_Of(device, receive);
    const QString caption = Lang(receive ? 1015 : 1060) + QString::number(device.ID);
    if (dialog->Edit(map, caption) != TFDialog::Result_OK) return false;
    Store_Byte_Map(map, device, receive);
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
    if (!eds_writer) {
        platform::desktop().show_error("The EDS file cannot be written: its writer is missing.");
        return;
    }
    if (auto written = eds_writer(*file_name); !written) platform::desktop().show_error(written.message());
}
