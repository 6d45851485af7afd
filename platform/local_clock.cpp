/*
 * Gives the current local time, from the system clock unless a replacement function is held in
 * test_clock()'s static variable.
 */
#include "platform/local_clock.h"

#include <ctime>
#include <utility>

namespace platform {
namespace {

std::function<Local_Date_Time()>& test_clock() {
    static std::function<Local_Date_Time()> clock;
    return clock;
}

}  // namespace

Local_Date_Time local_now() {
    if (test_clock()) return test_clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void set_clock_for_test(std::function<Local_Date_Time()> clock) { test_clock() = std::move(clock); }

}  // namespace platform
