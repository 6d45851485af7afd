/*
 * Builds the shared CAN frame window from the receive frame table.
 */
#include "access/can/ui/TFCAN_Rec_Frames.h"

TFCAN_Rec_Frames* FCAN_Rec_Frames = nullptr;

TFCAN_Rec_Frames::TFCAN_Rec_Frames(QWidget* parent) : CAN_Frame_Window(Rec_Frame_Table(), parent) {
    setObjectName("FCAN_Rec_Frames");
}
