#include "access/iec61850/ui/TFIEC61850_Variables.h"

TFIEC61850_Variables* FIEC61850_Variables = nullptr;

TFIEC61850_Variables::TFIEC61850_Variables(QWidget* parent) : TFDialog(parent) { setObjectName("FIEC61850_Variables"); }
