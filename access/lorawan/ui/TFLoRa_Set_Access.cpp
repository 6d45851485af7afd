#include "access/lorawan/ui/TFLoRa_Set_Access.h"

TFLoRa_Set_Access* FLoRa_Set_Access = nullptr;

TFLoRa_Set_Access::TFLoRa_Set_Access(QWidget* parent) : TFDialog(parent) { setObjectName("FLoRa_Set_Access"); }
