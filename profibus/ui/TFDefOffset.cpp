#include "profibus/ui/TFDefOffset.h"

TFDefOffset* FDefOffset = nullptr;

TFDefOffset::TFDefOffset(QWidget* parent) : TFDialog(parent) { setObjectName("FDefOffset"); }
