#pragma once

#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"

// The BACnet object map: a semicolon-separated list of the server's objects
// (model 7) for the tools of the BACnet side, one line per row of
// BACnet_SetAccess.xml, read rows first, with the instance number under which
// the converter serves each object.

// One exported line.
struct TBACnet_Obj_108 {
    std::string Name_Var_BACnet;  // the first 16 characters of the Mnemonic
    std::string Instance;         // per-type instance number; empty for a type the server does not know
    std::string Type_Var;         // the Data_Type text as it stands
    std::string Unit_Var;
    std::string Read_Write;  // "Read" or "Write"
};

// Model 7: writes the list of BACnet objects of BACnet_SetAccess.xml as a CSV
// file under FileName, replacing it (the caller has asked before overwriting).
// Any other model: does nothing.
platform::Status Export_BACnet_Objects_Map(const std::string& FileName);

// Reads the project's BACnet_SetAccess.xml (no file: no objects) and writes the CSV file.
platform::Status Create_BACnet_Objects_Map(const std::string& FileName);

// The objects of a loaded BACnet_SetAccess.xml. A missing section or attribute,
// or an Eng_Unit that is no number, is an error and gives no objects.
platform::Result<std::vector<TBACnet_Obj_108>> Load_BACnet_Objects(const platform::XmlDocument& doc);

// The bytes of the CSV file: the header line and one line per object, in
// Windows-1252, every line ended by CR LF.
std::string BACnet_Objects_CSV(const std::vector<TBACnet_Obj_108>& objects);
platform::Status Save_BACnet_Objects_CSV(const std::vector<TBACnet_Obj_108>& objects, const std::string& FileName);

// The file that a name chosen in the save dialog stands for: ".csv" is appended
// unless the name already ends in it, in any letter case.
std::string BACnet_Map_File_Name(const std::string& chosen);
