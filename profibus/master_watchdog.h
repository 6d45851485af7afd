#pragma once

#include <optional>
#include <string>

// The PROFIBUS master's watchdog: two factors, each 1 to 255, whose product
// times 10 is the watchdog time in milliseconds, at least 20. A factor that is
// no number counts as 1000 and so is refused.
std::optional<int> Watchdog_Time(const std::string& fact1, const std::string& fact2);

// The time label of the master options: the time and text 201, or text 202.
std::string Watchdog_Display(const std::string& fact1, const std::string& fact2);
