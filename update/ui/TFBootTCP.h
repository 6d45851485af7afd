#pragma once

#include "platform/ui/tf_dialog.h"

// The Ethernet update: checks the converter's address, writes the update job, runs the updater.
class TFBootTCP : public TFDialog {
    Q_OBJECT
public:
    explicit TFBootTCP(QWidget* parent = nullptr);

    // Model 7: the BACnet type of pargen.xml, which selects model 7's values in the update job.
    int BACnetType = 0;
};

extern TFBootTCP* FBootTCP;
