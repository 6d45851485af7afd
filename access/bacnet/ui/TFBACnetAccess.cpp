#include "access/bacnet/ui/TFBACnetAccess.h"

TFBACnetAccess* FBACnetAccess = nullptr;

TFBACnetAccess::TFBACnetAccess(QWidget* parent) : TFDialog(parent) { setObjectName("FBACnetAccess"); }
