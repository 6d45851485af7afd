#include "description/ui/TFProfinetFileName.h"

TFProfinetFileName* FProfinetFileName = nullptr;

TFProfinetFileName::TFProfinetFileName(QWidget* parent) : TFDialog(parent) { setObjectName("FProfinetFileName"); }
