#pragma once

#include <QString>
#include <functional>
#include <string>

#include "platform/result.h"
#include "profibus/slave_access.h"
#include "profibus/slave_model.h"

// The hand-off of one slave's lists to the access dialogs and back, in one
// place: each call primes the dialog, shows it modally and, on OK, rebuilds the
// slave's list from the dialog. A grid the dialog does not have leaves its list
// as it was. Returns true when the dialog ended with OK.
bool Edit_IEC61850_Access(Device& device);
bool Edit_MQTT_Access(Device& device);
bool Edit_BACnet_Access(Device& device);
bool Edit_CAN_Rec_Frames(Device& device);
bool Edit_CAN_Send_Frames(Device& device);

// The byte-map dialogs of the CAN frames connect themselves here: show the map
// under the caption and, on OK (result 1), leave the chosen bytes in map.
class Byte_Map_Handoff {
public:
    virtual ~Byte_Map_Handoff() = default;
    virtual int Edit(Byte_Map& map, const QString& caption) = 0;
};
void Set_Byte_Map_Dialogs(Byte_Map_Handoff* receive, Byte_Map_Handoff* send);
// Nothing happens while the dialog is not connected.
bool Edit_CAN_Byte_Map(Device& device, bool receive);

// The converter's EDS file is written by the image compiler's writer, which
// connects itself here. Create_EDS_File asks for the file name (in the project
// folder) and runs it; an existing file is replaced without a question.
using EDS_File_Writer = std::function<platform::Status(const std::string& file_name)>;
void Set_EDS_File_Writer(EDS_File_Writer writer);
void Create_EDS_File();
