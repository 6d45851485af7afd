#include "access/bacnet/ui/TFBACnetSetAccess.h"

TFBACnetSetAccess* FBACnetSetAccess = nullptr;

TFBACnetSetAccess::TFBACnetSetAccess(QWidget* parent) : TFDialog(parent) { setObjectName("FBACnetSetAccess"); }
