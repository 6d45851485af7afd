#pragma once

#include "platform/ui/tf_dialog.h"

// Asks the user part of the GSDML file name.
class TFProfinetFileName : public TFDialog {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget* parent = nullptr);
};

extern TFProfinetFileName* FProfinetFileName;
