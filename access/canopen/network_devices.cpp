/*
 * Keeps a pointer to the caller's list, not a copy, so the list must outlive its use here.
 */
#include "access/canopen/network_devices.h"

namespace {

const std::vector<Device>* edited_devices = nullptr;

}  // namespace

void Set_Network_Devices(const std::vector<Device>* devices) { edited_devices = devices; }

const std::vector<Device>& Network_Devices() {
    static const std::vector<Device> none;
    return edited_devices ? *edited_devices : none;
}
