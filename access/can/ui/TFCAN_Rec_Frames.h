#pragma once

#include "access/can/ui/can_frame_window.h"

// One slave's CAN receive frames (models 11 and 12).
class TFCAN_Rec_Frames : public CAN_Frame_Window {
    Q_OBJECT
public:
    explicit TFCAN_Rec_Frames(QWidget* parent = nullptr);
};

extern TFCAN_Rec_Frames* FCAN_Rec_Frames;
