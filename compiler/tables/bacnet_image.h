#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/tables/table_source_files.h"
#include "platform/result.h"

// The BACnet tables image of model 7 (bank2.bin, loaded at 0x4F700): the
// broadcast distribution table, then the server objects of all slaves grouped
// by object type, then their names.

inline constexpr uint32_t BACnet_Tables_Load_Address = 0x4F700;
inline constexpr uint32_t BACnet_Objects_Address = 0x4F800;  // load address + 256
inline constexpr int BACnet_BDT_Entries = 10;
inline constexpr int BACnet_Name_Area_Bytes = 0x8800;
inline constexpr int BACnet_Tables_Image_Bytes = 67840;
inline constexpr int BACnet_Object_Type_Count = 18;

// One row of BACnet_SetAccess.xml (a child element of a section), its attributes as the file holds
// them (nullopt when absent).
struct BACnet_Object_Row {
    std::optional<std::string> Data_Type;
    std::optional<std::string> Eng_Unit;
    std::optional<std::string> ID_PROFIBUS;
    std::optional<std::string> Position;
    std::optional<std::string> Bit;
    std::optional<std::string> Length;
    std::optional<std::string> Swap;
    std::optional<std::string> Mnemonic;
};

// One row element of BACnet_BDT.xml.
struct BACnet_BDT_Row {
    std::optional<std::string> Enable;
    std::optional<std::string> IP_Address;
    std::optional<std::string> SubNet_Mask;
    std::optional<std::string> Port;
};

struct BACnet_Image_Input {
    // The slaves the objects belong to, in Net_Profi.xml order.
    std::vector<PROFI_Dev> slaves;
    // Every child element of the two sections, in document order: an object's
    // row number counts them all, whether it is placed or not.
    std::vector<BACnet_Object_Row> read_rows;
    std::vector<BACnet_Object_Row> write_rows;
    std::vector<BACnet_BDT_Row> bdt_rows;  // empty unless the converter is a BBMD
    // pargen.xml's BACnet_Desc_Chars_Limit "1": names of up to 32 characters
    // and room for 1023 objects, else 16 characters and 2047 objects.
    bool long_object_names = false;
    std::string objects_file = "BACnet_SetAccess.xml";  // for errors only
    std::string bdt_file = "BACnet_BDT.xml";
};

struct BACnet_Tables_Image {
    std::vector<uint8_t> bytes;  // always BACnet_Tables_Image_Bytes long
    // Objects per type, in the type order of BACnet_Object_Type_Names: the
    // record's Object_Counts_0_8 (bytes 132 to 167) takes items 0 to 8,
    // Object_Counts_9_17 (bytes 288 to 323) items 9 to 17.
    std::array<uint32_t, BACnet_Object_Type_Count> object_counts{};
};

// Reads the slaves of Net_Profi.xml (Load_Table_Slaves), BACnet_SetAccess.xml
// and, when bbmd_enabled (bit 0 of the record's flags at byte 604),
// BACnet_BDT.xml. A missing file gives no slaves or rows; a file that cannot
// be read, a missing section, or more than ten BDT rows is an error naming the
// file.
platform::Result<BACnet_Image_Input> Load_BACnet_Image_Input(const std::string& net_profi_file,
                                                             const std::string& set_access_file,
                                                             const std::string& bdt_file, bool bbmd_enabled,
                                                             bool long_object_names);

// Builds the image. More objects than the image has room for, a placed row
// without its Bit or Length (as the network window refuses it), a placed row
// whose ID_PROFIBUS names no slave (the slave list keeps such a row aside,
// Rule_Owner_Address), or a value that is read and is no number or does not
// fit its field, is an error naming the file, section, row (its position in
// its section) and attribute. A row's Position, Start Bit and Length (its
// bytes inside its slave's, BACnet_Object_Fit), and the IP
// address, subnet mask and Port of a broadcast row, are held to what the
// windows' checks accept.
platform::Result<BACnet_Tables_Image> Build_BACnet_Tables_Image(const BACnet_Image_Input& input);
