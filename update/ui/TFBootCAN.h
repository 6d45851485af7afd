#pragma once

#include "platform/ui/tf_dialog.h"

// The CAN update of models 10 and 12.
class TFBootCAN : public TFDialog {
    Q_OBJECT
public:
    explicit TFBootCAN(QWidget* parent = nullptr);
};

extern TFBootCAN* FBootCAN;
