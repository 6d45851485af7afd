#pragma once

#include "access/can/ui/can_frame_window.h"

// One slave's CAN send frames (models 11 and 12).
class TFCAN_Send_Frame : public CAN_Frame_Window {
    Q_OBJECT
public:
    explicit TFCAN_Send_Frame(QWidget* parent = nullptr);
};

extern TFCAN_Send_Frame* FCAN_Send_Frame;
