#pragma once

#include <QString>
#include <functional>
#include <string>

#include "platform/result.h"
#include "profibus/slave_model.h"

// The hand-off of one slave's lists to the access dialogs and back, in one
// place: each call primes the dialog's grids with the access tables' own row
// functions, shows it modally and, on OK, rebuilds the slave's list from the
// grids. Returns true when the dialog ended with OK; false too while the
// dialog does not exist.
bool Edit_IEC61850_Access(Device& device);
bool Edit_MQTT_Access(Device& device);
bool Edit_BACnet_Access(Device& device);
bool Edit_CAN_Rec_Frames(Device& device);
bool Edit_CAN_Send_Frames(Device& device);

// The byte map of the slave's receive (FRec_Info) or send (F_Sen_Info) frames.
bool Edit_CAN_Byte_Map(Device& device, bool receive);

// The converter's EDS file is written by the image compiler's writer, which
// connects itself here. Create_EDS_File asks for the file name (in the project
// folder) and runs it; an existing file is replaced without a question.
using EDS_File_Writer = std::function<platform::Status(const std::string& file_name)>;
void Set_EDS_File_Writer(EDS_File_Writer writer);
void Create_EDS_File();
