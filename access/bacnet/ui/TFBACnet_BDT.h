#pragma once

#include "platform/ui/tf_dialog.h"

// Model 7's BACnet broadcast distribution table.
class TFBACnet_BDT : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnet_BDT(QWidget* parent = nullptr);
};

extern TFBACnet_BDT* FBACnet_BDT;
