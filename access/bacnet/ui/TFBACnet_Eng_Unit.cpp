#include "access/bacnet/ui/TFBACnet_Eng_Unit.h"

TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : TFDialog(parent) { setObjectName("FBACnet_Eng_Unit"); }
