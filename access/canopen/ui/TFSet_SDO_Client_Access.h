#pragma once

#include "platform/ui/tf_dialog.h"

// The CANopen SDO client table (models 8 and 13).
class TFSet_SDO_Client_Access : public TFDialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
};

extern TFSet_SDO_Client_Access* FSet_SDO_Client_Access;
