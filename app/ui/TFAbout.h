#pragma once

#include "platform/ui/tf_dialog.h"

// The About box: software, converter model, codes and version of the build.
class TFAbout : public TFDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);
};

extern TFAbout* FAbout;
