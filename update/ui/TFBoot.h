#pragma once

#include "platform/ui/tf_dialog.h"

// The USB update of models 12 and 13.
class TFBoot : public TFDialog {
    Q_OBJECT
public:
    explicit TFBoot(QWidget* parent = nullptr);

    // 0 serial, 1 Ethernet, 2 USB.
    int Form_Type = 0;
};

extern TFBoot* FBoot;
