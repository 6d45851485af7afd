#include "profibus/ui/TFMoveModule.h"

TFMoveModule* FMoveModule = nullptr;

TFMoveModule::TFMoveModule(QWidget* parent) : TFDialog(parent) { setObjectName("FMoveModule"); }
