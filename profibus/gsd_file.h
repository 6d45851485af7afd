#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "profibus/gsd_lines.h"
#include "profibus/module_reference.h"

// The in-memory model of one GSD file (the device description of a PROFIBUS DP
// slave): header values, baud rates, limits, the slave's user parameter bytes,
// the modules, the parameter definitions and their value texts. Decode_File
// fills it; the slave dialog and the image compiler then work on it through the
// parameter and module operations below.
//
// Every text is UTF-8. Files without a byte-order mark are Windows-1252.

// Sizes of the fixed arrays. Offsets, lengths and counts read from a file are
// checked against them before anything is written.
inline constexpr int GSD_Prm_Bytes = 245;     // user parameter bytes of the slave or of one module
inline constexpr int GSD_Config_Bytes = 256;  // configuration identifier bytes of one module
inline constexpr int GSD_Line_Bytes = 256;    // numbers kept from one byte list
// The most user parameter data PROFIBUS DP carries; the limit of a file that
// names none in Max_User_Prm_Data_Len.
inline constexpr int GSD_DP_User_Prm_Bytes = 237;
// Bounds of what is read at all, far above every real file (the largest vendor
// files are a few hundred kilobytes, their longest value lists a few dozen
// entries); a crafted file beyond them is refused, not read for minutes.
inline constexpr size_t GSD_Max_File_Bytes = 16 * 1024 * 1024;
inline constexpr int GSD_Max_Allowed_Values = 255;  // what a Byte count of them holds

// The bytes of a GSD file: a regular file of at most GSD_Max_File_Bytes;
// anything else is an error naming the file.
platform::Result<std::string> Read_GSD_File(const std::string& path);

using Prm_Bytes = std::array<uint8_t, GSD_Prm_Bytes>;

// One parameter placed in parameter bytes: slave-level from the slave's first
// user parameter byte, module-level from the module's first parameter byte.
struct TExt_User_Prm_Data_Ref {
    int32_t Byte_Start = 0;
    int32_t Ref_Prm_Data = 0;  // Reference_Number of the describing TExtUserPrmData
    int Line = 0;              // line of the file that placed it, for error messages
};

enum GSD_Data_Type : int32_t {
    Type_None = 0,
    Type_Bit = 1,
    Type_BitArea = 2,
    Type_Signed8 = 3,
    Type_Unsigned8 = 4,
    Type_Signed16 = 5,
    Type_Unsigned16 = 6,
    Type_Signed32 = 7,
    Type_Unsigned32 = 8,
};

// One parameter definition (an ExtUserPrmData block).
struct TExtUserPrmData {
    int32_t Reference_Number = 0;
    std::string Ext_User_Prm_Data_Name;
    int32_t Data_Type_Value = Type_None;
    int64_t Default_Value = 0;
    int64_t Min_Value = 0;  // both -1 when the definition gives a list of allowed values
    int64_t Max_Value = 0;
    std::vector<int64_t> Allowed_Values;  // in file order
    int32_t Prm_Text_Ref = 0;             // PrmText block naming the values; 0 = none
    // A definition without these lines is changeable and visible, as the GSD
    // format means it; only an explicit 0 clears them.
    bool Changeable = true;
    bool Visible = true;
    uint8_t StartBit = 0;
    uint8_t StopBit = 0;

    int Len_Allowed_Values() const { return static_cast<int>(Allowed_Values.size()); }
};

// One Text line of a PrmText block.
struct TPrmText_Value {
    int32_t Prm_Data_Value = 0;
    std::string Prm_Data_Text;
};

// One PrmText block.
struct TPrmText {
    int32_t Reference_Number = 0;
    std::vector<TPrmText_Value> ListPrmTextValue;
};

// One module of the file, or a module configured for the slave.
struct TModule {
    std::string Mod_Name;
    int32_t Module_Reference = -1;  // 1, 2, 3 ... in file order; Manual_Module_Reference when typed by hand
    int32_t Len_Config = 0;         // 0 .. GSD_Config_Bytes
    std::array<uint8_t, GSD_Config_Bytes> Config{};
    int32_t Ext_Module_Prm_Data_Len = 0;  // 0 .. GSD_Prm_Bytes
    Prm_Bytes Ext_User_Prm_Data_Const{};
    Prm_Bytes Ext_User_Prm_Data_Modify{};
    std::vector<TExt_User_Prm_Data_Ref> List_TExt_User_Prm_Data_Ref;

    // Input and output bytes that the configuration identifiers announce.
    enum class Direction { In, Out };
    int Get_Bytes(Direction direction) const;
    int Byte_In() const { return Get_Bytes(Direction::In); }
    int Byte_Out() const { return Get_Bytes(Direction::Out); }
};

class GSD_Definition_Index;

class TGSD_File {
public:
    TGSD_File() = default;

    std::string File_GSD;                                    // the file's text as read (after decoding to UTF-8)
    std::array<uint8_t, GSD_Line_Bytes> app_Decode_Bytes{};  // the byte list of the current line

    std::vector<TModule> Modules_List;      // every closed Module block, in file order
    std::vector<TModule> Selected_Modules;  // the slave's configured modules in slot order (never filled here)
    std::vector<TPrmText> PrmList_List;
    std::vector<TExtUserPrmData> ExtUserPrmData_List;

    std::string NameFile_GSD;  // full path; set by the caller before Decode_File

    uint8_t GSD_Revision = 0;
    std::string Vendor_Name, Model_Name, Revision;  // as written, quotation marks included
    uint16_t Ident_Number = 0;
    uint8_t Protocol_Ident = 0;
    uint8_t Station_Type = 0;
    std::string Hardware_Release, Software_Release;
    uint16_t Min_Slave_Intervall = 0;
    uint8_t Max_Module = 1;
    int32_t Max_Input_Len = -1;  // -1: not given
    int32_t Max_Output_Len = -1;
    uint8_t Max_User_Prm_Data_Len = 0;  // 0: not given
    // Max_User_Prm_Data_Len, or the DP limit when the file gives none.
    int User_Prm_Data_Limit() const {
        return Max_User_Prm_Data_Len != 0 ? Max_User_Prm_Data_Len : GSD_DP_User_Prm_Bytes;
    }
    uint8_t Revision_Number = 0;
    int32_t Max_Data_Len = -1;
    uint8_t FMS_supp = 0;

    bool supp__9600 = false, supp_19200 = false, supp_31K25 = false, supp_45K45 = false, supp_93K75 = false,
         supp_187K5 = false, supp__500K = false, supp___1M5 = false, supp____3M = false, supp____6M = false,
         supp___12M = false;
    uint16_t MaxTsdr__9600 = 0, MaxTsdr_19200 = 0, MaxTsdr_31K25 = 0, MaxTsdr_45K45 = 0, MaxTsdr_93K75 = 0,
             MaxTsdr_187K5 = 0, MaxTsdr__500K = 0, MaxTsdr___1M5 = 0, MaxTsdr____3M = 0, MaxTsdr____6M = 0,
             MaxTsdr___12M = 0;
    bool Freeze_Mode_supp = false, Sync_Mode_supp = false, Auto_Baud_supp = false, Set_Slave_Add_supp = false,
         Fail_Safe = false;

    int32_t Start_Ext_Prm_Data_Const = 0;
    int32_t Len_Ext_Prm_Data_Const = 0;  // slave-level user parameter bytes in use, 0 .. GSD_Prm_Bytes
    Prm_Bytes Arr_Ext_Prm_Data_Const{};
    Prm_Bytes Arr_Ext_Prm_Data_Modify{};
    std::vector<TExt_User_Prm_Data_Ref> List_TExt_User_Prm_Data_Ref;

    // Filled and read by the slave dialog; the parser leaves them alone.
    bool Use_Usr_PRM_Manually = false;
    int32_t Len_Usr_PRM_Manually = 0;  // 0..237
    Prm_Bytes Data_Usr_PRM_Manually{};

    // Reads the file named by NameFile_GSD. A file that does not exist, cannot
    // be read, or places parameter bytes outside the fixed arrays gives an
    // error naming the file (and the line); the model then stays as created.
    platform::Status Decode_File();
    // The same on the file's bytes, already read.
    platform::Status Decode_File_Contents(std::string_view file_bytes);

    // Fills app_Decode_Bytes from the start with the numbers 0..255 of a comma
    // list (anything else is dropped); the count of bytes kept.
    int Decode_Bytes(std::string_view list);

    // Parameter values inside the edited parameter bytes; big-endian inside them.
    int64_t Get_Value_Prm_Modify(const TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                                 const TExtUserPrmData& EUPD) const;
    bool Set_Value_Prm_Modify(int64_t New_Val, TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                              const TExtUserPrmData& EUPD);
    int64_t Get_Value_User_Prm_Modify(const TExt_User_Prm_Data_Ref& EUPDR, const TExtUserPrmData& EUPD) const;
    bool Set_Value_User_Prm_Modify(int64_t New_Val, const TExt_User_Prm_Data_Ref& EUPDR, const TExtUserPrmData& EUPD);

    // Lookups: -1, nullptr or empty text when nothing matches.
    int Get_Index_from_RefNum(int32_t RefNum) const;
    const TExtUserPrmData* Get_ExtUserPrmData(int32_t Ref_Num) const;
    std::string Get_PrmText(int32_t Ref_Num, int64_t Value) const;

    // A copy of Modules_List[index] for the slave's configuration; nothing for an index out of range.
    std::optional<TModule> Copy_Module(int index) const;
    // Moves the entry of Selected_Modules at Position to NewPosition; invalid positions change nothing.
    void Move_Module(int Position, int NewPosition);

    int GetNumBytesModulePrmUsed() const;
    int Get_Bytes_Used(TModule::Direction direction) const;
    int Byte_In_Used() const { return Get_Bytes_Used(TModule::Direction::In); }
    int Byte_Out_Used() const { return Get_Bytes_Used(TModule::Direction::Out); }

    // The default passes that Decode_File runs after reading the lines, with
    // the index of ExtUserPrmData_List that they share.
    void Get_Default_User_Prm_From_ExtUserPrmData(const GSD_Definition_Index& definitions);
    void Apply_Module_Prm_Defaults(const GSD_Definition_Index& definitions);
    void Copy_Module_Prm_To_Modify();
    void Apply_Global_Prm_Defaults(const GSD_Definition_Index& definitions);
    void Copy_Prm_To_Modify();

private:
    platform::Status Decode_Text(std::string file_bytes);
    // The four passes over the file's lines.
    platform::Status Decode_General_Keywords(const GSD_Text_Lines& lines);
    platform::Status Decode_Modules(const GSD_Text_Lines& lines);
    void Decode_PrmText(const GSD_Text_Lines& lines);
    platform::Status Decode_ExtUserPrmData(const GSD_Text_Lines& lines);
    platform::Status Check_References(const GSD_Definition_Index& definitions) const;
    platform::Error Line_Error(int line, const std::string& what) const;
    platform::Status Store_Const_Bytes(std::string_view line, int line_number, Prm_Bytes& target, int32_t* start_out,
                                       int32_t* length_inout);

    // Module lines the header pass saw: room for the modules is made at once,
    // not by growing a list of large entries step by step.
    size_t Module_Lines_Seen = 0;
};

// Finds definitions by reference number, the first in file order as
// Get_ExtUserPrmData does, without walking the list each time. Built over a
// list that stays unchanged while the index is used.
class GSD_Definition_Index {
public:
    explicit GSD_Definition_Index(const std::vector<TExtUserPrmData>& list);
    const TExtUserPrmData* find(int32_t Ref_Num) const {
        if (by_number_.empty()) return find_sorted(Ref_Num);
        const int64_t slot = int64_t{Ref_Num} - lowest_;
        if (slot < 0 || slot >= static_cast<int64_t>(by_number_.size())) return nullptr;
        const int position = by_number_[static_cast<size_t>(slot)];
        return position == 0 ? nullptr : &list_[position - 1];
    }

private:
    const TExtUserPrmData* find_sorted(int32_t Ref_Num) const;

    const std::vector<TExtUserPrmData>& list_;
    // Reference numbers lie close together in real files: then a table by
    // number finds each at once; otherwise the numbers are searched sorted.
    int32_t lowest_ = 0;
    std::vector<int> by_number_;                   // position in the list + 1, 0 for none
    std::vector<std::pair<int32_t, int>> sorted_;  // reference number, position in the list
};

// True when the parameter's bits or bytes give the value back unchanged once
// it is written. A file's range or list may reach past what its type holds;
// whoever accepts a value for writing holds it to this too, so that no value
// is stored as another number.
bool GSD_Value_Fits(const TExtUserPrmData& definition, int64_t value);

// The width in bytes that a parameter of this type occupies (1 for a type outside 1 to 8).
inline int GSD_Type_Width(int32_t data_type) {
    switch (data_type) {
        case Type_Signed16:
        case Type_Unsigned16: return 2;
        case Type_Signed32:
        case Type_Unsigned32: return 4;
        default: return 1;
    }
}
