// Parameter bytes, parameter values and module operations of a decoded GSD model.

#include <algorithm>

#include "profibus/gsd_file.h"

namespace {

bool is_bit_type(int32_t type) { return type == Type_Bit || type == Type_BitArea; }
bool is_signed_type(int32_t type) { return type == Type_Signed8 || type == Type_Signed16 || type == Type_Signed32; }

// The bits of a Bit or BitArea inside its one byte. Bits shifted past the byte
// are lost, and a reversed area or one wider than 8 bits has no bits at all.
struct Bit_Field {
    uint8_t mask = 0;        // in place within the byte
    uint8_t value_mask = 0;  // unshifted, for reading
    int shift = 0;
};

Bit_Field bit_field(const TExtUserPrmData& d) {
    Bit_Field f;
    f.shift = d.StartBit;
    int width = 1;
    if (d.Data_Type_Value == Type_BitArea) width = int{d.StopBit} - int{d.StartBit} + 1;
    if (width < 1 || width > 8) return f;
    f.value_mask = static_cast<uint8_t>((1u << width) - 1);
    if (f.shift < 8) f.mask = static_cast<uint8_t>((unsigned{f.value_mask} << f.shift) & 0xFF);
    return f;
}

uint8_t shifted_into_byte(uint64_t value, int shift) {
    return shift < 8 ? static_cast<uint8_t>((value << shift) & 0xFF) : 0;
}

// True when the parameter lies wholly inside the bytes.
bool fits(int32_t start, int32_t type) { return start >= 0 && int64_t{start} + GSD_Type_Width(type) <= GSD_Prm_Bytes; }

void store_big_endian(Prm_Bytes& bytes, int32_t start, int width, uint64_t value) {
    for (int i = width - 1; i >= 0; --i) {
        bytes[start + i] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

int64_t read_value(const Prm_Bytes& bytes, int32_t start, const TExtUserPrmData& d) {
    const int32_t type = d.Data_Type_Value;
    if (type < Type_Bit || type > Type_Unsigned32 || !fits(start, type)) return 0;
    if (is_bit_type(type)) {
        const Bit_Field f = bit_field(d);
        return f.shift < 8 ? (bytes[start] >> f.shift) & f.value_mask : 0;
    }
    const int width = GSD_Type_Width(type);
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes[start + i];
    // Signed parameters read back as the numbers their ranges are written in.
    if (is_signed_type(type)) {
        const int bits = width * 8;
        if (value & (uint64_t{1} << (bits - 1))) return static_cast<int64_t>(value) - (int64_t{1} << bits);
    }
    return static_cast<int64_t>(value);
}

// Writes by replacement: a bit field takes the value's low bits in place, keeping
// the byte's other bits; wider types take the value's low bytes, big-endian.
void replace_value(Prm_Bytes& bytes, int32_t start, const TExtUserPrmData& d, int64_t value) {
    const int32_t type = d.Data_Type_Value;
    if (type < Type_Bit || type > Type_Unsigned32 || !fits(start, type)) return;
    if (is_bit_type(type)) {
        const Bit_Field f = bit_field(d);
        const uint8_t placed = shifted_into_byte(static_cast<uint64_t>(value), f.shift) & f.mask;
        bytes[start] = static_cast<uint8_t>(placed | (bytes[start] & ~f.mask));
        return;
    }
    store_big_endian(bytes, start, GSD_Type_Width(type), static_cast<uint64_t>(value));
}

// The first default pass over the slave's bytes ORs bit defaults in, so a
// default wider than its area leaves its extra bits set.
void or_default(Prm_Bytes& bytes, int32_t start, const TExtUserPrmData& d) {
    const int32_t type = d.Data_Type_Value;
    if (!fits(start, type)) return;
    if (type == Type_Bit) {
        if (d.Default_Value == 1) bytes[start] |= bit_field(d).mask;
    } else if (type == Type_BitArea) {
        if (d.Default_Value != 0) {
            bytes[start] |= shifted_into_byte(static_cast<uint64_t>(d.Default_Value) & 0xFF, d.StartBit);
        }
    } else {
        replace_value(bytes, start, d, d.Default_Value);
    }
}

}  // namespace

bool GSD_Value_Fits(const TExtUserPrmData& definition, int64_t value) {
    Prm_Bytes scratch{};
    replace_value(scratch, 0, definition, value);
    return read_value(scratch, 0, definition) == value;
}

GSD_Definition_Index::GSD_Definition_Index(const std::vector<TExtUserPrmData>& list) : list_(list) {
    if (list.empty()) return;
    auto [lowest, highest] = std::minmax_element(
        list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Reference_Number < b.Reference_Number; });
    const int64_t range = int64_t{highest->Reference_Number} - lowest->Reference_Number + 1;
    if (range <= 4 * static_cast<int64_t>(list.size()) + 1024) {
        lowest_ = lowest->Reference_Number;
        by_number_.assign(static_cast<size_t>(range), 0);
        // Backwards, so that of equal numbers the first in file order stays.
        for (size_t i = list.size(); i-- > 0;) {
            by_number_[static_cast<size_t>(int64_t{list[i].Reference_Number} - lowest_)] = static_cast<int>(i) + 1;
        }
        return;
    }
    sorted_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) sorted_.emplace_back(list[i].Reference_Number, static_cast<int>(i));
    std::sort(sorted_.begin(), sorted_.end());  // equal numbers stay in file order: positions break the tie
}

const TExtUserPrmData* GSD_Definition_Index::find_sorted(int32_t Ref_Num) const {
    // The first of equal numbers is the first in file order.
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), Ref_Num,
                               [](const std::pair<int32_t, int>& entry, int32_t n) { return entry.first < n; });
    if (it == sorted_.end() || it->first != Ref_Num) return nullptr;
    return &list_[it->second];
}

// ---- Defaults --------------------------------------------------------------

void TGSD_File::Get_Default_User_Prm_From_ExtUserPrmData(const GSD_Definition_Index& definitions) {
    for (const TExt_User_Prm_Data_Ref& ref : List_TExt_User_Prm_Data_Ref) {
        const TExtUserPrmData* d = definitions.find(ref.Ref_Prm_Data);
        if (!d || !fits(ref.Byte_Start, d->Data_Type_Value)) continue;
        or_default(Arr_Ext_Prm_Data_Const, ref.Byte_Start, *d);
        Len_Ext_Prm_Data_Const = std::max(Len_Ext_Prm_Data_Const, ref.Byte_Start + GSD_Type_Width(d->Data_Type_Value));
    }
}

void TGSD_File::Apply_Module_Prm_Defaults(const GSD_Definition_Index& definitions) {
    for (TModule& module : Modules_List) {
        for (const TExt_User_Prm_Data_Ref& ref : module.List_TExt_User_Prm_Data_Ref) {
            if (const TExtUserPrmData* d = definitions.find(ref.Ref_Prm_Data)) {
                replace_value(module.Ext_User_Prm_Data_Const, ref.Byte_Start, *d, d->Default_Value);
            }
        }
    }
}

void TGSD_File::Copy_Module_Prm_To_Modify() {
    for (TModule& module : Modules_List) {
        const int length = std::clamp(module.Ext_Module_Prm_Data_Len, 0, GSD_Prm_Bytes);
        std::copy_n(module.Ext_User_Prm_Data_Const.begin(), length, module.Ext_User_Prm_Data_Modify.begin());
    }
}

void TGSD_File::Apply_Global_Prm_Defaults(const GSD_Definition_Index& definitions) {
    std::erase_if(List_TExt_User_Prm_Data_Ref,
                  [&](const TExt_User_Prm_Data_Ref& ref) { return definitions.find(ref.Ref_Prm_Data) == nullptr; });
    for (const TExt_User_Prm_Data_Ref& ref : List_TExt_User_Prm_Data_Ref) {
        const TExtUserPrmData* d = definitions.find(ref.Ref_Prm_Data);
        replace_value(Arr_Ext_Prm_Data_Const, ref.Byte_Start, *d, d->Default_Value);
    }
}

void TGSD_File::Copy_Prm_To_Modify() {
    const int length = std::clamp(Len_Ext_Prm_Data_Const, 0, GSD_Prm_Bytes);
    std::copy_n(Arr_Ext_Prm_Data_Const.begin(), length, Arr_Ext_Prm_Data_Modify.begin());
}

// ---- Values ----------------------------------------------------------------

int64_t TGSD_File::Get_Value_Prm_Modify(const TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                                        const TExtUserPrmData& EUPD) const {
    return read_value(Module.Ext_User_Prm_Data_Modify, EUPDR.Byte_Start, EUPD);
}

bool TGSD_File::Set_Value_Prm_Modify(int64_t New_Val, TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                                     const TExtUserPrmData& EUPD) {
    replace_value(Module.Ext_User_Prm_Data_Modify, EUPDR.Byte_Start, EUPD, New_Val);
    return true;
}

int64_t TGSD_File::Get_Value_User_Prm_Modify(const TExt_User_Prm_Data_Ref& EUPDR, const TExtUserPrmData& EUPD) const {
    return read_value(Arr_Ext_Prm_Data_Modify, EUPDR.Byte_Start, EUPD);
}

bool TGSD_File::Set_Value_User_Prm_Modify(int64_t New_Val, const TExt_User_Prm_Data_Ref& EUPDR,
                                          const TExtUserPrmData& EUPD) {
    replace_value(Arr_Ext_Prm_Data_Modify, EUPDR.Byte_Start, EUPD, New_Val);
    return true;
}

// ---- Lookups ---------------------------------------------------------------

int TGSD_File::Get_Index_from_RefNum(int32_t RefNum) const {
    for (size_t i = 0; i < Modules_List.size(); ++i) {
        if (Modules_List[i].Module_Reference == RefNum) return static_cast<int>(i);
    }
    return -1;
}

const TExtUserPrmData* TGSD_File::Get_ExtUserPrmData(int32_t Ref_Num) const {
    for (const TExtUserPrmData& d : ExtUserPrmData_List) {
        if (d.Reference_Number == Ref_Num) return &d;
    }
    return nullptr;
}

std::string TGSD_File::Get_PrmText(int32_t Ref_Num, int64_t Value) const {
    std::string text;  // the last match in file order wins
    for (const TPrmText& block : PrmList_List) {
        if (block.Reference_Number != Ref_Num) continue;
        for (const TPrmText_Value& v : block.ListPrmTextValue) {
            if (v.Prm_Data_Value == Value) text = v.Prm_Data_Text;
        }
    }
    return text;
}

// ---- Modules ---------------------------------------------------------------

// A module of the file is configured by its reference alone and its bytes are
// looked up again from the file, so the copy keeps all its configuration bytes;
// only modules typed by hand are limited to what the slave record stores.
std::optional<TModule> TGSD_File::Copy_Module(int index) const {
    if (index < 0 || index >= static_cast<int>(Modules_List.size())) return std::nullopt;
    return Modules_List[index];
}

void TGSD_File::Move_Module(int Position, int NewPosition) {
    const int count = static_cast<int>(Selected_Modules.size());
    if (Position < 0 || Position >= count || NewPosition < 0 || NewPosition >= count) return;
    auto begin = Selected_Modules.begin();
    if (NewPosition < Position) {
        std::rotate(begin + NewPosition, begin + Position, begin + Position + 1);
    } else {
        std::rotate(begin + Position, begin + Position + 1, begin + NewPosition + 1);
    }
}

int TGSD_File::GetNumBytesModulePrmUsed() const {
    int sum = 0;
    for (const TModule& m : Selected_Modules) sum += m.Ext_Module_Prm_Data_Len;
    return sum;
}

int TGSD_File::Get_Bytes_Used(TModule::Direction direction) const {
    int sum = 0;
    for (const TModule& m : Selected_Modules) sum += m.Get_Bytes(direction);
    return sum;
}

// The input and output bytes of the PROFIBUS DP configuration identifiers.
int TModule::Get_Bytes(Direction direction) const {
    const int length = std::clamp(Len_Config, 0, GSD_Config_Bytes);
    // Length bytes may stand past the configuration; they read as 0 there.
    auto byte_at = [&](int i) -> int { return i < GSD_Config_Bytes ? Config[i] : 0; };
    auto units = [](int length_byte) { return ((length_byte & 0x3F) + 1) * ((length_byte & 0x40) ? 2 : 1); };
    int in = 0;
    int out = 0;
    int i = 0;
    while (i < length) {
        const int b = Config[i];
        if (b <= 0x0F) {
            // Special format without data: only manufacturer bytes follow.
            i += 1 + (b & 0x0F);
        } else if ((b & 0x30) == 0) {
            // Special format: length bytes (outputs first), then manufacturer bytes.
            const int kind = b >> 6;
            int next = i + 1;
            if (kind == 2 || kind == 3) out += units(byte_at(next++));
            if (kind == 1 || kind == 3) in += units(byte_at(next++));
            i = next + (b & 0x0F);
        } else {
            const int count = ((b & 0x0F) + 1) * ((b & 0x40) ? 2 : 1);
            if (b & 0x10) in += count;
            if (b & 0x20) out += count;
            ++i;
        }
    }
    return direction == Direction::In ? in : out;
}
