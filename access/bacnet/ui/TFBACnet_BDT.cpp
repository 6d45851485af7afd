#include "access/bacnet/ui/TFBACnet_BDT.h"

TFBACnet_BDT* FBACnet_BDT = nullptr;

TFBACnet_BDT::TFBACnet_BDT(QWidget* parent) : TFDialog(parent) { setObjectName("FBACnet_BDT"); }
