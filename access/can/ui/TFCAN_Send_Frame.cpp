#include "access/can/ui/TFCAN_Send_Frame.h"

TFCAN_Send_Frame* FCAN_Send_Frame = nullptr;

TFCAN_Send_Frame::TFCAN_Send_Frame(QWidget* parent) : TFDialog(parent) { setObjectName("FCAN_Send_Frame"); }
