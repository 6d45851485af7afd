#include "access/mqtt/ui/TFMQTT_Set_Topic.h"

TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent) : TFDialog(parent) { setObjectName("FMQTT_Set_Topic"); }
