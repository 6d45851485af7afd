#pragma once

#include <vector>

#include "profibus/slave_model.h"

// The slave list that the slave list window holds in memory, for the checks
// of other windows (the CANopen tables need at least one slave). Empty until
// the window exists.
const std::vector<Device>& Profibus_Devices();

// Called by the slave list window (and by tests) with its list; null detaches.
void Set_Profibus_Devices(const std::vector<Device>* devices);
