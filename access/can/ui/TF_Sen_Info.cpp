#include "access/can/ui/TF_Sen_Info.h"

TF_Sen_Info* F_Sen_Info = nullptr;

TF_Sen_Info::TF_Sen_Info(QWidget* parent) : TFDialog(parent) { setObjectName("F_Sen_Info"); }
