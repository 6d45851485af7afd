#include "access/rule_file_view.h"

#include "app/int_text.h"
#include "profibus/rule_files.h"

using platform::XmlNode;

namespace {

void add_slaves_of_rows(const XmlNode& section, int model_type, std::vector<Device>& devices) {
    if (!section) return;
    for (const XmlNode& row : section.elements()) {
        const int32_t id = Str_To_Int_Def(row.attribute_or("ID_PROFIBUS", ""), -1);
        if (id < 0 || Find_PROFIBUS_Slave(devices, id) >= 0) continue;
        Device d;
        d.ID = id;
        Create_Rule_Lists(d, model_type);
        devices.push_back(std::move(d));
    }
}

}  // namespace

platform::Result<std::vector<Device>> Slaves_Of_Rule_File(const platform::XmlDocument& doc, int model_type,
                                                          std::string_view file_name) {
    std::vector<Device> devices;
    const XmlNode root = doc.root();
    if (model_type == 15) {
        add_slaves_of_rows(root.child("MQTT_Publish"), model_type, devices);
        add_slaves_of_rows(root.child("MQTT_Subscribe"), model_type, devices);
    } else if (model_type == 7) {
        add_slaves_of_rows(root.child("BACnet_in_Read"), model_type, devices);
        add_slaves_of_rows(root.child("BACnet_in_Write"), model_type, devices);
    } else {
        add_slaves_of_rows(root, model_type, devices);
    }
    if (platform::Status s = Read_Rule_File(doc, model_type, file_name, devices); !s) return s.error();
    return devices;
}
