/*
 * Keeps the one registered slave dialog: a non-owning pointer, null until set.
 */
#include "profibus/ui/slave_dialog_handoff.h"

namespace {
Slave_Dialog_Handoff* slave_dialog = nullptr;
}

Slave_Dialog_Handoff* Slave_Dialog() { return slave_dialog; }
void Set_Slave_Dialog(Slave_Dialog_Handoff* dialog) { slave_dialog = dialog; }
