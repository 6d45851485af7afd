#pragma once

#include "platform/ui/tf_dialog.h"

// A module typed by hand.
class TFAddModule : public TFDialog {
    Q_OBJECT
public:
    explicit TFAddModule(QWidget* parent = nullptr);
};

extern TFAddModule* FAddModule;
