/*
 * Gives a slave the rule lists its model uses, tells which models have CAN frames and finds a
 * slave by its address.
 */
#include "profibus/slave_model.h"

void Create_Rule_Lists(Device& device, int model_type) {
    // All five are reset first, so lists of another model or earlier rules do not survive. The
    // switch then creates empty lists, which still count as present, unlike the absent ones.
    device.BACnet_Object_Read_List.reset();
    device.BACnet_Object_Write_List.reset();
    device.MQTT_Publish_List.reset();
    device.MQTT_Subscribe_List.reset();
    device.IEC61850_Server_List.reset();
    switch (model_type) {
        case 7:
            device.BACnet_Object_Read_List.emplace();
            device.BACnet_Object_Write_List.emplace();
            break;
        case 14: device.IEC61850_Server_List.emplace(); break;
        case 15:
            device.MQTT_Publish_List.emplace();
            device.MQTT_Subscribe_List.emplace();
            break;
        default: break;
    }
}

bool Model_Has_CAN_Frames(int model_type) { return model_type == 11 || model_type == 12; }

int Find_PROFIBUS_Slave(const std::vector<Device>& devices, int32_t id) {
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].ID == id) return static_cast<int>(i);
    }
    return -1;
}
