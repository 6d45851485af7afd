#pragma once

#include "platform/ui/tf_dialog.h"

// Model 14's known TLS server certificates.
class TFTLS_Server_Known_Cert : public TFDialog {
    Q_OBJECT
public:
    explicit TFTLS_Server_Known_Cert(QWidget* parent = nullptr);
};

extern TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert;
