#pragma once

#include <cstdint>
#include <string>

class Setting_Reader;

// The values of pargen.xml that the IEC 61850 (model 14) and MQTT (model 15)
// table images take over into their records TIEC61850 and TMQTT. The readers
// run inside Read_ParGen; the table writers own the records' layout, lengths
// and flash addresses. Passwords and keys are kept as typed: the converter
// needs them (they never go into an error text).

struct TLS_Certificate_Text {
    std::string Certificate;
    int32_t Certificate_Length = 1;  // UTF-8 bytes + 1
};

struct IEC61850_Settings {
    uint16_t port = 102;
    std::string Password;
    int32_t TLS_Enable = 0;
    std::string key;
    int32_t Key_Length = 1;  // UTF-8 bytes + 1
    std::string Key_Password;
    TLS_Certificate_Text Server_Cert, Root_Cert;
    int32_t Known_Cert_En = 0;
};

struct MQTT_Will_Settings {
    std::string TopicName, WillMessage;
    uint8_t Retained = 0;
    uint8_t QoS = 0;
};

struct MQTT_Connect_Settings {
    std::string ClientID;
    uint16_t KeepAliveInterval = 0;
    uint8_t CleanSession = 0;
    uint8_t WillFlag = 0;
    MQTT_Will_Settings Will;
    std::string Username, Password;
};

struct MQTT_Settings {
    uint32_t Mode = 2;
    uint32_t Time_Poll = 10;
    std::string Server_Address;
    uint16_t Server_Port = 1883;
    MQTT_Connect_Settings Connect_Data;
    int32_t TLS_Flag = 0;
    int32_t TLS_Server_Authentication = 0;
    std::string TLS_Server_Cert;
    int32_t TLS_Client_Authentication = 0;
    std::string TLS_Client_Cert, TLS_Client_Key, TLS_Client_Key_Pass;
    std::string NTP_Server_Address;
    uint32_t NTP_Server_Poll = 1000;
};

IEC61850_Settings Read_IEC61850_Settings(const Setting_Reader& reader);
MQTT_Settings Read_MQTT_Settings(const Setting_Reader& reader);
