#pragma once

#include "platform/ui/tf_dialog.h"

// Model 17's LoRaWAN uplink and downlink tables.
class TFLoRa_Set_Access : public TFDialog {
    Q_OBJECT
public:
    explicit TFLoRa_Set_Access(QWidget* parent = nullptr);
};

extern TFLoRa_Set_Access* FLoRa_Set_Access;
