/*
 * Binds the shared table window to the SDO server table and its workspace file.
 */
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"

TFSet_SDO_Server_Access* FSet_SDO_Server_Access = nullptr;

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget* parent)
    : CANopen_Table_Window(SDO_Server_Table(), &Workspace::SDO_Server_Access_File, parent) {}
