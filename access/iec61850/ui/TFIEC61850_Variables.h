#pragma once

#include "platform/ui/tf_dialog.h"

// Model 14's IEC 61850 server variables of one slave, or of all slaves read-only.
class TFIEC61850_Variables : public TFDialog {
    Q_OBJECT
public:
    explicit TFIEC61850_Variables(QWidget* parent = nullptr);

    int NByte_IN = 0;
    int NByte_OUT = 0;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
};

extern TFIEC61850_Variables* FIEC61850_Variables;
