#pragma once

#include "platform/ui/tf_dialog.h"

// The PROFIBUS master's slave list.
class TFPROFI_Network : public TFDialog {
    Q_OBJECT
public:
    explicit TFPROFI_Network(QWidget* parent = nullptr);
};

extern TFPROFI_Network* FPROFI_Network;
