#pragma once

#include <optional>
#include <string>

#include "comm_settings/pargen2_document.h"

// The checks that guard OK in the settings dialog of the MQTT and LoRaWAN
// models. They run in a fixed order and stop at the first failure; the
// failure carries the number of its text and the message ready to show.
// The message has the limit filled in where its text has one.
using ParGen2_Check_Failure = Settings_Check_Failure;

std::optional<ParGen2_Check_Failure> Check_ParGen2(const ParGen2_Settings& settings, int model);

// A list's text counts as empty when it holds nothing but blanks and control codes.
bool Is_Blank_List_Text(const std::string& text);
