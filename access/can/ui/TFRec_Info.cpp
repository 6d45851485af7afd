#include "access/can/ui/TFRec_Info.h"

TFRec_Info* FRec_Info = nullptr;

TFRec_Info::TFRec_Info(QWidget* parent) : TFDialog(parent) { setObjectName("FRec_Info"); }
