#pragma once

#include "platform/ui/tf_dialog.h"

// The CANopen PDO table (models 8 and 13).
class TFSet_PDO_Access : public TFDialog {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(QWidget* parent = nullptr);
};

extern TFSet_PDO_Access* FSet_PDO_Access;
