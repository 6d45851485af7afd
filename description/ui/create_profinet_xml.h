#pragma once

#include "platform/result.h"

// The PROFINET XML command of models 6 and 16: asks the user part of the file
// name and the target folder, then writes the converter's GSDML file.
platform::Status Create_PROFINET_XML();
