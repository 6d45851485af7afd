#pragma once

#include "platform/ui/tf_dialog.h"

// The PROFIBUS master's options.
class TFMasterOptions : public TFDialog {
    Q_OBJECT
public:
    explicit TFMasterOptions(QWidget* parent = nullptr);
};

extern TFMasterOptions* FMasterOptions;
