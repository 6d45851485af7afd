/*
 * Builds the shared CAN frame window from the send frame table.
 */
#include "access/can/ui/TFCAN_Send_Frame.h"

TFCAN_Send_Frame* FCAN_Send_Frame = nullptr;

TFCAN_Send_Frame::TFCAN_Send_Frame(QWidget* parent) : CAN_Frame_Window(Send_Frame_Table(), parent) {
    setObjectName("FCAN_Send_Frame");
}
