/*
 * Shows the extended parameters of a GSD model as text rows and writes typed or default values
 * back. A reference gives the byte position and leads through Ref_Prm_Data to its definition,
 * which holds type, limits and text number. Prm_Rows keeps the order of the reference list, so a
 * row's index is the ref_index the Apply functions expect. A write passes Find_Prm_Target and then
 * Accepted_Candidate, and the model stays unchanged when either finds nothing to write.
 */
#include "profibus/slave_dialog_prm.h"

#include <algorithm>
#include <set>

#include "app/int_text.h"
#include "app/text_table.h"

namespace {

// Texts of the data types 1 to 8, in type order.
constexpr int Type_Text_Numbers[] = {336, 337, 338, 339, 340, 341, 342, 343};

Prm_Row Make_Row(const TGSD_File& gsd, const TModule* module, const TExt_User_Prm_Data_Ref& reference) {
    Prm_Row row;
    row.byte_start = std::to_string(reference.Byte_Start);
    const TExtUserPrmData* definition = gsd.Get_ExtUserPrmData(reference.Ref_Prm_Data);
    // The row is still returned, with only its byte position filled, because dropping it would
    // shift the later rows against the indexes the Apply functions use.
    if (!definition) return row;
    row.type = Prm_Type_Text(*definition);
    row.name = definition->Ext_User_Prm_Data_Name;
    const int64_t value = module ? gsd.Get_Value_Prm_Modify(*module, reference, *definition)
                                 : gsd.Get_Value_User_Prm_Modify(reference, *definition);
    row.value = std::to_string(value);
    if (definition->Prm_Text_Ref != 0) row.value_text = gsd.Get_PrmText(definition->Prm_Text_Ref, value);
    return row;
}

}  // namespace

// Declared here because Accepted_Candidate uses it before its definition; inside the unnamed
// namespace this line would name a different function.
bool Prm_Value_Accepted(const TExtUserPrmData& definition, int64_t candidate);

namespace {

// The value that Apply or Default would write, when the parameter exists and takes it.
std::optional<int64_t> Accepted_Candidate(const Prm_Target& target, Prm_Apply how, const std::string& typed) {
    if (!target.definition) return std::nullopt;
    const std::optional<int64_t> candidate =
        how == Prm_Apply::Default ? std::optional<int64_t>(target.definition->Default_Value) : Parse_Int64(typed);
    // The default is checked like typed text, so a Default_Value outside the allowed list or range
    // is refused as well.
    if (!candidate || !Prm_Value_Accepted(*target.definition, *candidate)) return std::nullopt;
    return candidate;
}

}  // namespace

std::string Prm_Type_Text(const TExtUserPrmData& definition) {
    const int type = definition.Data_Type_Value;
    // Guards the table lookup below, where type 1 reads entry 0. The text of a bit area from 2 to
    // 4 ends in "(2-4)".
    if (type < Type_Bit || type > Type_Unsigned32) return "";
    std::string text = Lang_String(Type_Text_Numbers[type - 1]);
    if (type == Type_Bit) text += "(" + std::to_string(definition.StartBit) + ")";
    if (type == Type_BitArea)
        text += "(" + std::to_string(definition.StartBit) + "-" + std::to_string(definition.StopBit) + ")";
    return text;
}

std::vector<Prm_Row> Prm_Rows(const TGSD_File& gsd, const TModule* module) {
    const auto& references = module ? module->List_TExt_User_Prm_Data_Ref : gsd.List_TExt_User_Prm_Data_Ref;
    std::vector<Prm_Row> rows;
    rows.reserve(references.size());
    for (const TExt_User_Prm_Data_Ref& reference : references) rows.push_back(Make_Row(gsd, module, reference));
    return rows;
}

std::vector<Prm_Value_Choice> Prm_Value_Choices(const TGSD_File& gsd, const TExtUserPrmData& definition) {
    const int32_t text_ref = definition.Prm_Text_Ref;
    auto text_of = [&](int64_t value) { return text_ref != 0 ? gsd.Get_PrmText(text_ref, value) : std::string(); };
    std::vector<Prm_Value_Choice> choices;
    // An allowed list takes the place of the range, and its values are offered in their own order
    // even when they have no text.
    if (definition.Len_Allowed_Values() > 0) {
        for (int64_t value : definition.Allowed_Values) choices.push_back({value, text_of(value)});
        return choices;
    }
    if (text_ref == 0) return choices;  // no value has a text
    const int32_t low = static_cast<int32_t>(definition.Min_Value);
    const int32_t high = static_cast<int32_t>(definition.Max_Value);
    // Only values named in a matching text block can have a text: walk those.
    std::set<int32_t> named;
    // Several blocks may carry the same reference number. The set merges them without repeats and
    // in rising order: 3, 1 and 1, 2 give 1, 2, 3.
    for (const TPrmText& block : gsd.PrmList_List) {
        if (block.Reference_Number != text_ref) continue;
        for (const TPrmText_Value& v : block.ListPrmTextValue)
            if (v.Prm_Data_Value >= low && v.Prm_Data_Value <= high) named.insert(v.Prm_Data_Value);
    }
    for (int32_t value : named) {
        std::string text = gsd.Get_PrmText(text_ref, value);
        if (!text.empty()) choices.push_back({value, std::move(text)});
    }
    return choices;
}

bool Prm_Value_Accepted(const TExtUserPrmData& definition, int64_t candidate) {
    if (!GSD_Value_Fits(definition, candidate)) return false;
    // With a list, the range is not consulted: allowed values 1 and 5 with limits 0 to 10 refuse
    // 3.
    if (definition.Len_Allowed_Values() > 0)
        return std::find(definition.Allowed_Values.begin(), definition.Allowed_Values.end(), candidate) !=
               definition.Allowed_Values.end();
    return definition.Min_Value <= candidate && candidate <= definition.Max_Value;
}

Prm_Target Find_Prm_Target(const TGSD_File& gsd, const std::vector<TExt_User_Prm_Data_Ref>& references, int index) {
    Prm_Target target;
    if (index < 0 || index >= static_cast<int>(references.size())) return target;
    target.definition = gsd.Get_ExtUserPrmData(references[index].Ref_Prm_Data);
    // Set only along with a definition, so callers that have tested the definition may use the
    // reference. It points into the given list and lasts only while that list is unchanged.
    if (target.definition) target.reference = &references[index];
    return target;
}

bool Apply_Module_Prm(TGSD_File& gsd, int module_index, int ref_index, Prm_Apply how, const std::string& typed) {
    if (module_index < 0 || module_index >= static_cast<int>(gsd.Selected_Modules.size())) return false;
    TModule& module = gsd.Selected_Modules[module_index];
    const Prm_Target target = Find_Prm_Target(gsd, module.List_TExt_User_Prm_Data_Ref, ref_index);
    const std::optional<int64_t> value = Accepted_Candidate(target, how, typed);
    if (!value) return false;
    // Copies: the write goes into the module that holds the reference.
    const TExt_User_Prm_Data_Ref reference = *target.reference;
    gsd.Set_Value_Prm_Modify(*value, module, reference, TExtUserPrmData(*target.definition));
    return true;
}

bool Apply_User_Prm(TGSD_File& gsd, int ref_index, Prm_Apply how, const std::string& typed) {
    const Prm_Target target = Find_Prm_Target(gsd, gsd.List_TExt_User_Prm_Data_Ref, ref_index);
    const std::optional<int64_t> value = Accepted_Candidate(target, how, typed);
    if (!value) return false;
    // Copied because target.reference points into the model that the next call changes.
    const TExt_User_Prm_Data_Ref reference = *target.reference;
    gsd.Set_Value_User_Prm_Modify(*value, reference, TExtUserPrmData(*target.definition));
    return true;
}
