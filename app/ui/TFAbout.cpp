#include "app/ui/TFAbout.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(QWidget* parent) : TFDialog(parent) { setObjectName("FAbout"); }
