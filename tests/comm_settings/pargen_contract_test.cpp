// The pargen.xml contract between the settings dialogs and every reader: the
// element names of each model's file, in writing order, with the values a
// project without the file starts with. The lists are written out here block
// by block as the settings file is described, not taken from the writers'
// tables, so a renamed, moved or re-defaulted element fails here.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comm_settings/pargen2_document.h"
#include "comm_settings/pargen_common.h"
#include "comm_settings/pargen_document.h"
#include "platform/xml_document.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

// Appends the blocks in argument order and keeps duplicates, so the order of the arguments is the
// order expected in the file.
Elements join(std::initializer_list<Elements> blocks) {
    Elements out;
    for (const Elements& b : blocks) out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Four octet elements stem1..stem4 (each followed by suffix).
Elements octets(const std::string& stem, std::initializer_list<const char*> values, const std::string& suffix = "") {
    Elements out;
    // Numbering starts at 1 and follows the order of the values: stem "Eth_IP" with suffix "_Dest"
    // and the values 192, 168, 0, 6 gives Eth_IP1_Dest = 192 up to Eth_IP4_Dest = 6.
    int k = 1;
    for (const char* v : values) out.push_back({stem + std::to_string(k++) + suffix, v});
    return out;
}

// Profi_Baud holds a position in a list of choices, not a rate, so reordering that list would
// change what saved files mean. Model 3 leaves out the last two elements and spells out its own
// pair below.
const Elements Master = {{"Profi_ID", "20"}, {"Profi_Baud", "10"}, {"Profi_Sync", "0"}, {"Profi_Freeze", "0"}};

// Gives 14 elements: address, mask, the gateway flag, gateway and port. The flag stands before the
// gateway octets, unlike in the block for models 15 and 17. Only the port varies between callers,
// for example 502 for Modbus TCP and 44818 for model 4.
Elements Ethernet(const char* port) {
    return join({octets("Eth_IP", {"192", "168", "0", "5"}),
                 octets("Eth_SM", {"255", "255", "255", "0"}),
                 {{"Eth_EN_GAT", "0"}},
                 octets("Eth_GAT", {"192", "168", "0", "1"}),
                 {{"Eth_PORT", port}}});
}

// Uses the same element names as the address and mask of the Ethernet block, so a model's list
// holds one block or the other; both together would give duplicate names.
const Elements Program_Port =
    join({octets("Eth_IP", {"192", "168", "0", "5"}), octets("Eth_SM", {"255", "255", "255", "0"})});

// Its last octet and its port differ from the Ethernet block's own 5 and 502, so a new project
// does not start with two equal ends.
const Elements Companion = join({octets("Eth_IP", {"192", "168", "0", "6"}, "_Dest"), {{"Eth_PORT_Dest", "10001"}}});

// Models 5 and 10 share this block; model 5 has the programming port's address and mask after it.
const Elements DeviceNet = {
    {"DN_ID_Device", "3"}, {"DN_Baud", "2"}, {"DN_Num_Byte_IN", "30"}, {"DN_Num_Byte_OUT", "25"}};

// The station name is the lower-case one of a new project. A file that merely lacks the element is
// read with different capitals, so the two defaults must not be merged.
const Elements PROFINET = join({Ethernet("34964"),
                                {{"Profinet_Name_Of_Station", "devicename1"},
                                 {"PROFINET_ENABLE_DIAGNOSTIC", "0"},
                                 {"PROFINET_ENABLE_EXTENDED_DIAGNOSTIC", "0"}}});

// Shared by models 8 and 13, which differ in that model 8 goes on with the programming port's
// address and mask.
const Elements CANopen = {{"CANopen_ID", "5"},
                          {"CANopen_Baud", "8"},
                          {"CANopen_Set_Operational", "0"},
                          {"CANopen_Net_Operational", "0"},
                          {"CANopen_Delay", "10"},
                          {"CANopen_SDO_Timeout", "10000"}};

struct Model_File {
    int model;
    // Name and value pairs in file order; the vector comparison is sensitive to order, so a moved
    // element fails just as a renamed one does.
    Elements elements;
};

// Model 9 is missing here because the test checks just its opening block, and models 15 and 17
// because another writer produces their file. In model 7 the description limit follows the device
// identifier since the type is 0; with type 1 it would move to the end.
std::vector<Model_File> Settings_Files() {
    return {
        {0, join({Master,
                  {{"Modbus_Baud", "7"},
                   {"Modbus_Parity", "0"},
                   {"Modbus_Answer_Delay", "0"},
                   {"Modbus_Slave_READ_INPUT_REG", "1"}},
                  Program_Port})},
        {1, join({Master,
                  Ethernet("502"),
                  {{"Modbus_TCP_Slave_READ_INPUT_REG", "1"}, {"Modbus_TCP_Slave_SWAPBYTES", "0"}}})},
        {2, join({Master, Ethernet("502"), Companion})},
        {3, join({{{"Profi_ID", "20"}, {"Profi_Baud", "10"}}, Ethernet("502"), Companion})},
        {4, join({Master, Ethernet("44818"), {{"Num_Byte_IN", "500"}, {"Num_Byte_OUT", "500"}}})},
        {5, join({Master, DeviceNet, Program_Port})},
        {6, join({Master, PROFINET})},
        {7, join({Master,
                  {{"BACnet_Type", "0"}},
                  Ethernet("47808"),
                  {{"BACnet_Device_Name", "bacnet_name1"},
                   {"BACnet_Device_Identifier", "12345"},
                   {"BACnet_Desc_Chars_Limit", "0"},
                   {"BACnet_EN_BBMD", "0"},
                   {"BACnet_EN_FDR", "0"},
                   {"BACnet_Ser_Baudrate", "3"},
                   {"BACnet_Ser_Parity", "0"},
                   {"BACnet_Ser_ID", "0"},
                   {"BACnet_Ser_NAME_STA", "devicename1"},
                   {"BACnet_Ser_Max_Master", "1"},
                   {"BACnet_Ser_Max_Info_Frames", "1"},
                   {"BACnet_Ser_DEV_IDE", "1"},
                   {"BACnet_Ser_Network", "1"}}})},
        {8, join({Master, CANopen, Program_Port})},
        {10, join({Master, DeviceNet})},
        {11, join({Master, {{"CAN_Baud", "8"}}, Program_Port})},
        {12, join({Master, {{"CAN_Baud", "8"}}})},
        {13, join({Master, CANopen})},
        {14, join({Master,
                   octets("IEC61850_Server_IP", {"192", "168", "2", "10"}),
                   octets("IEC61850_Server_SM", {"255", "255", "255", "0"}),
                   {{"IEC61850_Server_EN_GAT", "0"}},
                   octets("IEC61850_Server_GAT", {"192", "168", "2", "1"}),
                   {{"IEC61850_Server_EN_DNS", "0"}},
                   octets("IEC61850_Server_DNS", {"8", "8", "8", "8"}),
                   {{"IEC61850_Server_Port", "102"},
                    {"IEC61850_Server_Password", ""},
                    {"IEC61850_Server_Name_Of_Server", "Gateway"},
                    {"TLS_Server_Enable", "0"},
                    {"TLS_Server_Key", ""},
                    {"TLS_Server_Key_Password", ""},
                    {"TLS_Server_Server_Certificate", ""},
                    {"TLS_Server_Root_Certificate", ""},
                    {"TLS_Server_Enable_Known_Cert", "0"},
                    {"NTP_Server_URL", Default_NTP_Server},
                    {"NTP_Poll_Time", "1000"}}})},
        {16, join({Master, PROFINET})},
        {1006, join({Master, PROFINET})},
    };
}

// Groups of the MQTT and LoRaWAN models' file.
const Elements Connection = join({{{"Eth_Conn_Device_Name", ""},
                                   {"Eth_Conn_DHCP_Cable", "0"},
                                   {"Eth_Conn_DHCP_WiFi", "0"},
                                   {"Eth_Conn_Enable_DNS", "0"}},
                                  octets("Eth_Conn_Primary_DNS", {"8", "8", "8", "8"}),
                                  octets("Eth_Conn_Secondary_DNS", {"8", "8", "4", "4"})});
// The first two master elements alone, as in model 3: these models write no sync or freeze flag.
const Elements Master2 = {{"Profi_ID", "20"}, {"Profi_Baud", "10"}};
// Fields without a default are expected as present but empty elements, not left out. That includes
// the keep-alive and send times, which start empty and not as 0.
const Elements Broker = {{"MQTT_Server_URL", ""},      {"MQTT_Server_Port", "1883"}, {"MQTT_Client_ID", ""},
                         {"MQTT_Keep_Alive", ""},      {"MQTT_Clean_Session", "0"},  {"MQTT_WillFlag", "0"},
                         {"MQTT_Will_Topic_Name", ""}, {"MQTT_Will_Message", ""},    {"MQTT_Will_Retained", "0"},
                         {"MQTT_Will_QoS", "0"},       {"MQTT_Username", ""},        {"MQTT_Password", ""},
                         {"MQTT_ASync_Send_Time", ""}};
// Not interchangeable with the Ethernet function above: the stem is longer, each enable flag comes
// after its octets, the address ends in 10, and there is a DNS group but no port.
const Elements Ethernet2 = join({octets("Ethernet_IP", {"192", "168", "0", "10"}),
                                 octets("Ethernet_SM", {"255", "255", "255", "0"}),
                                 octets("Ethernet_GAT", {"192", "168", "0", "1"}),
                                 {{"Ethernet_EN_GAT", "0"}},
                                 octets("Ethernet_DNS", {"8", "8", "8", "8"}),
                                 {{"Ethernet_EN_DNS", "0"}}});
// The element names differ from the TLS_Server_ names of model 14, so a reader cannot share one
// lookup between the two.
const Elements TLS = {{"TLS_Enable", "0"},
                      {"TLS_En_Server_Auth", "0"},
                      {"TLS_Server_Auth_Certificate", ""},
                      {"TLS_En_Client_Auth", "0"},
                      {"TLS_Client_Auth_Certificate", ""},
                      {"TLS_Client_Auth_Key", ""},
                      {"TLS_Client_Auth_Key_Password", ""}};
// Has the same names and defaults as the last two elements of model 14. Of the two models written
// by the second writer, only 15 includes it.
const Elements NTP = {{"NTP_Server_URL", Default_NTP_Server}, {"NTP_Poll_Time", "1000"}};
// Several choices are stored as their full wording and not as a list position, down to the tab
// inside the data rate. Rewording such a choice therefore changes the file's content and fails
// this test.
const Elements LoRaWAN = {{"LoRa_RF_Band", "AS923"},
                          {"LoRa_Network_Type", "Private"},
                          {"LoRa_Adaptive_DataRate", "0"},
                          {"LoRa_DataRate", "6\t- LoRa: SF7/250kHz 11000 [bit/s]"},
                          {"LoRa_Transmission_Type", "Unconfirmed"},
                          {"LoRa_Payload_Size", "0"},
                          {"LoRa_Activation_Method", "Activation by Personalization [ABP]"},
                          {"LoRa_Device_Address", ""},
                          {"LoRa_JoinEUI", ""},
                          {"LoRa_Network_Session_Key", ""},
                          {"LoRa_Application_Session_Key", ""},
                          {"LoRa_Application_Key", ""},
                          {"LoRa_FPort", "Fixed"},
                          {"LoRa_Frequency_SubBand", "1"},
                          {"LoRa_LNCHECK", "5"}};

// Takes the root's child elements in document order. An element without text yields an empty
// string, so it still appears in the list and matches an expected "".
Elements Written(const platform::XmlDocument& doc) {
    Elements out;
    for (const platform::XmlNode& e : doc.root().elements()) out.push_back({e.name(), e.text_or("")});
    return out;
}

TEST(PargenContract, EveryModelsFileHoldsItsElementsInOrderWithTheNewProjectValues) {
    for (const Model_File& f : Settings_Files()) {
        // A new document for each model, so the list read back comes from this one write.
        platform::XmlDocument doc;
        Write_Pargen(Pargen_No_File_Defaults(f.model), f.model, doc);
        EXPECT_EQ(Written(doc), f.elements) << "model " << f.model;
    }
    // These two models go through Write_ParGen2 and its own defaults. Model 17 puts the connection
    // block before the master pair, while model 15 begins with the master pair.
    const Model_File second_dialog[] = {{15, join({Master2, Broker, Ethernet2, TLS, NTP})},
                                        {17, join({Connection, Master2, Ethernet2, LoRaWAN})}};
    for (const Model_File& f : second_dialog) {
        platform::XmlDocument doc;
        Write_ParGen2(ParGen2_No_File_Defaults(f.model), f.model, doc);
        EXPECT_EQ(Written(doc), f.elements) << "model " << f.model;
    }
    // Model 9 starts with the master block; what follows it is the program's own choice.
    platform::XmlDocument doc;
    Write_Pargen(Pargen_No_File_Defaults(9), 9, doc);
    const Elements model_9 = Written(doc);
    // Must stop the test when the list is too short, because the range built on the next line
    // would otherwise run past the end of the vector.
    ASSERT_GE(model_9.size(), Master.size());
    EXPECT_EQ(Elements(model_9.begin(), model_9.begin() + static_cast<long>(Master.size())), Master);
}

}  // namespace
