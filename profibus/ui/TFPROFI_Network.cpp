#include "profibus/ui/TFPROFI_Network.h"

TFPROFI_Network* FPROFI_Network = nullptr;

TFPROFI_Network::TFPROFI_Network(QWidget* parent) : TFDialog(parent) { setObjectName("FPROFI_Network"); }
