#include "comm_settings/settings_text_checks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "comm_settings/lorawan_regions.h"
#include "comm_settings/pargen_names.h"
#include "platform/typed_text.h"

namespace {

// The IEC 61850 server's NTP block holds 1024 bytes, the last one kept for the
// zero that ends the name.
constexpr int NTP_Server_Name_Limit = 1023;

constexpr std::array<std::pair<std::string_view, int>, 13> kLimits = {{
    {"E_PROFINET_Name_Station", 31},
    {"E_BACnet_Name_Station", 15},  // the converter keeps 15 characters of the BACnet/IP device name too
    {"E_BACnet_Slave_Ser_Name_Station", 15},
    {"Edit1", 15},
    {"E_BACnet_Ser_Name_Station", 15},
    {"E_IEC61850_Name_Of_Server", 15},
    {"E_NTP_Server", NTP_Server_Name_Limit},
    {"E_EthConn_Device_Name", 31},
    {"E_LoRa_JoinEUI", LoRa_JoinEUI_Digits},
    {"E_LoRa_Device_Address", LoRa_Device_Address_Digits},
    {"E_LoRa_Network_Session_Key", LoRa_Key_Digits},
    {"E_LoRa_Application_Session_Key", LoRa_Key_Digits},
    {"E_LoRa_Application_Key", LoRa_Key_Digits},
}};

// The elements whose texts the converter keeps one byte per character: of the
// first settings dialog the names of the device, its station and server, the
// IEC 61850 server's password and its NTP server (which the MQTT model, in the
// second dialog, keeps as UTF-8); of the second the device name of model 17.
constexpr std::array<std::string_view, 6> kLow_Byte_Pargen_Elements = {
    pargen::BACnet_Device_Name,       pargen::BACnet_Ser_NAME_STA,
    pargen::Profinet_Name_Of_Station, pargen::IEC61850_Server_Name_Of_Server,
    pargen::IEC61850_Server_Password, pargen::NTP_Server_URL,
};
constexpr std::array<std::string_view, 1> kLow_Byte_ParGen2_Elements = {pargen::Eth_Conn_Device_Name};

template <size_t N>
bool is_one_of(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// `low_bytes`: the converter keeps the text one byte per character.
std::optional<Settings_Check_Failure> check_text(bool low_bytes, std::string_view control, const std::string& text,
                                                 const Field_Caption& caption) {
    std::string field = caption ? caption(control) : std::string();
    if (field.empty()) field = control;
    const auto limit = size_t(Settings_Text_Limit(control));
    const std::string quoted = "\"" + field + "\"";
    if (auto message = low_bytes ? platform::Typed_Low_Byte_Text_Error(quoted, text, limit)
                                 : platform::Typed_Text_Error(quoted, text, limit))
        return Settings_Check_Failure{0, *message};
    return std::nullopt;
}

}  // namespace

int Settings_Text_Limit(std::string_view control) {
    for (auto [name, limit] : kLimits)
        if (name == control) return limit;
    return 0;
}

std::optional<Settings_Check_Failure> Check_Pargen_Texts(const Pargen_Settings& settings, int model,
                                                         const Field_Caption& caption) {
    for (const Pargen_Element& e : Pargen_Elements(model)) {
        if (e.fixed || e.form != Value_Form::Text) continue;
        const bool low_bytes = is_one_of(kLow_Byte_Pargen_Elements, e.name);
        if (auto failure = check_text(low_bytes, e.control, settings.text(e.control), caption)) return failure;
    }
    return std::nullopt;
}

std::optional<Settings_Check_Failure> Check_ParGen2_Texts(const ParGen2_Settings& settings, int model,
                                                          const Field_Caption& caption) {
    for (const ParGen2_Element& e : ParGen2_Elements(model)) {
        if (e.form != Value_Form::Text) continue;
        const bool low_bytes = is_one_of(kLow_Byte_ParGen2_Elements, e.name);
        if (auto failure = check_text(low_bytes, e.control, Text_Value(settings, e), caption)) return failure;
    }
    return std::nullopt;
}
