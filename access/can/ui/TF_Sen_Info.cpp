/*
 * Builds the shared byte map window with the send texts.
 */
#include "access/can/ui/TF_Sen_Info.h"

TF_Sen_Info* F_Sen_Info = nullptr;

namespace {

// The window keeps a reference to this, hence the static storage.
const Byte_Map_Texts Sen_Info_Texts{1059, "Send CAN Frames Info", 1061, 1062, 1063,
                                    1064, "ST_CAN_Byte",          1065, 1073, 1081};

}  // namespace

TF_Sen_Info::TF_Sen_Info(QWidget* parent) : Byte_Map_Window(Sen_Info_Texts, parent) { setObjectName("F_Sen_Info"); }
