/*
 * Validates the boxes of the communication settings dialog for one model and reports the first
 * value that is out of bounds. Check_Pargen tests the PROFIBUS address, then the fields of the
 * model through check_model, then the programming port of the models that have one. Each check
 * returns an empty optional to let the next one run, or a failure that is passed straight up, so
 * the order of the calls decides which message the user sees. Checker reads the boxes by control
 * name and turns a refused value into a text number and its message.
 */
#include "comm_settings/pargen_checks.h"

#include <string>

#include "app/int_text.h"

namespace {

using Failure = std::optional<Settings_Check_Failure>;

// The largest delay in seconds whose milliseconds fit the image's 32-bit field.
constexpr int32_t Max_CANopen_Delay = 4294967;

// Holds a reference to the settings, so it must not outlive them; Check_Pargen keeps it as a
// local.
class Checker {
public:
    explicit Checker(const Pargen_Settings& s) : s_(s) {}

    // A control without an entry in the settings reads as empty text, counts as -1 and fails here,
    // so a model's checks may name just the boxes its element list fills.
    Failure range(const char* control, int low, int high, int text) const {
        if (Field_In_Range(s_.text(control), low, high)) return std::nullopt;
        return Check_Failure_Text(text);
    }
    // Refuses one single number. It does not notice text that is no number, so callers run range
    // on the same box first.
    Failure not_value(const char* control, int refused, int text) const {
        if (number(control) != refused) return std::nullopt;
        return Check_Failure_Text(text);
    }
    // Four octets stem1..stem4, 0..255 each, reported with first_text + k.
    Failure octets(const std::string& stem, int first_text) const {
        // The message tells which octet is wrong: a bad E_Eth_SM3 is k = 2 with first_text 74, so
        // text 76 is shown.
        for (int k = 0; k < 4; ++k)
            if (!Field_In_Range(s_.text(stem + std::to_string(k + 1)), 0, 255)) return Check_Failure_Text(first_text + k);
        return std::nullopt;
    }
    // The twelve octets of an address group, whatever its gateway check box says.
    Failure address_group(const std::string& stem) const {
        if (Failure f = octets(stem + "IP", 70)) return f;
        if (Failure f = octets(stem + "SM", 74)) return f;
        return octets(stem + "GAT", 78);
    }
    int number(const char* control) const { return Str_To_Int_Def(s_.text(control), -1); }
    bool flag(const char* control) const { return s_.flag(control); }
    const std::string& text(const char* control) const { return s_.text(control); }

private:
    const Pargen_Settings& s_;
};

// Uses the 64-bit conversion because the upper half of the allowed delays does not fit a signed
// 32-bit number: 4294967295 passes, 4294967296 fails.
Failure check_modbus_slave(const Checker& c) {
    // The answer delay is unsigned 32-bit; a text that is no number counts as just above it.
    const int64_t delay = Str_To_Int64_Def(c.text("E_Answer_Delay"), 4294967296LL);
    if (delay < 0 || delay > 4294967295LL) return Check_Failure_Text(69);
    return std::nullopt;
}

Failure check_modbus_tcp_slave(const Checker& c) {
    if (Failure f = c.address_group("E_ModTCPSlave_")) return f;
    if (Failure f = c.range("E_ModTCPSlave_Port", 0, 65535, 82)) return f;
    return c.not_value("E_ModTCPSlave_Port", 10000, 83);
}

Failure check_ethernet(const Checker& c) {
    if (Failure f = c.address_group("E_Eth_")) return f;
    if (Failure f = c.range("E_Eth_Port", 0, 65535, 82)) return f;
    if (Failure f = c.not_value("E_Eth_Port", 10000, 83)) return f;
    if (Failure f = c.octets("E_Eth_Comp_IP", 84)) return f;
    if (Failure f = c.range("E_Eth_Comp_Port", 0, 65535, 88)) return f;
    // Both ports have passed their range check by now, so two unreadable boxes cannot meet here as
    // -1 equal to -1. The defaults 502 and 10001 pass.
    if (Failure f = c.not_value("E_Eth_Comp_Port", c.number("E_Eth_Port"), 89)) return f;
    return c.not_value("E_Eth_Comp_Port", 10000, 90);
}

Failure check_ethernet_ip(const Checker& c) {
    if (Failure f = c.address_group("E_EthNetIP_")) return f;
    if (Failure f = c.range("E_EthNetIP_NByteIN", 0, 500, 91)) return f;
    return c.range("E_EthNetIP_NByteOUT", 0, 500, 92);
}

Failure check_devicenet(const Checker& c) {
    if (Failure f = c.range("E_DN_ID", 0, 63, 93)) return f;
    if (Failure f = c.range("E_DN_ByteIN", 0, 455, 94)) return f;
    return c.range("E_DN_ByteOUT", 0, 455, 95);
}

Failure check_profinet(const Checker& c) {
    if (Failure f = c.address_group("E_PROFINET_")) return f;
    // Low and high are the same, so the box must hold exactly 34964.
    return c.range("E_PROFINET_Port", 34964, 34964, 96);
}

// Both BACnet types' fields are checked, the hidden ones included.
Failure check_bacnet_server(const Checker& c) {
    if (Failure f = c.address_group("E_BACnet_")) return f;
    if (Failure f = c.range("E_BACnet_Port", 0, 65535, 405)) return f;
    if (Failure f = c.not_value("E_BACnet_Port", 10000, 405)) return f;
    if (Failure f = c.range("E_BACnet_Dev_Ident", 0, 65536, 406)) return f;
    if (Failure f = c.range("E_BACnet_Slave_Ser_ID", 0, 127, 1098)) return f;
    if (Failure f = c.range("E_BACnet_Slave_Ser_MaxMaster", 1, 127, 1099)) return f;
    if (Failure f = c.range("E_BACnet_Slave_Ser_MaxInfoFrames", 1, 100, 1100)) return f;
    if (Failure f = c.range("E_BACnet_Ser_Dev_Ide", 0, 4194303, 1101)) return f;
    return c.range("E_BACnet_Ser_Network", 1, 65534, 1102);
}

Failure check_canopen(const Checker& c) {
    if (Failure f = c.range("E_ID_CANopen", 1, 127, 407)) return f;
    // The same box has two rules. With the flag set it must hold a number in 0..255; without it,
    // text that gives no number is accepted and a number may go up to 4294967, since 4294967 *
    // 1000 = 4294967000 still fits in 32 bits while 4294968 * 1000 does not.
    if (c.flag("CB_Net_Ope_CANopen")) {
        if (Failure f = c.range("E_NO_Delay_CANopen", 0, 255, 408)) return f;
    } else if (std::optional<int32_t> delay = Parse_Int(c.text("E_NO_Delay_CANopen"))) {
        // The delay is compiled in milliseconds even while the network start
        // does not wait for it; a number must then still fit the 32-bit field.
        if (*delay < 0 || *delay > Max_CANopen_Delay) return Check_Failure_Text(1190);
    }
    return c.range("E_SDO_TO_CANopen", 0, 100000, 409);
}

Failure check_iec61850_server(const Checker& c) {
    if (Failure f = c.octets("E_IEC61850_Server_IP", 1120)) return f;
    if (Failure f = c.octets("E_IEC61850_Server_SM", 1124)) return f;
    // Unlike address_group, the gateway and DNS octets are tested only while their check box is
    // set, so leftovers in a switched-off group do not block OK.
    if (c.flag("CB_IEC61850_Server_En_GAT"))
        if (Failure f = c.octets("E_IEC61850_Server_GAT", 1128)) return f;
    if (c.flag("CB_IEC61850_Server_En_DNS"))
        if (Failure f = c.octets("E_IEC61850_Server_DNS", 1137)) return f;
    if (Failure f = c.range("E_IEC61850_Server_Port", 0, 65535, 1141)) return f;
    if (Failure f = c.not_value("E_IEC61850_Server_Port", 10000, 1141)) return f;
    if (Is_Blank_Text(c.text("E_IEC61850_Name_Of_Server"))) return Check_Failure_Text(1807);
    return c.range("E_NTP_PollTime", 0, 10000000, 1804);
}

// The programming port, and model 9's address, which the compiler reads under the same names.
Failure check_address_and_mask(const Checker& c, const std::string& stem) {
    if (Failure f = c.octets(stem + "IP", 70)) return f;
    return c.octets(stem + "SM", 74);
}

// Models that share a block of elements share a check. Models 11 and 12 add just a baud list,
// which needs no check, and fall to the default.
Failure check_model(const Checker& c, int model) {
    switch (model) {
        case 0: return check_modbus_slave(c);
        case 1: return check_modbus_tcp_slave(c);
        case 2: case 3: return check_ethernet(c);
        case 4: return check_ethernet_ip(c);
        case 5: case 10: return check_devicenet(c);
        case 6: case 16: case 1006: return check_profinet(c);
        case 7: return check_bacnet_server(c);
        case 8: case 13: return check_canopen(c);
        case 9: return check_address_and_mask(c, "E_");
        case 14: return check_iec61850_server(c);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Settings_Check_Failure> Check_Pargen(const Pargen_Settings& settings, int model) {
    const Checker c(settings);
    if (Failure f = c.range("E_Pro_ID", 1, 125, 68)) return f;
    if (Failure f = check_model(c, model)) return f;
    // These are the models for which has_programming_port in pargen_document.cpp adds the E_Prog_
    // boxes. Keep both lists in step: a model named only here would fail on its empty boxes.
    if (model == 0 || model == 5 || model == 8 || model == 11) return check_address_and_mask(c, "E_Prog_");
    return std::nullopt;
}
