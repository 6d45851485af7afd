#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profibus/gsd_file.h"

// The parameter pages of the slave dialog without widgets: the rows of the
// parameter lists, the values a parameter may take, and applying a value to
// the edited parameter bytes of a module or of the slave.

// The Type column: "Bit(3)", "BitArea(0-2)", "Unsigned8" ...; empty for an unknown type.
std::string Prm_Type_Text(const TExtUserPrmData& definition);

// One row of a parameter list. A reference without definition has only its byte.
struct Prm_Row {
    std::string byte_start;
    std::string type;
    std::string name;
    std::string value;
    std::string value_text;
};
// The rows for a module's references (module given) or the slave's (module null).
std::vector<Prm_Row> Prm_Rows(const TGSD_File& gsd, const TModule* module);

// One value a parameter may take and its text.
struct Prm_Value_Choice {
    int64_t value = 0;
    std::string text;
};
// The allowed values in file order; without them every value of the range
// (taken as signed 32-bit numbers) that has a text, ascending. Found from the
// value texts themselves, so a range of 2^32 values costs no more than its texts.
std::vector<Prm_Value_Choice> Prm_Value_Choices(const TGSD_File& gsd, const TExtUserPrmData& definition);

// Whether a candidate may be written: one of the allowed values, or inside the
// range, and a value the parameter's bits or bytes hold (GSD_Value_Fits).
bool Prm_Value_Accepted(const TExtUserPrmData& definition, int64_t candidate);

// The parameter that a list row stands for (row from 0), with its definition.
struct Prm_Target {
    const TExt_User_Prm_Data_Ref* reference = nullptr;
    const TExtUserPrmData* definition = nullptr;
};
Prm_Target Find_Prm_Target(const TGSD_File& gsd, const std::vector<TExt_User_Prm_Data_Ref>& references, int index);

// Apply (a typed text) or Default on parameter ref_index of selected module
// module_index, or of the slave. False when nothing was written: no such
// parameter, a text that is no 64-bit number, or a value refused.
enum class Prm_Apply { Typed, Default };
bool Apply_Module_Prm(TGSD_File& gsd, int module_index, int ref_index, Prm_Apply how, const std::string& typed);
bool Apply_User_Prm(TGSD_File& gsd, int ref_index, Prm_Apply how, const std::string& typed);
