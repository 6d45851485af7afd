#pragma once

#include "platform/ui/tf_dialog.h"

// Chooses a BACnet engineering unit.
class TFBACnet_Eng_Unit : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);
};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;
