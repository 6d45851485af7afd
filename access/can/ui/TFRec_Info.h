#pragma once

#include "platform/ui/tf_dialog.h"

// The byte map of a slave's CAN receive frames.
class TFRec_Info : public TFDialog {
    Q_OBJECT
public:
    explicit TFRec_Info(QWidget* parent = nullptr);
};

extern TFRec_Info* FRec_Info;
