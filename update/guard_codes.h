#pragma once

#include <string>
#include <vector>

namespace update {

// The converter families and processors that the transfer program tells apart
// before it writes. Each has one guard code, written the same wherever it appears.
enum class Guard {
    Model_1,
    Model_4,
    MK60,  // models 6 and 1006, and the MK60 writer's other models
    MK64,  // second processor of models 6 and 1006
    Model_16,
    BACnet_IP,    // model 7 as BACnet/IP
    BACnet_MSTP,  // model 7 as BACnet MS/TP
    Model_14,
    Model_15,
    Model_17,
    Boot_Dialog,  // the USB dialog's Ethernet job, for every model
};

// "0x" and two or three upper-case hexadecimal digits.
const std::string& Guard_Code(Guard guard);
std::vector<Guard> All_Guards();

}  // namespace update
