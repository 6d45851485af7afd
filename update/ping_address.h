#pragma once

#include <string>

#include "platform/result.h"

namespace update {

// The address that the ping test proposes: the parts Eth_IP1 to Eth_IP4 of the
// project's pargen.xml joined with "." ("255" for a part that is missing),
// or "255.255.255.255" when the project has no pargen.xml. A part that is an
// octet of the shared integer conversion is written in decimal, so that the
// address pinged is the one the converter is given; any other part stays as
// written. A pargen.xml that cannot be parsed is an error.
platform::Result<std::string> Proposed_Ping_Address(const std::string& project_dir);

}  // namespace update
