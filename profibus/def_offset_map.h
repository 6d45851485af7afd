#pragma once

#include <optional>
#include <string>
#include <vector>

#include "profibus/def_offset_file.h"

// The byte-offset map dialog's logic without widgets: the offset choices, the
// array sizes from the project's pargen.xml and the check before a save.

// "None", then "0" up to max_byte - 1.
std::vector<std::string> Offset_Items(int32_t max_byte);

// The limits of the project's pargen.xml, or the model's when there is none.
Offset_Limits Load_Offset_Limits(const std::string& pargen_file, int model_type);

// No offset of the other side's array may take two input bytes, nor two output
// bytes; the message names the first clash (slaves in order, bytes in order,
// inputs before outputs). Offsets are compared whatever their size.
std::optional<std::string> Check_Data(const std::vector<TSlave_DN>& slaves, int model_type);
