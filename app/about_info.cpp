/*
 * Puts together the About box values of a model: the description comes from the table here, the
 * codes and the version from the model catalogue, both looked up with the same row.
 */
#include "app/about_info.h"

#include "app/model_catalogue.h"

namespace {

// By model 0 to 17; the blanks are as the box has always shown them.
constexpr const char* kDescriptions[] = {
    "PROFIBUS Master / Modbus Slave - Converter",
    "PROFIBUS Master / Modbus TCP Slave - Converter",
    "PROFIBUS Master / Ethernet - Converter",
    "PROFIBUS Slave / Ethernet - Converter",
    "PROFIBUS Master / EtherNet/IP - Converter",
    "DeviceNet Slave / PROFIBUS Master - Converter",
    "PROFINET / PROFIBUS Master - Converter",
    "BACnet / PROFIBUS Master - Converter",
    "CANopen  / PROFIBUS Master - Converter",
    "BACnet Master / PROFIBUS Master - Converter",
    "PROFIBUS Master /  DeviceNet Slave - Converter",
    "PROFIBUS Master /  CAN - Converter",
    "PROFIBUS Master /  CAN - Converter",
    "CANopen  / PROFIBUS Master - Converter",
    "IEC61850 Server  / PROFIBUS Master - Converter",
    "PROFIBUS Master  / MQTT - Converter",
    "PROFINET / PROFIBUS Master - Converter",
    "PROFIBUS Master / LoRaWAN - Converter",
};

}  // namespace

About_Info About_Info_Of(int model_type) {
    // Model 1006 becomes row 6, a listed model such as 14 is its own row, and anything else falls
    // to row 0. The row indexes kDescriptions unchecked, so a model added to the list needs its
    // description here too.
    const int row = model_type == 1006 ? 6 : (Is_Listed_Model(model_type) ? model_type : 0);
    const Model_Info& model = Model_Catalogue(row);
    // Filled by position: the order must stay that of the fields of About_Info.
    return {kDescriptions[row], model.link_sw_code, model.version, model.doc_code};
}
