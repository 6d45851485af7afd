#pragma once

#include "access/canopen/ui/canopen_table_window.h"

// The CANopen PDO table (models 8 and 13): the PDOs that the converter receives and sends, each mapped onto bytes of
// one slave.
class TFSet_PDO_Access : public CANopen_Table_Window {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(QWidget* parent = nullptr);
};

extern TFSet_PDO_Access* FSet_PDO_Access;
