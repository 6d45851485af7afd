#include "update/ui/TFBootCAN.h"

TFBootCAN* FBootCAN = nullptr;

TFBootCAN::TFBootCAN(QWidget* parent) : TFDialog(parent) { setObjectName("FBootCAN"); }
