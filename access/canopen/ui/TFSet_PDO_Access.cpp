/*
 * Binds the shared table window to the PDO table and file.
 */
#include "access/canopen/ui/TFSet_PDO_Access.h"

TFSet_PDO_Access* FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent)
    : CANopen_Table_Window(PDO_Table(), &Workspace::PDO_Access_File, parent) {}
