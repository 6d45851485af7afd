#pragma once

#include "access/canopen/ui/canopen_table_window.h"

// The CANopen SDO server table (models 8 and 13): objects of the converter's own dictionary that other nodes read and
// write.
class TFSet_SDO_Server_Access : public CANopen_Table_Window {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(QWidget* parent = nullptr);
};

extern TFSet_SDO_Server_Access* FSet_SDO_Server_Access;
