#pragma once

#include "platform/ui/tf_dialog.h"

// The program's options: the language and the two internet options, with the version check.
class TFSetting : public TFDialog {
    Q_OBJECT
public:
    explicit TFSetting(QWidget* parent = nullptr);

    // True only when the maker publishes a newer version than the built-in one.
    virtual bool Check_Version();
};

extern TFSetting* FSetting;
