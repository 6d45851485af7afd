#include "comm_settings/pargen2_checks.h"

#include "app/int_text.h"
#include "app/text_table.h"
#include "comm_settings/lorawan_regions.h"

namespace {

using Failure = std::optional<ParGen2_Check_Failure>;

Failure fail(int text) { return Check_Failure_Text(text); }

// Four address parts 0..255; the message of part k is first_text + k.
Failure check_octets(const Octets& parts, int first_text) {
    for (int k = 0; k < 4; ++k)
        if (!Field_In_Range(parts[size_t(k)], 0, 255)) return fail(first_text + k);
    return std::nullopt;
}

Failure check_not_blank(const std::string& list_text, int text) {
    return Is_Blank_List_Text(list_text) ? fail(text) : std::nullopt;
}

// An MQTT entry that the broker image keeps in a field of its own width: an
// empty entry stands for the field's default, as the compiler reads it; any
// other text must be a number within low..high, so no high bits are dropped.
Failure check_mqtt_entry(const std::string& text, int low, int high, int message) {
    if (text.empty() || Field_In_Range(text, low, high)) return std::nullopt;
    return fail(message);
}

// A LoRaWAN identifier or key that the compile reads pair by pair: a blank or
// any other character that is no hexadecimal digit would reach the converter
// as a zero byte, so only hexadecimal digits pass (an empty box is all zeros).
Failure check_hex_key(const std::string& key, int message) {
    for (char c : key)
        if (Hex_Digit(c) < 0) return fail(message);
    return std::nullopt;
}

// The message of a payload size outside 1..limit names the limit.
Failure payload_failure(int limit) {
    std::string message = Lang_String(1870);
    if (const size_t at = message.find("%d"); at != std::string::npos)
        message.replace(at, 2, std::to_string(limit));
    return ParGen2_Check_Failure{1870, message};
}

}  // namespace

bool Is_Blank_List_Text(const std::string& text) { return Is_Blank_Text(text); }

std::optional<ParGen2_Check_Failure> Check_ParGen2(const ParGen2_Settings& s, int model) {
    const bool mqtt = model == Model_MQTT;
    const bool lorawan = model == Model_LoRaWAN;
    if (!mqtt && !lorawan) return std::nullopt;

    if (lorawan && s.Eth_Conn_Enable_DNS) {
        if (Failure f = check_octets(s.Eth_Conn_Primary_DNS, 1858)) return f;
        if (Failure f = check_octets(s.Eth_Conn_Secondary_DNS, 1862)) return f;
    }
    if (!Field_In_Range(s.Profi_ID, 1, 125)) return fail(1785);
    if (Failure f = check_octets(s.Ethernet_IP, 1786)) return f;
    if (Failure f = check_octets(s.Ethernet_SM, 1790)) return f;
    if (s.Ethernet_EN_GAT)
        if (Failure f = check_octets(s.Ethernet_GAT, 1794)) return f;
    if (mqtt) {
        if (s.Ethernet_EN_DNS)
            if (Failure f = check_octets(s.Ethernet_DNS, 1798)) return f;
        if (!Field_In_Range(s.NTP_Poll_Time, 0, 10000000)) return fail(1804);
        if (Failure f = check_mqtt_entry(s.MQTT_Server_Port, 0, 65535, 1890)) return f;
        if (Failure f = check_mqtt_entry(s.MQTT_Keep_Alive, 0, 65535, 1891)) return f;
        return check_mqtt_entry(s.MQTT_ASync_Send_Time, 0, INT32_MAX, 1892);
    }

    if (Failure f = check_not_blank(s.LoRa_RF_Band, 1866)) return f;
    if (Failure f = check_not_blank(s.LoRa_Network_Type, 1867)) return f;
    if (Failure f = check_not_blank(s.LoRa_DataRate, 1868)) return f;
    if (Failure f = check_not_blank(s.LoRa_Transmission_Type, 1869)) return f;
    const int limit = Find_Max_PayLoad(s.LoRa_RF_Band, s.LoRa_DataRate);
    if (!Field_In_Range(s.LoRa_Payload_Size, 1, limit)) return payload_failure(limit);
    if (Failure f = check_not_blank(s.LoRa_Activation_Method, 1871)) return f;
    if (!Field_In_Range(s.LoRa_LNCHECK, 5, 60)) return fail(1872);
    // The keys that the compile takes: the JoinEUI, and those of the chosen activation method.
    if (Failure f = check_hex_key(s.LoRa_JoinEUI, 1894)) return f;
    if (LoRa_OTAA(s.LoRa_Activation_Method)) return check_hex_key(s.LoRa_Application_Key, 1897);
    if (Failure f = check_hex_key(s.LoRa_Device_Address, 1893)) return f;
    if (Failure f = check_hex_key(s.LoRa_Network_Session_Key, 1895)) return f;
    return check_hex_key(s.LoRa_Application_Session_Key, 1896);
}
