#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "comm_settings/pargen2_document.h"
#include "comm_settings/pargen_document.h"

// The checks of the texts that both communication settings dialogs store: a
// text must fit its box and hold only characters that pargen.xml can carry. A
// value loaded from the file may be longer than its box (the box shows it whole);
// OK then refuses it rather than cutting it. These run after the dialogs' own
// checks, so those keep their order.

// The longest text a box takes, by the control's object name; 0 for no limit.
int Settings_Text_Limit(std::string_view control);

// The name under which the dialog shows a field, by the control's object name.
using Field_Caption = std::function<std::string(std::string_view control)>;

std::optional<Settings_Check_Failure> Check_Pargen_Texts(const Pargen_Settings& settings, int model,
                                                         const Field_Caption& caption);
std::optional<Settings_Check_Failure> Check_ParGen2_Texts(const ParGen2_Settings& settings, int model,
                                                          const Field_Caption& caption);
