#pragma once

#include "profibus/gsd_file.h"
#include "profibus/slave_edit.h"

// The slave list window's way into the slave dialog: prime it from values,
// show it modally and, on OK, write its controls back into values. The dialog
// connects itself here; until it does, adding and modifying report that the
// dialog is missing.
class Slave_Dialog_Handoff {
public:
    virtual ~Slave_Dialog_Handoff() = default;
    // Returns the modal result (1 OK).
    virtual int Edit(Slave_Dialog_Values& values) = 0;
    // The dialog's GSD model after OK: the slave's modules and parameter bytes.
    virtual const TGSD_File& GSD_Model() const = 0;
};

Slave_Dialog_Handoff* Slave_Dialog();
void Set_Slave_Dialog(Slave_Dialog_Handoff* dialog);
