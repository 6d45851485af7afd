#include "profibus/ui/TFMasterOptions.h"

TFMasterOptions* FMasterOptions = nullptr;

TFMasterOptions::TFMasterOptions(QWidget* parent) : TFDialog(parent) { setObjectName("FMasterOptions"); }
