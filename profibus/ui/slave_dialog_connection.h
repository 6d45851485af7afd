#pragma once

class TFProfi_Dev;

// Connects the slave list window's hand-off to the real slave dialog (nullptr
// disconnects it). The program connects it once its windows exist.
void Connect_Slave_Dialog(TFProfi_Dev* dialog);
