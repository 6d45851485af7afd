#pragma once

#include "platform/ui/tf_dialog.h"

// The ping of the converter used by the update windows.
class TFPing : public TFDialog {
    Q_OBJECT
public:
    explicit TFPing(QWidget* parent = nullptr);
};

extern TFPing* FPing;
