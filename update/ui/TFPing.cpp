#include "update/ui/TFPing.h"

TFPing* FPing = nullptr;

TFPing::TFPing(QWidget* parent) : TFDialog(parent) { setObjectName("FPing"); }
