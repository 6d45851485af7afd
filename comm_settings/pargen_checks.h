#pragma once

#include <optional>

#include "comm_settings/pargen_common.h"
#include "comm_settings/pargen_document.h"

// The checks that guard OK in the communication settings window of every
// model but 15 and 17. They run in a fixed order over the built model's
// fields and stop at the first failure. Lists, check boxes, names,
// passwords, TLS texts and the NTP server are not checked.
std::optional<Settings_Check_Failure> Check_Pargen(const Pargen_Settings& settings, int model);
