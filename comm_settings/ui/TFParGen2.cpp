#include "comm_settings/ui/TFParGen2.h"

TFParGen2* FParGen2 = nullptr;

TFParGen2::TFParGen2(QWidget* parent) : TFDialog(parent) { setObjectName("FParGen2"); }
