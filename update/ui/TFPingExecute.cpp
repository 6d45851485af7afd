#include "update/ui/TFPingExecute.h"

TFPingExecute* FPingExecute = nullptr;

TFPingExecute::TFPingExecute(QWidget* parent) : TFDialog(parent) { setObjectName("FPingExecute"); }
