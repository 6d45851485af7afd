/*
 * Matches data type texts to the list of server object types by linear search, giving the position
 * that callers use as an index.
 */
#include "access/bacnet/object_types.h"

#include "access/bacnet/grid_xml.h"

bool BACnet_Data_Type_Is(std::string_view data_type, std::string_view name) {
    return Upper_Case(data_type) == Upper_Case(name);
}

int BACnet_Object_Type_Index(std::string_view data_type) {
    for (size_t i = 0; i < BACnet_Object_Type_Names.size(); ++i)
        if (BACnet_Data_Type_Is(data_type, BACnet_Object_Type_Names[i])) return static_cast<int>(i);
    return -1;
}
