#pragma once

#include <functional>

namespace platform {

// A moment on the local wall clock, as the description files print it.
struct Local_Date_Time {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
};

// The local date and time now. Every writer that prints a date asks here, so a
// test can fix the moment and compare whole files.
Local_Date_Time local_now();

// Replaces the clock; an empty function restores the real one.
void set_clock_for_test(std::function<Local_Date_Time()> clock);

}  // namespace platform
