#pragma once

#include "platform/ui/tf_dialog.h"

// Edits an MQTT topic's template.
class TFTopicTemplate : public TFDialog {
    Q_OBJECT
public:
    explicit TFTopicTemplate(QWidget* parent = nullptr);
};

extern TFTopicTemplate* FTopicTemplate;
