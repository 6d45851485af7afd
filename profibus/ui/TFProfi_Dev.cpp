#include "profibus/ui/TFProfi_Dev.h"

TFProfi_Dev* FProfi_Dev = nullptr;

TFProfi_Dev::TFProfi_Dev(QWidget* parent) : TFDialog(parent) { setObjectName("FProfi_Dev"); }
