#include "update/guard_codes.h"

#include <array>
#include <utility>

namespace update {
namespace {

// The one home of the guard codes. The transfer program and the converters'
// boot loaders compare against these values, so they change only together
// with them.
const std::array<std::pair<Guard, std::string>, 11> Guard_Codes = {{
    {Guard::Model_1, "0x102"},
    {Guard::Model_4, "0x105"},
    {Guard::MK60, "0x107"},
    {Guard::MK64, "0x1A7"},
    {Guard::Model_16, "0x117"},
    {Guard::BACnet_IP, "0x108"},
    {Guard::BACnet_MSTP, "0x188"},
    {Guard::Model_14, "0x115"},
    {Guard::Model_15, "0x116"},
    {Guard::Model_17, "0x118"},
    {Guard::Boot_Dialog, "0x119"},
}};

}  // namespace

const std::string& Guard_Code(Guard guard) {
    for (const auto& [g, code] : Guard_Codes)
        if (g == guard) return code;
    static const std::string none;
    return none;
}

std::vector<Guard> All_Guards() {
    std::vector<Guard> guards;
    for (const auto& entry : Guard_Codes) guards.push_back(entry.first);
    return guards;
}

}  // namespace update
