#pragma once

#include <array>
#include <string_view>

// The 18 BACnet object types of the server, in the order in which the device
// image places them; instance numbers count per type from 0 in this order of
// the objects. Data type texts are matched upper-cased.
inline constexpr std::array<std::string_view, 18> BACnet_Object_Type_Names = {
    "ANALOG INPUT",       "ANALOG OUT",        "BINARY INPUT",           "BINARY OUT",
    "LARGE ANALOG VALUE", "DATETIME VALUE",    "POSITIVE INTEGER VALUE", "CHARACTERSTRING VALUE",
    "INTEGER VALUE",      "MULTI STATE INPUT", "MULTI STATE OUTPUT",     "MULTI STATE VALUE",
    "ANALOG VALUE",       "BINARY VALUE",      "LIFE SAFETY POINT",      "LIFE SAFETY ZONE",
    "ACCESS DOOR",        "ACCUMULATOR",
};

// The one rule by which a data type text names a type, for the objects
// window's check and the tables image alike: equal once upper-cased (so in
// any letter case), not trimmed.
bool BACnet_Data_Type_Is(std::string_view data_type, std::string_view name);

// The type's index in BACnet_Object_Type_Names for a data type text
// (BACnet_Data_Type_Is); -1 when it names none of them.
int BACnet_Object_Type_Index(std::string_view data_type);
