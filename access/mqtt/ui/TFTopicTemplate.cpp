#include "access/mqtt/ui/TFTopicTemplate.h"

TFTopicTemplate* FTopicTemplate = nullptr;

TFTopicTemplate::TFTopicTemplate(QWidget* parent) : TFDialog(parent) { setObjectName("FTopicTemplate"); }
