#include "update/ui/TFBootTCP.h"

TFBootTCP* FBootTCP = nullptr;

TFBootTCP::TFBootTCP(QWidget* parent) : TFDialog(parent) { setObjectName("FBootTCP"); }
