#pragma once

#include <cstdint>

// A module carrying this reference number or more (compared signed) was typed
// by hand in the slave dialog and is no module of the slave's GSD file.
inline constexpr int32_t Manual_Module_Reference = 0x0FFFFFFF;

inline bool Is_Manual_Module(int32_t reference) { return reference >= Manual_Module_Reference; }
