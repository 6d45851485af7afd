#pragma once

#include "platform/ui/tf_dialog.h"

// Communication settings of the MQTT and LoRaWAN models (15 and 17).
class TFParGen2 : public TFDialog {
    Q_OBJECT
public:
    explicit TFParGen2(QWidget* parent = nullptr);
};

extern TFParGen2* FParGen2;
