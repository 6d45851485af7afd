#pragma once

#include "platform/ui/tf_dialog.h"

// User parameter bytes typed by hand.
class TFAddUsrPrm : public TFDialog {
    Q_OBJECT
public:
    explicit TFAddUsrPrm(QWidget* parent = nullptr);
};

extern TFAddUsrPrm* FAddUsrPrm;
