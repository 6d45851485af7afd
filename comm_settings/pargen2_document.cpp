/*
 * Converts the settings of the MQTT and LoRaWAN models to and from their XML file, driven by one
 * table. Each row ties an element name to a settings member, a value form, a default and, for some
 * forms, a list of items; the form decides how text is read and written. Loading fills in the
 * model's defaults first and then lays the file's values over them in table order, so a row may
 * rely on rows above it: the data rate needs the band. Saving walks the same rows.
 */
#include "comm_settings/pargen2_document.h"

#include <array>
#include <vector>

#include "comm_settings/pargen_names.h"
#include "app/int_text.h"
#include "comm_settings/lorawan_regions.h"
#include "platform/file_io.h"

namespace {

using S = ParGen2_Settings;
using F = Value_Form;

constexpr std::array<std::string_view, 3> kWillQoS = {"0", "1", "2"};

// Short names for the table's two model columns: the first selects a row for Model_MQTT, the
// second for Model_LoRaWAN. A row marked in both is shared.
constexpr bool M15 = true, M17 = true, No = false;

// Wraps one of the four address parts, counted from 0, so that a row can point at a single array
// entry.
Octet_Member part(Octets S::*octets, int i) { return Octet_Member{octets, i}; }

// Writing order: Ethernet connection, PROFIBUS master, MQTT, Ethernet, TLS,
// NTP, LoRaWAN; each model takes its own groups from it.
const std::vector<ParGen2_Element>& table() {
    // clang-format off
    static const std::vector<ParGen2_Element> elements = {
        {pargen::Eth_Conn_Device_Name, "E_EthConn_Device_Name", No, M17, F::Text, &S::Eth_Conn_Device_Name, "", {}},
        {pargen::Eth_Conn_DHCP_Cable, "CB_EthConn_En_DHCP_Cable", No, M17, F::Flag, &S::Eth_Conn_DHCP_Cable, "0", {}},
        {pargen::Eth_Conn_DHCP_WiFi, "CB_EthConn_En_DHCP_WiFi", No, M17, F::Flag, &S::Eth_Conn_DHCP_WiFi, "0", {}, false},
        {pargen::Eth_Conn_Enable_DNS, "CB_EthConn_Enable_DNS", No, M17, F::Flag, &S::Eth_Conn_Enable_DNS, "0", {}},
        {pargen::Eth_Conn_Primary_DNS1, "E_EthConn_Pri_DNS_IP1", No, M17, F::Text, part(&S::Eth_Conn_Primary_DNS, 0), "8", {}},
        {pargen::Eth_Conn_Primary_DNS2, "E_EthConn_Pri_DNS_IP2", No, M17, F::Text, part(&S::Eth_Conn_Primary_DNS, 1), "8", {}},
        {pargen::Eth_Conn_Primary_DNS3, "E_EthConn_Pri_DNS_IP3", No, M17, F::Text, part(&S::Eth_Conn_Primary_DNS, 2), "8", {}},
        {pargen::Eth_Conn_Primary_DNS4, "E_EthConn_Pri_DNS_IP4", No, M17, F::Text, part(&S::Eth_Conn_Primary_DNS, 3), "8", {}},
        {pargen::Eth_Conn_Secondary_DNS1, "E_EthConn_Sec_DNS_IP1", No, M17, F::Text, part(&S::Eth_Conn_Secondary_DNS, 0), "8", {}},
        {pargen::Eth_Conn_Secondary_DNS2, "E_EthConn_Sec_DNS_IP2", No, M17, F::Text, part(&S::Eth_Conn_Secondary_DNS, 1), "8", {}},
        {pargen::Eth_Conn_Secondary_DNS3, "E_EthConn_Sec_DNS_IP3", No, M17, F::Text, part(&S::Eth_Conn_Secondary_DNS, 2), "4", {}},
        {pargen::Eth_Conn_Secondary_DNS4, "E_EthConn_Sec_DNS_IP4", No, M17, F::Text, part(&S::Eth_Conn_Secondary_DNS, 3), "4", {}},

        {pargen::Profi_ID, "E_PROFIBUS_Master_ID_Device", M15, M17, F::Text, &S::Profi_ID, "20", {}},
        {pargen::Profi_Baud, "CB_PROFIBUS_Master_Baudrate", M15, M17, F::Index, &S::Profi_Baud, "10", Profi_Baud_Items()},

        {pargen::MQTT_Server_URL, "E_MQTT_Server", M15, No, F::Text, &S::MQTT_Server_URL, "", {}},
        {pargen::MQTT_Server_Port, "E_MQTT_Server_Port", M15, No, F::Text, &S::MQTT_Server_Port, "1883", {}},
        {pargen::MQTT_Client_ID, "E_MQTT_Client_ID", M15, No, F::Text, &S::MQTT_Client_ID, "", {}},
        {pargen::MQTT_Keep_Alive, "E_MQTT_Keep_Alive", M15, No, F::Text, &S::MQTT_Keep_Alive, "", {}},
        {pargen::MQTT_Clean_Session, "CB_MQTT_Clean_Session", M15, No, F::Flag, &S::MQTT_Clean_Session, "0", {}},
        {pargen::MQTT_WillFlag, "CB_MQTT_WillFlag", M15, No, F::Flag, &S::MQTT_WillFlag, "0", {}},
        {pargen::MQTT_Will_Topic_Name, "E_MQTT_Will_TopicName", M15, No, F::Text, &S::MQTT_Will_Topic_Name, "", {}},
        {pargen::MQTT_Will_Message, "E_MQTT_Will_Message", M15, No, F::Text, &S::MQTT_Will_Message, "", {}},
        {pargen::MQTT_Will_Retained, "CB_MQTT_Will_Retained", M15, No, F::Flag, &S::MQTT_Will_Retained, "0", {}},
        {pargen::MQTT_Will_QoS, "CB_MQTT_Will_QoS", M15, No, F::Index, &S::MQTT_Will_QoS, "0", kWillQoS},
        {pargen::MQTT_Username, "E_MQTT_Username", M15, No, F::Text, &S::MQTT_Username, "", {}},
        {pargen::MQTT_Password, "E_MQTT_Password", M15, No, F::Text, &S::MQTT_Password, "", {}},
        {pargen::MQTT_ASync_Send_Time, "E_MQTT_ASync_Send_Time", M15, No, F::Text, &S::MQTT_ASync_Send_Time, "", {}},

        {pargen::Ethernet_IP1, "E_Ethernet_IP1", M15, M17, F::Text, part(&S::Ethernet_IP, 0), "192", {}},
        {pargen::Ethernet_IP2, "E_Ethernet_IP2", M15, M17, F::Text, part(&S::Ethernet_IP, 1), "168", {}},
        {pargen::Ethernet_IP3, "E_Ethernet_IP3", M15, M17, F::Text, part(&S::Ethernet_IP, 2), "0", {}},
        {pargen::Ethernet_IP4, "E_Ethernet_IP4", M15, M17, F::Text, part(&S::Ethernet_IP, 3), "10", {}},
        {pargen::Ethernet_SM1, "E_Ethernet_SM1", M15, M17, F::Text, part(&S::Ethernet_SM, 0), "255", {}},
        {pargen::Ethernet_SM2, "E_Ethernet_SM2", M15, M17, F::Text, part(&S::Ethernet_SM, 1), "255", {}},
        {pargen::Ethernet_SM3, "E_Ethernet_SM3", M15, M17, F::Text, part(&S::Ethernet_SM, 2), "255", {}},
        {pargen::Ethernet_SM4, "E_Ethernet_SM4", M15, M17, F::Text, part(&S::Ethernet_SM, 3), "0", {}},
        {pargen::Ethernet_GAT1, "E_Ethernet_GAT1", M15, M17, F::Text, part(&S::Ethernet_GAT, 0), "192", {}},
        {pargen::Ethernet_GAT2, "E_Ethernet_GAT2", M15, M17, F::Text, part(&S::Ethernet_GAT, 1), "168", {}},
        {pargen::Ethernet_GAT3, "E_Ethernet_GAT3", M15, M17, F::Text, part(&S::Ethernet_GAT, 2), "0", {}},
        {pargen::Ethernet_GAT4, "E_Ethernet_GAT4", M15, M17, F::Text, part(&S::Ethernet_GAT, 3), "1", {}},
        {pargen::Ethernet_EN_GAT, "CB_Ethernet_En_GAT", M15, M17, F::Flag, &S::Ethernet_EN_GAT, "0", {}},
        {pargen::Ethernet_DNS1, "E_Ethernet_DNS1", M15, M17, F::Text, part(&S::Ethernet_DNS, 0), "8", {}},
        {pargen::Ethernet_DNS2, "E_Ethernet_DNS2", M15, M17, F::Text, part(&S::Ethernet_DNS, 1), "8", {}},
        {pargen::Ethernet_DNS3, "E_Ethernet_DNS3", M15, M17, F::Text, part(&S::Ethernet_DNS, 2), "8", {}},
        {pargen::Ethernet_DNS4, "E_Ethernet_DNS4", M15, M17, F::Text, part(&S::Ethernet_DNS, 3), "8", {}},
        {pargen::Ethernet_EN_DNS, "CB_Ethernet_DNS", M15, M17, F::Flag, &S::Ethernet_EN_DNS, "0", {}},

        {pargen::TLS_Enable, "CB_TLS_Enable", M15, No, F::Int_Flag, &S::TLS_Enable, "0", {}},
        {pargen::TLS_En_Server_Auth, "CB_TLS_En_Server_Auth", M15, No, F::Int_Flag, &S::TLS_En_Server_Auth, "0", {}},
        {pargen::TLS_Server_Auth_Certificate, "E_TLS_Server_Cert", M15, No, F::Text, &S::TLS_Server_Auth_Certificate, "", {}},
        {pargen::TLS_En_Client_Auth, "CB_TLS_En_Client_Auth", M15, No, F::Int_Flag, &S::TLS_En_Client_Auth, "0", {}},
        {pargen::TLS_Client_Auth_Certificate, "E_TLS_Client_Cert", M15, No, F::Text, &S::TLS_Client_Auth_Certificate, "", {}},
        {pargen::TLS_Client_Auth_Key, "E_TLS_Client_Cert_Key", M15, No, F::Text, &S::TLS_Client_Auth_Key, "", {}},
        {pargen::TLS_Client_Auth_Key_Password, "E_TLS_Client_Cert_Key_Pass", M15, No, F::Text,
         &S::TLS_Client_Auth_Key_Password, "", {}},

        {pargen::NTP_Server_URL, "E_NTP_Server_URL", M15, No, F::Text, &S::NTP_Server_URL, Default_NTP_Server, {}},
        {pargen::NTP_Poll_Time, "E_NTP_Poll_Time", M15, No, F::Text, &S::NTP_Poll_Time, "1000", {}},

        {pargen::LoRa_RF_Band, "CB_LoRa_RF_Band", No, M17, F::Item, &S::LoRa_RF_Band, "AS923", LoRa_Bands()},
        {pargen::LoRa_Network_Type, "CB_LoRa_Network_Type", No, M17, F::Item, &S::LoRa_Network_Type, "Private",
         LoRa_Network_Types()},
        {pargen::LoRa_Adaptive_DataRate, "CB_LoRa_Adaptive_DataRate", No, M17, F::Flag, &S::LoRa_Adaptive_DataRate, "0", {}},
        {pargen::LoRa_DataRate, "CB_LoRa_DataRate", No, M17, F::Data_Rate, &S::LoRa_DataRate, "", {}},
        {pargen::LoRa_Transmission_Type, "CB_LoRa_Transmission_Type", No, M17, F::Item, &S::LoRa_Transmission_Type,
         "Unconfirmed", LoRa_Transmission_Types()},
        {pargen::LoRa_Payload_Size, "E_LoRa_Payload_Size", No, M17, F::Text, &S::LoRa_Payload_Size, "0", {}},
        {pargen::LoRa_Activation_Method, "CB_LoRa_Activation_Method", No, M17, F::Item, &S::LoRa_Activation_Method,
         "Activation by Personalization [ABP]", LoRa_Activation_Methods()},
        {pargen::LoRa_Device_Address, "E_LoRa_Device_Address", No, M17, F::Text, &S::LoRa_Device_Address, "", {}},
        {pargen::LoRa_JoinEUI, "E_LoRa_JoinEUI", No, M17, F::Text, &S::LoRa_JoinEUI, "", {}},
        {pargen::LoRa_Network_Session_Key, "E_LoRa_Network_Session_Key", No, M17, F::Text, &S::LoRa_Network_Session_Key,
         "", {}},
        {pargen::LoRa_Application_Session_Key, "E_LoRa_Application_Session_Key", No, M17, F::Text,
         &S::LoRa_Application_Session_Key, "", {}},
        {pargen::LoRa_Application_Key, "E_LoRa_Application_Key", No, M17, F::Text, &S::LoRa_Application_Key, "", {}},
        {pargen::LoRa_FPort, "CB_LoRa_FPort", No, M17, F::Item, &S::LoRa_FPort, "Fixed", LoRa_FPort_Modes()},
        {pargen::LoRa_Frequency_SubBand, "CB_LoRa_FrequencySubBand", No, M17, F::Item, &S::LoRa_Frequency_SubBand, "1",
         LoRa_Frequency_Sub_Bands()},
        {pargen::LoRa_LNCHECK, "E_LoRa_LNCHECK", No, M17, F::Text, &S::LoRa_LNCHECK, "5", {}},
    };
    // clang-format on
    return elements;
}

// Copies the rows whose given model flag is set, keeping the table's order, which is also the
// order of reading and writing.
std::vector<ParGen2_Element> elements_of(bool ParGen2_Element::*of_model) {
    std::vector<ParGen2_Element> out;
    for (const ParGen2_Element& e : table())
        if (e.*of_model) out.push_back(e);
    return out;
}

// The value an element stands for, for a settings object const or not.
template <class Settings>
auto& text_member(Settings& s, const ParGen2_Element& e) {
    // An address part needs two steps, the array member and then the entry in it; any other text
    // row points straight at a string. With a const settings object the result is a const
    // reference.
    if (auto* octet = std::get_if<Octet_Member>(&e.member)) return (s.*(octet->octets))[size_t(octet->part)];
    return s.*std::get<std::string S::*>(e.member);
}
// The row's member pointer must be of the type its form implies. std::get throws
// std::bad_variant_access on a mismatch, so a Flag row that points at a string fails when it is
// first used, not when it is compiled.
template <class Settings>
auto& flag_member(Settings& s, const ParGen2_Element& e) { return s.*std::get<bool S::*>(e.member); }
template <class Settings>
auto& index_member(Settings& s, const ParGen2_Element& e) { return s.*std::get<int S::*>(e.member); }

// Folds only A to Z, independent of the locale; bytes outside ASCII must match exactly. Nothing is
// trimmed, so blanks and tabs count.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Empty for a band that has no list, since front() on an empty vector is undefined.
std::string first_data_rate(std::string_view band) {
    const auto& rates = LoRa_Data_Rates(band);
    return rates.empty() ? std::string() : rates.front().text;
}

// Sets one value from the table's default text. An Index default is taken as it stands, without a
// check against the row's items, so a new row must name a position that exists in its list.
void set_default(S& s, const ParGen2_Element& e) {
    switch (e.form) {
        case F::Text:
        case F::Item:
        case F::Data_Rate:
            text_member(s, e) = e.default_value;
            break;
        case F::Flag:
        case F::Int_Flag:
            flag_member(s, e) = std::string_view(e.default_value) == "1";
            break;
        case F::Index:
            index_member(s, e) = Str_To_Int_Def(e.default_value, -1);
            break;
    }
}

// One element's stored text into its value; the default stays where the text
// gives no usable value.
void read_value(S& s, const ParGen2_Element& e, const std::string& text) {
    switch (e.form) {
        case F::Text:
            text_member(s, e) = text;
            break;
        case F::Flag:
            // Exactly "1" sets the flag; any other text, an empty one included, clears it,
            // whatever the default was.
            flag_member(s, e) = text == "1";
            break;
        case F::Int_Flag:
            // Compares the parsed number instead of the text. Where no number results, the empty
            // optional is unequal to 1 and the flag is cleared.
            flag_member(s, e) = Parse_Int(text) == 1;
            break;
        case F::Index:
            // Text that is no number leaves the default standing; a number goes through
            // Index_In_List with the length of the row's list.
            if (auto v = Parse_Int(text)) index_member(s, e) = Index_In_List(*v, e.items.size());
            break;
        case F::Item: {
            // A match is stored in the list's own spelling, so "private" becomes "Private" and
            // later exact comparisons work. An unknown text becomes empty, not the default; for
            // the band, network type, transmission type and activation method Check_ParGen2 then
            // reports a blank entry.
            const int pos = Find_Item_Position(e.items, text);
            text_member(s, e) = pos < 0 ? std::string() : std::string(e.items[static_cast<size_t>(pos)]);
            break;
        }
        case F::Data_Rate: {
            // Searches the list of the band read so far, so the band's row must stay above this
            // one in the table. Were it below, the stored item would be looked up in the default
            // band's list and usually be replaced by that list's first item.
            const int pos = Find_Data_Rate_Position(s.LoRa_RF_Band, text);
            text_member(s, e) = pos < 0 ? std::string() : LoRa_Data_Rates(s.LoRa_RF_Band)[size_t(pos)].text;
            break;
        }
    }
}

// The counterpart of read_value: both flag forms are written as "1" or "0", and an index as its
// decimal position, not as the item's text.
std::string written_value(const S& s, const ParGen2_Element& e) {
    switch (e.form) {
        case F::Text:
        case F::Item:
        case F::Data_Rate:
            return text_member(s, e);
        case F::Flag:
        case F::Int_Flag:
            return flag_member(s, e) ? "1" : "0";
        case F::Index:
            return std::to_string(index_member(s, e));
    }
    return {};
}

}  // namespace

// The lists are built once and live until the program ends, so the returned spans stay valid. A
// model other than these two gets an empty span: its settings then keep their initial values, and
// a written document holds no elements below the root.
std::span<const ParGen2_Element> ParGen2_Elements(int model) {
    static const std::vector<ParGen2_Element> model_15 = elements_of(&ParGen2_Element::model_15);
    static const std::vector<ParGen2_Element> model_17 = elements_of(&ParGen2_Element::model_17);
    if (model == Model_MQTT) return model_15;
    if (model == Model_LoRaWAN) return model_17;
    return {};
}

std::span<const ParGen2_Element> ParGen2_All_Elements() { return table(); }

// These accessors fit only rows of the matching kind: Text_Value takes the Text, Item and
// Data_Rate forms, Flag_Value both flag forms, Index_Value the Index form.
std::string& Text_Value(S& s, const ParGen2_Element& e) { return text_member(s, e); }
const std::string& Text_Value(const S& s, const ParGen2_Element& e) { return text_member(s, e); }
bool& Flag_Value(S& s, const ParGen2_Element& e) { return flag_member(s, e); }
bool Flag_Value(const S& s, const ParGen2_Element& e) { return flag_member(s, e); }
int& Index_Value(S& s, const ParGen2_Element& e) { return index_member(s, e); }
int Index_Value(const S& s, const ParGen2_Element& e) { return index_member(s, e); }

std::span<const std::string_view> MQTT_Will_QoS_Items() { return kWillQoS; }

// Gives the first match, or -1 when no item fits; callers must test for that before they index the
// list.
int Find_Item_Position(std::span<const std::string_view> items, std::string_view text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (equal_ignoring_case(items[i], text)) return static_cast<int>(i);
    return -1;
}

// Tells two failures apart: -1 when the band has no rates at all, 0 when the band is known but the
// item is not in its list. A result of 0 is therefore either a real match or the fallback to the
// first rate.
int Find_Data_Rate_Position(std::string_view band, std::string_view stored_item) {
    const auto& rates = LoRa_Data_Rates(band);
    if (rates.empty()) return -1;
    for (size_t i = 0; i < rates.size(); ++i)
        if (equal_ignoring_case(rates[i].text, stored_item)) return static_cast<int>(i);
    // Example: EU868's data rate 5 has a blank, hyphen and tab after its number, AS923's a tab,
    // hyphen and blank. Looked up under AS923, the EU868 item matches nothing and position 0,
    // SF12/125kHz, is taken.
    return 0;
}

ParGen2_Settings ParGen2_Element_Defaults(int model) {
    S s;
    for (const ParGen2_Element& e : ParGen2_Elements(model)) set_default(s, e);
    // The table's default for the data rate is empty because it depends on the band. For AS923
    // this gives data rate 0, SF12/125kHz, with a limit of 59 bytes.
    if (model == Model_LoRaWAN) s.LoRa_DataRate = first_data_rate(s.LoRa_RF_Band);
    return s;
}

ParGen2_Settings ParGen2_No_File_Defaults(int model) {
    S s = ParGen2_Element_Defaults(model);
    // A new LoRaWAN project starts on the band's seventh data rate (SF7/250kHz),
    // while a file without the element falls back to the first.
    if (model == Model_LoRaWAN) {
        const auto& rates = LoRa_Data_Rates(s.LoRa_RF_Band);
        // Goes by position, not by data-rate number. With the default AS923 position 6 is data
        // rate 6, limit 230. The size test matters if the default band changes: KR920 has six
        // entries, and the first rate would then stay.
        if (rates.size() > 6) s.LoRa_DataRate = rates[6].text;
    }
    return s;
}

// Never fails: a missing element keeps its default, and values are not checked for range here;
// Check_ParGen2 does that.
ParGen2_Settings Read_ParGen2(const platform::XmlNode& root, int model) {
    S s = ParGen2_Element_Defaults(model);
    for (const ParGen2_Element& e : ParGen2_Elements(model)) {
        // Such an element is still written, but its stored value is ignored, so after a load it
        // holds its default. Eth_Conn_DHCP_WiFi is one: it comes back as off.
        if (!e.is_read) continue;
        const std::optional<std::string> text = root.child(e.name).text();
        if (text) {
            read_value(s, e, *text);
        } else if (e.form == F::Data_Rate) {
            // Without this, a file with EU868 and no data rate would keep AS923's first item,
            // whose separator is not in EU868's list, and Find_Max_PayLoad would give 0 for it.
            s.LoRa_DataRate = first_data_rate(s.LoRa_RF_Band);  // the loaded band's list, not the default band's
        }
    }
    return s;
}

void Write_ParGen2(const ParGen2_Settings& settings, int model, platform::XmlDocument& doc) {
    // Drops whatever the document held, so a used one can be passed in.
    doc.clear();
    platform::XmlNode root = doc.add_root(Pargen_Root);
    doc.add_comment(Pargen_Version_Comment(model));
    // Writes a value for each of the model's rows, defaults and empty texts included, so a saved
    // file does not depend on later changes to the defaults.
    for (const ParGen2_Element& e : ParGen2_Elements(model)) root.add_child(e.name, written_value(settings, e));
}

platform::Result<ParGen2_Settings> Load_ParGen2_File(const std::string& path, int model) {
    // A missing file counts as a new project and is no error; a file that exists but cannot be
    // loaded returns the error instead of defaults.
    if (!platform::file_exists(path)) return ParGen2_No_File_Defaults(model);
    platform::XmlDocument doc;
    if (platform::Status loaded = doc.load_file(path); !loaded) return loaded.error();
    return Read_ParGen2(doc.root(), model);
}

platform::Status Save_ParGen2_File(const std::string& path, const ParGen2_Settings& settings, int model) {
    platform::XmlDocument doc;
    Write_ParGen2(settings, model, doc);
    // The file carries the MQTT and TLS key passwords or the LoRaWAN keys just as they were
    // entered, hence the owner-only access. The caller must look at the status to learn whether
    // saving worked.
    return doc.save_file(path, platform::FileAccess::OwnerOnly);
}
