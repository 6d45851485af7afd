#pragma once

#include "platform/ui/tf_dialog.h"

// Moves a selected module to another place.
class TFMoveModule : public TFDialog {
    Q_OBJECT
public:
    explicit TFMoveModule(QWidget* parent = nullptr);
};

extern TFMoveModule* FMoveModule;
