#pragma once

#include <functional>
#include <string>

#include "update/icmp_ping.h"

namespace update {

// The USB dialog's Ethernet check: echoes with a short time-out, one after the
// other, until two have been answered or the time is up. It passes when the
// last echo was answered.
struct Echo_Rounds_Result {
    bool passed = false;
    // The last echo's outcome: 0 none, 1 answered, 2 not answered.
    int ping_res = 0;
};

inline constexpr int Echo_Rounds_Timeout_ms = 400;
inline constexpr int Echo_Rounds_Limit_ms = 5000;

Echo_Rounds_Result Send_Echo_Rounds(Pinger& pinger, const std::string& host, const std::function<void()>& idle,
                                    int limit_ms = Echo_Rounds_Limit_ms);

}  // namespace update
