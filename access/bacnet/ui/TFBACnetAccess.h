#pragma once

#include "platform/ui/tf_dialog.h"

// Model 9's BACnet client read and write table.
class TFBACnetAccess : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnetAccess(QWidget* parent = nullptr);
};

extern TFBACnetAccess* FBACnetAccess;
