#pragma once

#include "platform/ui/tf_dialog.h"

// The serial update window; created at start, never shown.
class TFBootSer : public TFDialog {
    Q_OBJECT
public:
    explicit TFBootSer(QWidget* parent = nullptr);
};

extern TFBootSer* FBootSer;
