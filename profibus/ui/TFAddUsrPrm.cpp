#include "profibus/ui/TFAddUsrPrm.h"

TFAddUsrPrm* FAddUsrPrm = nullptr;

TFAddUsrPrm::TFAddUsrPrm(QWidget* parent) : TFDialog(parent) { setObjectName("FAddUsrPrm"); }
