/*
 * Builds the shared byte map window with the receive texts.
 */
#include "access/can/ui/TFRec_Info.h"

TFRec_Info* FRec_Info = nullptr;

namespace {

// The window keeps a reference to this, hence the static storage.
const Byte_Map_Texts Rec_Info_Texts{1014, "Receive CAN Frames Info", 1016, 1017, 1018,
                                    1019, "ST_CAN_goto_Byte",        1020, 1028, 1036};

}  // namespace

TFRec_Info::TFRec_Info(QWidget* parent) : Byte_Map_Window(Rec_Info_Texts, parent) { setObjectName("FRec_Info"); }
