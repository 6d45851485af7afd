#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// The BACnet client tables of model 9: properties of objects in other BACnet
// devices that the converter reads into PROFIBUS data ("BACnet Read") or writes
// from it ("BACnet Write"), and their file BACnet_Access.xml (root
// BACnet_Master_Access), which only the table window reads back.
namespace bacnet_client {
inline constexpr int Data_Rows = 512;
inline constexpr int Col_Address = 1;  // IP address (BACnet/IP) or MAC address "Slave ID" (MS/TP)
inline constexpr int Col_Object_Type = 2;

namespace read {
inline constexpr int Col_Instance = 3;
inline constexpr int Col_Property = 4;
inline constexpr int Col_NByte = 5;
inline constexpr int Col_Poll_Time = 6;
inline constexpr int Col_Max_Err = 7;
inline constexpr int Col_Position = 8;
inline constexpr int Col_Start_Bit = 9;
inline constexpr int Col_Mnemonic = 10;
inline constexpr int Col_Count = 11;
}  // namespace read

namespace write {
inline constexpr int Col_Data_Type = 3;
inline constexpr int Col_Instance = 4;
inline constexpr int Col_Property = 5;
inline constexpr int Col_Priority = 6;
inline constexpr int Col_NByte = 7;
inline constexpr int Col_Change = 8;
inline constexpr int Col_Timer = 9;
inline constexpr int Col_Poll_Time = 10;
inline constexpr int Col_Max_Err = 11;
inline constexpr int Col_Position = 12;
inline constexpr int Col_Start_Bit = 13;
inline constexpr int Col_Mnemonic = 14;
inline constexpr int Col_Count = 15;
}  // namespace write

// BACnet_Master_Type of pargen.xml.
inline constexpr int Type_IP = 0;
inline constexpr int Type_MSTP = 1;

// A table ends at its first row whose key is empty: the address for BACnet/IP
// and MS/TP, the object type on a network without device addresses.
inline int Key_Column(int bacnet_type) {
    return bacnet_type == Type_IP || bacnet_type == Type_MSTP ? Col_Address : Col_Object_Type;
}

inline constexpr int Read_Table = 0;
inline constexpr int Write_Table = 1;
}  // namespace bacnet_client

// Four dot-separated decimal parts, each 0 to 255.
bool Check_IP_Address(std::string_view Str_IP);
// The object code of a type name (trimmed, any letter case) or of a
// proprietary type number 128 to 1023; -1 when refused in that table.
int Check_Object_Type(std::string_view str, int read_write);
// 100 for Present Value, the byte count of a read-only property, 200 for a
// proprietary property number 512 to 4194303; -1 when refused.
int Check_Property(std::string_view str, int read_write, int Obj_Type);
// 1000 when the property is not Present Value; else the byte size of the data
// type that the object requires (1 for Enumerated and proprietary objects), -1 when wrong.
int Check_Data_Type(std::string_view str, int Obj_Type, int Property_val);
// The name of the data type that Check_Data_Type requires; empty when none.
std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val);
// The largest NByte of a write row with this data type.
int Check_Num_Byte_Max(std::string_view str);

// The hint over a read row's NByte cell: the byte count that its object type
// and property give; empty when they give none.
std::string Read_NByte_Hint(std::string_view object_type, std::string_view property);

// Checks the read table, then the write table; the first failure is the whole
// message of the error box.
platform::Status Check_BACnet_Client_Tables(const platform::GridCells& read, const platform::GridCells& write,
                                            int bacnet_type);

// BACnet_Master_Type of pargen.xml as a number (0 when it is no number);
// nothing when the file cannot be read or has no such element.
std::optional<int> Read_BACnet_Master_Type(const std::string& pargen_file);

// Fills the reset grids from a loaded file; a missing section leaves its grid
// empty, rows beyond the grid's last are left out and their number returned.
int Load_BACnet_Access(const platform::XmlDocument& doc, platform::GridCells& read, platform::GridCells& write);
// The whole file, each table up to its end; the version comment only for model 9.
void Write_BACnet_Access(const platform::GridCells& read, const platform::GridCells& write, int bacnet_type,
                         int model_type, platform::XmlDocument& doc);
