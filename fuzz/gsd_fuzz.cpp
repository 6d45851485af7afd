// libFuzzer target: decodes the input as a GSD file, then configures the slave
// the way the slave dialog does (copies, moves, parameter reads and writes)
// and checks the model's bounds after every step. A broken bound traps.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profibus/gsd_file.h"

namespace {

// Unlike assert, this check stays active in builds that define NDEBUG.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

// A reference to a description that does not exist has no width to check, so it is passed over
// here; check_model is stricter for the references of the file itself. For a width of 2 the last
// start allowed is GSD_Prm_Bytes - 2.
void check_reference_bounds(const TGSD_File& gsd, const TExt_User_Prm_Data_Ref& ref) {
    const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
    if (!d) return;
    require(ref.Byte_Start >= 0 && ref.Byte_Start + GSD_Type_Width(d->Data_Type_Value) <= GSD_Prm_Bytes);
}

void check_model(const TGSD_File& gsd) {
    require(gsd.Len_Ext_Prm_Data_Const >= 0 && gsd.Len_Ext_Prm_Data_Const <= GSD_Prm_Bytes);
    // A maximum of 0 sets no limit here, so only the array bound above applies.
    if (gsd.Max_User_Prm_Data_Len != 0) require(gsd.Len_Ext_Prm_Data_Const <= gsd.Max_User_Prm_Data_Len);
    for (const TExt_User_Prm_Data_Ref& ref : gsd.List_TExt_User_Prm_Data_Ref) {
        require(gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data) != nullptr);
        check_reference_bounds(gsd, ref);
    }
    int32_t expected_reference = 0;
    for (const TModule& m : gsd.Modules_List) {
        // Starting from 0, the references must be positive and strictly rising: 1, 2, 5 passes,
        // while 1, 1 or 2, 1 traps.
        require(m.Module_Reference > expected_reference);  // file order, never reused
        expected_reference = m.Module_Reference;
        require(m.Len_Config >= 0 && m.Len_Config <= GSD_Config_Bytes);
        require(m.Ext_Module_Prm_Data_Len >= 0 && m.Ext_Module_Prm_Data_Len <= GSD_Prm_Bytes);
        for (const TExt_User_Prm_Data_Ref& ref : m.List_TExt_User_Prm_Data_Ref) check_reference_bounds(gsd, ref);
        require(m.Byte_In() >= 0 && m.Byte_Out() >= 0);
    }
}

// Writing back what was read leaves the bytes as they were, and a value
// written inside its field reads back unchanged.
void exercise_parameters(TGSD_File& gsd, uint8_t seed) {
    for (const TExt_User_Prm_Data_Ref& ref : gsd.List_TExt_User_Prm_Data_Ref) {
        // No null check is needed in this loop: check_model ran before and required every
        // reference of the file to have its description.
        const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
        // A full copy of the array, so the comparison also catches a write that touches bytes
        // outside the field.
        const Prm_Bytes before = gsd.Arr_Ext_Prm_Data_Modify;
        gsd.Set_Value_User_Prm_Modify(gsd.Get_Value_User_Prm_Modify(ref, *d), ref, *d);
        require(before == gsd.Arr_Ext_Prm_Data_Modify);
        // This value may not fit the field, so nothing is required of what reads back; the write
        // only has to stay within bounds.
        gsd.Set_Value_User_Prm_Modify(d->Default_Value ^ seed, ref, *d);
        (void)gsd.Get_PrmText(d->Prm_Text_Ref, gsd.Get_Value_User_Prm_Modify(ref, *d));
    }
    for (TModule& m : gsd.Selected_Modules) {
        for (const TExt_User_Prm_Data_Ref& ref : m.List_TExt_User_Prm_Data_Ref) {
            const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
            // References of modules may lack a description, which check_model lets pass.
            if (!d) continue;
            const Prm_Bytes before = m.Ext_User_Prm_Data_Modify;
            gsd.Set_Value_Prm_Modify(gsd.Get_Value_Prm_Modify(m, ref, *d), m, ref, *d);
            require(before == m.Ext_User_Prm_Data_Modify);
            // The seed is 0 to 255 and fits both of these types whole, so it must read back
            // exactly. The other types get no such check.
            if (d->Data_Type_Value == Type_Unsigned8 || d->Data_Type_Value == Type_Unsigned16) {
                gsd.Set_Value_Prm_Modify(seed, m, ref, *d);
                require(gsd.Get_Value_Prm_Modify(m, ref, *d) == seed);
            }
            gsd.Set_Value_Prm_Modify(d->Max_Value, m, ref, *d);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TGSD_File gsd;
    gsd.NameFile_GSD = "fuzz.gsd";
    // The target returns 0 for refused and accepted input alike; only a trap or a crash counts as
    // a finding.
    if (!gsd.Decode_File_Contents(bytes).ok()) {
        // A refused file leaves the model as created.
        require(gsd.Modules_List.empty() && gsd.ExtUserPrmData_List.empty() && gsd.Len_Ext_Prm_Data_Const == 0);
        return 0;
    }
    check_model(gsd);

    // The last input byte doubles as the seed, so the same input repeats the same steps.
    const uint8_t seed = size > 0 ? data[size - 1] : 0;
    const int modules = static_cast<int>(gsd.Modules_List.size());
    // Starts one below the first index and runs to one past the last, so both refusals are tried.
    // With 3 modules i goes from -1 to 3, and only 0, 1 and 2 may give a copy. The limit of 64
    // bounds the work for large files.
    for (int i = -1; i <= modules && i < 64; ++i) {
        std::optional<TModule> copy = gsd.Copy_Module(i);
        require(copy.has_value() == (i >= 0 && i < modules));
        if (copy) {
            // The copy keeps the reference of its original, and as references are unique the
            // lookup must lead back to the same index.
            require(gsd.Get_Index_from_RefNum(copy->Module_Reference) == i);
            gsd.Selected_Modules.push_back(std::move(*copy));
        }
    }
    const int selected = static_cast<int>(gsd.Selected_Modules.size());
    // With nothing selected this becomes a move from 0 to -1, which must be harmless too.
    gsd.Move_Module(0, selected - 1);
    // The target runs from 0 to selected + 1, so it can lie past the end: with 3 selected and a
    // seed of 9 it is 9 % 5 = 4. Adding 2 also keeps the divisor above zero.
    gsd.Move_Module(selected - 1, seed % (selected + 2));
    gsd.Move_Module(-1, seed);
    require(static_cast<int>(gsd.Selected_Modules.size()) == selected);
    require(gsd.Byte_In_Used() >= 0 && gsd.Byte_Out_Used() >= 0);
    require(gsd.GetNumBytesModulePrmUsed() >= 0);
    require(gsd.Get_Index_from_RefNum(Manual_Module_Reference) == -1);

    exercise_parameters(gsd, seed);
    // Repeated because the parameter writes must not have disturbed the model.
    check_model(gsd);
    return 0;
}
