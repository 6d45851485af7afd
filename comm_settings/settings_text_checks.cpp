#include "comm_settings/settings_text_checks.h"

#include <array>
#include <utility>

#include "comm_settings/lorawan_regions.h"
#include "platform/typed_text.h"

namespace {

constexpr std::array<std::pair<std::string_view, int>, 11> kLimits = {{
    {"E_PROFINET_Name_Station", 31},
    {"E_BACnet_Slave_Ser_Name_Station", 15},
    {"Edit1", 15},
    {"E_BACnet_Ser_Name_Station", 15},
    {"E_IEC61850_Name_Of_Server", 15},
    {"E_EthConn_Device_Name", 31},
    {"E_LoRa_JoinEUI", LoRa_JoinEUI_Digits},
    {"E_LoRa_Device_Address", LoRa_Device_Address_Digits},
    {"E_LoRa_Network_Session_Key", LoRa_Key_Digits},
    {"E_LoRa_Application_Session_Key", LoRa_Key_Digits},
    {"E_LoRa_Application_Key", LoRa_Key_Digits},
}};

std::optional<Settings_Check_Failure> check_text(std::string_view control, const std::string& text,
                                                 const Field_Caption& caption) {
    std::string field = caption ? caption(control) : std::string();
    if (field.empty()) field = control;
    if (auto message = platform::Typed_Text_Error("\"" + field + "\"", text, size_t(Settings_Text_Limit(control))))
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
        if (auto failure = check_text(e.control, settings.text(e.control), caption)) return failure;
    }
    return std::nullopt;
}

std::optional<Settings_Check_Failure> Check_ParGen2_Texts(const ParGen2_Settings& settings, int model,
                                                          const Field_Caption& caption) {
    for (const ParGen2_Element& e : ParGen2_Elements(model)) {
        if (e.form != Value_Form::Text) continue;
        if (auto failure = check_text(e.control, Text_Value(settings, e), caption)) return failure;
    }
    return std::nullopt;
}
