#pragma once

#include "access/can/ui/byte_map_window.h"

// The byte map of a slave's CAN send frames: the slave input byte that each CAN data byte is taken from.
class TF_Sen_Info : public Byte_Map_Window {
    Q_OBJECT
public:
    explicit TF_Sen_Info(QWidget* parent = nullptr);

    void CB_ByteChange(int k) { Byte_Box_Changed(k); }
};

extern TF_Sen_Info* F_Sen_Info;
