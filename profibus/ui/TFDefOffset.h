#pragma once

#include "platform/ui/tf_dialog.h"

// The byte-offset map of models 4, 5 and 10 (DefOffset.xml).
class TFDefOffset : public TFDialog {
    Q_OBJECT
public:
    explicit TFDefOffset(QWidget* parent = nullptr);
};

extern TFDefOffset* FDefOffset;
