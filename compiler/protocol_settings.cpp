/*
 * Copies the IEC 61850 and MQTT values of the project into plain records through a Setting_Reader.
 * Each value has its own default, so a missing element does not stop the compile here. The two
 * readers are independent of each other and differ in how they treat TLS values when TLS is off.
 */
#include "compiler/protocol_settings.h"

#include "compiler/setting_reader.h"

namespace {

// Counts bytes, not characters: an empty text gives 1, "abc" gives 4, and a single character of
// two UTF-8 bytes gives 3.
int32_t UTF8_Length_Plus_One(const std::string& text) { return static_cast<int32_t>(text.size()) + 1; }

}  // namespace

IEC61850_Settings Read_IEC61850_Settings(const Setting_Reader& reader) {
    IEC61850_Settings s;
    s.port = static_cast<uint16_t>(reader.number_or("IEC61850_Server_Port", 102));
    s.Password = reader.text_or("IEC61850_Server_Password", "");
    s.TLS_Enable = reader.number_or("TLS_Server_Enable", 0);
    // With TLS off, the key, its password and the certificates stay empty even if the file holds
    // them.
    if (s.TLS_Enable != 0) {
        s.key = reader.text_or("TLS_Server_Key", "");
        s.Key_Password = reader.text_or("TLS_Server_Key_Password", "");
        s.Server_Cert.Certificate = reader.text_or("TLS_Server_Server_Certificate", "");
        s.Root_Cert.Certificate = reader.text_or("TLS_Server_Root_Certificate", "");
        s.Known_Cert_En = reader.number_or("TLS_Server_Enable_Known_Cert", 0);
    }
    // Set outside the branch, so that the lengths match the texts in both cases; with TLS off each
    // is 1.
    s.Key_Length = UTF8_Length_Plus_One(s.key);
    s.Server_Cert.Certificate_Length = UTF8_Length_Plus_One(s.Server_Cert.Certificate);
    s.Root_Cert.Certificate_Length = UTF8_Length_Plus_One(s.Root_Cert.Certificate);
    return s;
}

// Mode is not read and keeps the record's default of 2.
MQTT_Settings Read_MQTT_Settings(const Setting_Reader& reader) {
    MQTT_Settings s;
    s.Time_Poll = static_cast<uint32_t>(reader.number_or("MQTT_ASync_Send_Time", 10));
    s.Server_Address = reader.text_or("MQTT_Server_URL", "");
    s.Server_Port = static_cast<uint16_t>(reader.number_or("MQTT_Server_Port", 1883));
    MQTT_Connect_Settings& c = s.Connect_Data;
    c.ClientID = reader.text_or("MQTT_Client_ID", "");
    c.KeepAliveInterval = static_cast<uint16_t>(reader.number_or("MQTT_Keep_Alive", 0));
    c.CleanSession = static_cast<uint8_t>(reader.number_or("MQTT_Clean_Session", 0));
    c.WillFlag = static_cast<uint8_t>(reader.number_or("MQTT_WillFlag", 0));
    c.Will.TopicName = reader.text_or("MQTT_Will_Topic_Name", "");
    c.Will.WillMessage = reader.text_or("MQTT_Will_Message", "");
    c.Will.Retained = static_cast<uint8_t>(reader.number_or("MQTT_Will_Retained", 0));
    c.Will.QoS = static_cast<uint8_t>(reader.number_or("MQTT_Will_QoS", 0));
    c.Username = reader.text_or("MQTT_Username", "");
    c.Password = reader.text_or("MQTT_Password", "");
    // Unlike the IEC 61850 reader, this one takes over the certificates and keys whatever the TLS
    // switches say, so a user of the record has to look at the switches itself.
    s.TLS_Flag = reader.number_or("TLS_Enable", 0);
    s.TLS_Server_Authentication = reader.number_or("TLS_En_Server_Auth", 0);
    s.TLS_Server_Cert = reader.text_or("TLS_Server_Auth_Certificate", "");
    s.TLS_Client_Authentication = reader.number_or("TLS_En_Client_Auth", 0);
    s.TLS_Client_Cert = reader.text_or("TLS_Client_Auth_Certificate", "");
    s.TLS_Client_Key = reader.text_or("TLS_Client_Auth_Key", "");
    s.TLS_Client_Key_Pass = reader.text_or("TLS_Client_Auth_Key_Password", "");
    s.NTP_Server_Address = reader.text_or("NTP_Server_URL", "");
    s.NTP_Server_Poll = static_cast<uint32_t>(reader.number_or("NTP_Poll_Time", 1000));
    return s;
}
