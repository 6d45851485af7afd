#include "access/bacnet/object_types.h"

#include "access/bacnet/grid_xml.h"

int BACnet_Object_Type_Index(std::string_view data_type) {
    const std::string upper = Upper_Case(data_type);
    for (size_t i = 0; i < BACnet_Object_Type_Names.size(); ++i)
        if (BACnet_Object_Type_Names[i] == upper) return static_cast<int>(i);
    return -1;
}
