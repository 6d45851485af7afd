#pragma once

#include "platform/ui/tf_dialog.h"

// Model 7's BACnet objects of one slave, or of all slaves read-only.
class TFBACnetSetAccess : public TFDialog {
    Q_OBJECT
public:
    explicit TFBACnetSetAccess(QWidget* parent = nullptr);

    int NByte_IN = 0;
    int NByte_OUT = 0;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
};

extern TFBACnetSetAccess* FBACnetSetAccess;
