#pragma once

#include "platform/ui/tf_dialog.h"

// Model 15's MQTT publish and subscribe topics of one slave, or of all slaves read-only.
class TFMQTT_Set_Topic : public TFDialog {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);

    int Byte_IN = 0;
    int Byte_OUT = 0;
    // Opened from the main window: every slave's saved rows, read-only.
    bool Only_View = false;
};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;
