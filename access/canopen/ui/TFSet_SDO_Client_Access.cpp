/*
 * Binds the shared table window to the SDO client table and its workspace file.
 */
#include "access/canopen/ui/TFSet_SDO_Client_Access.h"

TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget* parent)
    : CANopen_Table_Window(SDO_Client_Table(), &Workspace::SDO_Client_Access_File, parent) {}
