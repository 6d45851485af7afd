#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/tables/table_source_files.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// bank2.bin of model 15: the MQTT client's settings (broker, connect options
// with the will message, TLS material, NTP server) and the publish and
// subscribe rules of every slave, with every address a flash address based on
// Tables_Load_Address. The file holds the broker password and the TLS
// client key: write it owner-only.
namespace tables {

struct TMQTTPacket_WillOption {
    std::string TopicName;
    std::string WillMessage;
    uint8_t Retained = 0;
    uint8_t QoS = 0;
};

struct TMQTTPacket_ConnectData {
    std::string ClientID;
    uint16_t KeepAliveInterval = 0;
    uint8_t CleanSession = 0;
    uint8_t WillFlag = 0;
    TMQTTPacket_WillOption Will;
    std::string Username;
    std::string Password;
};

struct TMQTT_Publish_Data {
    std::string Description;
    std::string Publish_Topic;
    uint8_t Retained = 0;
    uint32_t QoS = 0;
    std::string Input_Template;
    std::string Output_Template;
    uint32_t Source_IP_Address = 0;
    uint32_t Position = 0;  // slave address in the upper 16 bits
    uint16_t Length = 0;
    uint16_t Type_Data = 0;  // 0 string, 1 int, 2 float, 3 base64
    uint32_t Timer = 0;      // milliseconds
    uint32_t Options = 0;    // bit 0 on change, bit 1 on command, bit 2 on timer
};

// One subscribe rule with its topic filter and the filter's QoS.
struct TMQTT_Subscribe_Data {
    std::string Topic_Filter;
    uint32_t Topic_Filter_QoS = 0;
    uint32_t Position = 0;
    uint32_t Length = 0;
    uint32_t Type_SubData = 0;
    std::string Input_Template;
    std::string Output_Template;
    uint32_t IP_Address = 0;
    uint16_t Port = 0;
    uint8_t Proto = 0;
};

// What Init_MQTT_Tables leaves: every number 0 (Mode 0: no pargen.xml read),
// every text empty, no rule.
struct TMQTT {
    uint32_t Mode = 0;
    uint32_t Time_Poll = 0;
    std::string Server_Address;
    uint16_t Server_Port = 0;
    TMQTTPacket_ConnectData Connect_Data;
    std::vector<TMQTT_Subscribe_Data> Subscribe_Data;
    std::vector<TMQTT_Publish_Data> Publish_Data;
    uint32_t TLS_Flag = 0;
    uint32_t TLS_Server_Authentication = 0;
    std::string TLS_Server_Cert;
    uint32_t TLS_Client_Authentication = 0;
    std::string TLS_Client_Cert;
    std::string TLS_Client_Key;
    std::string TLS_Client_Key_Pass;
    std::string NTP_Server_Address;
    uint32_t NTP_Server_Poll = 0;
};

// The client settings of pargen.xml (Mode becomes 2).
void Read_MQTT_ParGen(const platform::XmlNode& pargen_root, TMQTT& mqtt);

// The rows of MQTT_Publish and MQTT_Subscribe of MQTT_Set_Topic.xml. A publish
// row without Topic, Retained, QoS or Mnemonic, a subscribe row without Topic
// or QoS, or a QoS that is no integer stops the compile; so does a row whose
// ID_PROFIBUS names none of the slaves (read as the slave list reads it,
// Rule_Owner_Address), which the slave list keeps aside and never shows. With
// Mode 0 the data type, byte count and position of every rule are 0.
platform::Status Read_MQTT_Set_Topic(const platform::XmlDocument& doc, std::string_view file_name,
                                     const std::vector<PROFI_Dev>& slaves, TMQTT& mqtt);

// The settings as read from pargen.xml (Read_MQTT_ParGen) with the rules of
// MQTT_Set_Topic.xml, whose slaves are those of Net_Profi.xml (Load_Table_Slaves);
// a missing rule file gives no rules, and then Net_Profi.xml is not read.
platform::Result<TMQTT> Load_MQTT_Project(const TMQTT& settings, const std::string& net_profi_path,
                                          const std::string& set_topic_path);

// The image for flash address base; an error when it would take more than capacity bytes.
platform::Result<std::vector<uint8_t>> Write_MQTT_Tables(const TMQTT& mqtt, uint32_t base, size_t capacity);

}  // namespace tables
