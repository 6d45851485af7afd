#include "comm_settings/ui/TFpargen.h"

TFpargen* Fpargen = nullptr;

TFpargen::TFpargen(QWidget* parent) : TFDialog(parent) { setObjectName("Fpargen"); }
