#pragma once

#include "platform/ui/tf_dialog.h"

// Pings the converter's address from pargen.xml and shows the outcome.
class TFPingExecute : public TFDialog {
    Q_OBJECT
public:
    explicit TFPingExecute(QWidget* parent = nullptr);
};

extern TFPingExecute* FPingExecute;
