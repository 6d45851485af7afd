#include "app/ui/TFSetting.h"

TFSetting* FSetting = nullptr;

TFSetting::TFSetting(QWidget* parent) : TFDialog(parent) { setObjectName("FSetting"); }

// Until the version service is wired in, no newer version is ever announced.
bool TFSetting::Check_Version() { return false; }
