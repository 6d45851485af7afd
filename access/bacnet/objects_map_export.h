#pragma once

#include <string>

#include "platform/result.h"

// Model 7: writes the list of BACnet objects of BACnet_SetAccess.xml as a CSV
// file under FileName, replacing it (the caller has asked before overwriting).
// Any other model: does nothing.
platform::Status Export_BACnet_Objects_Map(const std::string& FileName);

// The file that a name chosen in the save dialog stands for: ".csv" is appended
// unless the name already ends in it, in any letter case.
std::string BACnet_Map_File_Name(const std::string& chosen);
