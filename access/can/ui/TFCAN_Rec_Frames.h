#pragma once

#include "platform/ui/tf_dialog.h"

// One slave's CAN receive frames (models 11 and 12).
class TFCAN_Rec_Frames : public TFDialog {
    Q_OBJECT
public:
    explicit TFCAN_Rec_Frames(QWidget* parent = nullptr);
};

extern TFCAN_Rec_Frames* FCAN_Rec_Frames;
