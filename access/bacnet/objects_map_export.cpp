#include "access/bacnet/objects_map_export.h"

#include <cctype>

#include "app/model_type.h"

platform::Status Export_BACnet_Objects_Map(const std::string&) {
    if (Model_Type() != 7) return {};
    return platform::Status::failure("The BACnet object map export is not part of this build yet.");
}

std::string BACnet_Map_File_Name(const std::string& chosen) {
    std::string last_four = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : chosen;
    for (char& c : last_four) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last_four == ".CSV" ? chosen : chosen + ".csv";
}
