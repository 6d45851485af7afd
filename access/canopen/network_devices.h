#pragma once

#include <vector>

#include "profibus/slave_model.h"

// The slaves as the slave list window currently edits them, saved or not: the
// CANopen table windows check their rows against them. The slave list window
// points this at its own list; until it does, the list is empty.
void Set_Network_Devices(const std::vector<Device>* devices);
const std::vector<Device>& Network_Devices();
