#pragma once

#include "platform/ui/tf_dialog.h"

// The byte map of a slave's CAN send frames.
class TF_Sen_Info : public TFDialog {
    Q_OBJECT
public:
    explicit TF_Sen_Info(QWidget* parent = nullptr);
};

extern TF_Sen_Info* F_Sen_Info;
