#include "access/tls/ui/TFTLS_Server_Known_Cert.h"

TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert = nullptr;

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(QWidget* parent) : TFDialog(parent) { setObjectName("FTLS_Server_Known_Cert"); }
