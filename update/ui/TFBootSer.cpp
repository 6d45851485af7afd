#include "update/ui/TFBootSer.h"

TFBootSer* FBootSer = nullptr;

TFBootSer::TFBootSer(QWidget* parent) : TFDialog(parent) { setObjectName("FBootSer"); }
