#include "profibus/ui/TFAddModule.h"

TFAddModule* FAddModule = nullptr;

TFAddModule::TFAddModule(QWidget* parent) : TFDialog(parent) { setObjectName("FAddModule"); }
