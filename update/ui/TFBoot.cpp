#include "update/ui/TFBoot.h"

TFBoot* FBoot = nullptr;

TFBoot::TFBoot(QWidget* parent) : TFDialog(parent) { setObjectName("FBoot"); }
