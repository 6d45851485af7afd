#include "access/canopen/ui/TFSet_PDO_Access.h"

TFSet_PDO_Access* FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent) : TFDialog(parent) { setObjectName("FSet_PDO_Access"); }
