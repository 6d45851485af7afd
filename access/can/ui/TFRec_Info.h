#pragma once

#include "access/can/ui/byte_map_window.h"

// The byte map of a slave's CAN receive frames: the slave output byte that each CAN data byte goes to.
class TFRec_Info : public Byte_Map_Window {
    Q_OBJECT
public:
    explicit TFRec_Info(QWidget* parent = nullptr);

    void CB_BytesChange(int k) { Byte_Box_Changed(k); }
};

extern TFRec_Info* FRec_Info;
