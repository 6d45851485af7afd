#pragma once

#include "platform/ui/tf_dialog.h"

// Communication settings of every model but 15 and 17 (pargen.xml).
class TFpargen : public TFDialog {
    Q_OBJECT
public:
    explicit TFpargen(QWidget* parent = nullptr);
};

extern TFpargen* Fpargen;
