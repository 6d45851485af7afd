/*
 * Keeps a borrowed pointer to the slave list and hands out a static empty list while none is set.
 */
#include "profibus/profibus_devices.h"

namespace {
const std::vector<Device>* shown_devices = nullptr;
}

const std::vector<Device>& Profibus_Devices() {
    static const std::vector<Device> none;
    return shown_devices ? *shown_devices : none;
}

void Set_Profibus_Devices(const std::vector<Device>* devices) { shown_devices = devices; }
