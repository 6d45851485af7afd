#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "comm_settings/pargen_common.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// pargen.xml of the MQTT model (15) and the LoRaWAN model (17): the settings
// that the second communication settings dialog edits, how each one is kept
// in the file, and what it falls back to. The compiler reads the same elements.

using Octets = std::array<std::string, 4>;

// Every value as the dialog's control holds it: boxes as their text, check
// boxes as a flag, index lists as the selected position (-1: nothing
// selected), item lists as the selected item's text ("" : nothing selected).
struct ParGen2_Settings {
    // Ethernet connection (17)
    std::string Eth_Conn_Device_Name;
    bool Eth_Conn_DHCP_Cable = false;
    bool Eth_Conn_DHCP_WiFi = false;
    bool Eth_Conn_Enable_DNS = false;
    Octets Eth_Conn_Primary_DNS;
    Octets Eth_Conn_Secondary_DNS;
    // PROFIBUS master (15, 17)
    std::string Profi_ID;
    int Profi_Baud = -1;
    // MQTT broker (15)
    std::string MQTT_Server_URL;
    std::string MQTT_Server_Port;
    std::string MQTT_Client_ID;
    std::string MQTT_Keep_Alive;
    bool MQTT_Clean_Session = false;
    bool MQTT_WillFlag = false;
    std::string MQTT_Will_Topic_Name;
    std::string MQTT_Will_Message;
    bool MQTT_Will_Retained = false;
    int MQTT_Will_QoS = -1;
    std::string MQTT_Username;
    std::string MQTT_Password;
    std::string MQTT_ASync_Send_Time;
    // Ethernet (15, 17)
    Octets Ethernet_IP;
    Octets Ethernet_SM;
    Octets Ethernet_GAT;
    bool Ethernet_EN_GAT = false;
    Octets Ethernet_DNS;
    bool Ethernet_EN_DNS = false;
    // TLS (15)
    bool TLS_Enable = false;
    bool TLS_En_Server_Auth = false;
    std::string TLS_Server_Auth_Certificate;
    bool TLS_En_Client_Auth = false;
    std::string TLS_Client_Auth_Certificate;
    std::string TLS_Client_Auth_Key;
    std::string TLS_Client_Auth_Key_Password;
    // NTP (15)
    std::string NTP_Server_URL;
    std::string NTP_Poll_Time;
    // LoRaWAN (17)
    std::string LoRa_RF_Band;
    std::string LoRa_Network_Type;
    bool LoRa_Adaptive_DataRate = false;
    std::string LoRa_DataRate;
    std::string LoRa_Transmission_Type;
    std::string LoRa_Payload_Size;
    std::string LoRa_Activation_Method;
    std::string LoRa_Device_Address;
    std::string LoRa_JoinEUI;
    std::string LoRa_Network_Session_Key;
    std::string LoRa_Application_Session_Key;
    std::string LoRa_Application_Key;
    std::string LoRa_FPort;
    std::string LoRa_Frequency_SubBand;
    std::string LoRa_LNCHECK;

    bool operator==(const ParGen2_Settings&) const = default;
};

// Where a value lives in ParGen2_Settings.
struct Octet_Member {
    Octets ParGen2_Settings::*octets;
    int part;  // 0..3
};
using Settings_Member =
    std::variant<std::string ParGen2_Settings::*, bool ParGen2_Settings::*, int ParGen2_Settings::*, Octet_Member>;

inline constexpr int Model_MQTT = 15;
inline constexpr int Model_LoRaWAN = 17;

// One element of pargen.xml.
struct ParGen2_Element {
    const char* name;
    const char* control;  // the dialog's control, by object name
    bool model_15;
    bool model_17;
    Value_Form form;
    Settings_Member member;
    const char* default_value;                // the value shown when the element is missing or unreadable
    std::span<const std::string_view> items;  // the list of Index and Item forms
    bool is_read = true;                      // false: written, never read (the box is cleared at every load)
};

// The value an element stands for: the text of Text, Item and Data_Rate
// elements, the flag of Flag and Int_Flag ones, the position of Index ones.
std::string& Text_Value(ParGen2_Settings& settings, const ParGen2_Element& element);
const std::string& Text_Value(const ParGen2_Settings& settings, const ParGen2_Element& element);
bool& Flag_Value(ParGen2_Settings& settings, const ParGen2_Element& element);
bool Flag_Value(const ParGen2_Settings& settings, const ParGen2_Element& element);
int& Index_Value(ParGen2_Settings& settings, const ParGen2_Element& element);
int Index_Value(const ParGen2_Settings& settings, const ParGen2_Element& element);

// The elements of a model in writing order (empty for every other model).
std::span<const ParGen2_Element> ParGen2_Elements(int model);
// The elements of both models, each once (the dialog binds its controls by it).
std::span<const ParGen2_Element> ParGen2_All_Elements();

// The will QoS values, by stored index.
std::span<const std::string_view> MQTT_Will_QoS_Items();

// What the dialog shows for an element that is missing or unreadable: every
// element at its default, the data rate the first of the band's list.
ParGen2_Settings ParGen2_Element_Defaults(int model);
// What the dialog shows for a project without pargen.xml: as above, but the
// LoRaWAN model starts on data rate 6 of its first band.
ParGen2_Settings ParGen2_No_File_Defaults(int model);

// Reads the model's elements from a document's root, each on its own.
ParGen2_Settings Read_ParGen2(const platform::XmlNode& root, int model);
// Rebuilds the document: root, version comment, the model's elements in order.
void Write_ParGen2(const ParGen2_Settings& settings, int model, platform::XmlDocument& doc);

// Loads a file: the no-file defaults when it does not exist, the parser's
// error when it is not well-formed.
platform::Result<ParGen2_Settings> Load_ParGen2_File(const std::string& path, int model);
// Saves a file, replacing it atomically; owner-only, since it holds passwords and keys.
platform::Status Save_ParGen2_File(const std::string& path, const ParGen2_Settings& settings, int model);

// The data-rate list position to select for a stored item of a band: the item
// of that text ignoring letter case, else the first item; -1 when the band has no list.
int Find_Data_Rate_Position(std::string_view band, std::string_view stored_item);
// The position of an item in a list ignoring letter case; -1 when absent.
int Find_Item_Position(std::span<const std::string_view> items, std::string_view text);
