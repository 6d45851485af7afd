#pragma once

#include "access/canopen/ui/canopen_table_window.h"

// The CANopen SDO client table (models 8 and 13): objects that the converter reads from and writes to other nodes.
class TFSet_SDO_Client_Access : public CANopen_Table_Window {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
};

extern TFSet_SDO_Client_Access* FSet_SDO_Client_Access;
