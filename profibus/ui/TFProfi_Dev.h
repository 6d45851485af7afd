#pragma once

#include "platform/ui/tf_dialog.h"

// One PROFIBUS slave: modules, parameters, user parameters, address and options.
class TFProfi_Dev : public TFDialog {
    Q_OBJECT
public:
    explicit TFProfi_Dev(QWidget* parent = nullptr);
};

extern TFProfi_Dev* FProfi_Dev;
