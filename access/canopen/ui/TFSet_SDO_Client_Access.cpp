#include "access/canopen/ui/TFSet_SDO_Client_Access.h"

TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget* parent) : TFDialog(parent) { setObjectName("FSet_SDO_Client_Access"); }
