#pragma once

#include "platform/ui/tf_dialog.h"

// One slave's CAN send frames (models 11 and 12).
class TFCAN_Send_Frame : public TFDialog {
    Q_OBJECT
public:
    explicit TFCAN_Send_Frame(QWidget* parent = nullptr);
};

extern TFCAN_Send_Frame* FCAN_Send_Frame;
