/*
 * Describes pargen.xml for a model as an ordered list of elements and uses that list to fill
 * defaults, read the file and write it. elements_of joins the PROFIBUS master elements, the
 * model's own block and, for some models, the programming port; Pargen_Elements builds the list
 * once per model and keeps it. Reading starts from the defaults and replaces them element by
 * element, while writing walks the same list, so its order is the order in the file. Values travel
 * in Pargen_Settings, keyed by control name and not by element name, which lets one element name
 * serve different boxes. Load_Pargen_File and Save_Pargen_File wrap this with the file access.
 */
#include "comm_settings/pargen_document.h"

#include <array>

#include "app/int_text.h"
#include "comm_settings/pargen_names.h"
#include "platform/file_io.h"

namespace {

using F = Value_Form;
using Items = std::span<const std::string_view>;
using Elements = std::vector<Pargen_Element>;

// The stored value is a position in these lists, so an entry must keep its place. This one also
// serves the BACnet serial port: its default 3 gives 9600, while the Modbus default 7 gives
// 115200.
constexpr std::array<std::string_view, 8> kModbusBaud = {"1200", "2400", "4800", "9600", "19200", "38400", "57600",
                                                         "115200"};
constexpr std::array<std::string_view, 3> kModbusParity = {"None", "Even", "Odd"};
// Not interchangeable with kModbusParity: position 1 is ODD here and Even there.
constexpr std::array<std::string_view, 3> kBACnetParity = {"NONE", "ODD", "EVEN"};
constexpr std::array<std::string_view, 3> kDeviceNetBaud = {"125K", "250K", "500K"};
constexpr std::array<std::string_view, 2> kBACnetType = {"BACnet/IP", "BACnet MS/TP"};
constexpr std::array<std::string_view, 9> kCANBaud = {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K",
                                                      "1000K"};
// The CAN models' converter takes other rates at the first three positions of
// its CAN list and at the last of its PROFIBUS list; their lists name the rates
// it runs, so the item chosen is the rate the bus gets.
constexpr std::array<std::string_view, 9> kCANModelBaud = {"20K",  "50K",  "62.5K", "100K", "125K",
                                                           "250K", "500K", "800K",  "1000K"};
constexpr std::array<std::string_view, 11> kCANModelProfiBaud = {
    "9600", "19200", "31.25K", "45.45K", "93.75K", "187.5K", "500K", "1.5M", "3.0M", "6.0M", "12M"};

bool is_can_model(int model) { return model == 11 || model == 12; }

using Octet_Defaults = std::array<const char*, 4>;
constexpr Octet_Defaults kIP = {"192", "168", "0", "5"};
constexpr Octet_Defaults kMask = {"255", "255", "255", "0"};
constexpr Octet_Defaults kGateway = {"192", "168", "0", "1"};

// The four builders below set the common fields only; the callers set fixed or
// written_for_bacnet_type afterwards on the elements that need them.
Pargen_Element text(const char* name, const std::string& control, const char* default_value) {
    return {name, control, F::Text, default_value, {}};
}
Pargen_Element flag(const char* name, const std::string& control) { return {name, control, F::Flag, "0", {}}; }
Pargen_Element int_flag(const char* name, const std::string& control) {
    return {name, control, F::Int_Flag, "0", {}};
}
// The default is a position written as text, not the item's own text: "2" with kDeviceNetBaud
// selects 500K.
Pargen_Element index(const char* name, const std::string& control, const char* default_value, Items items) {
    return {name, control, F::Index, default_value, items};
}

// Four octet elements name1..name4 (each followed by suffix) from the boxes stem1..stem4.
void add_octets(Elements& out, const std::string& name, const std::string& stem, const Octet_Defaults& defaults,
                const char* suffix = "") {
    // Names and boxes count from 1, the defaults from 0. With the suffix "_Dest" the digit stays
    // in the middle, so the first element is the name followed by "1_Dest".
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        out.push_back({name + n + suffix, stem + n, F::Text, defaults[size_t(k)], {}});
    }
}

void add_profibus_master(Elements& out, int model) {
    out.push_back(text(pargen::Profi_ID, "E_Pro_ID", "20"));
    // Position 10 is the last entry of either list: 12M for models 11 and 12, 115.2K for the
    // others.
    out.push_back(index(pargen::Profi_Baud, "CB_Pro_Baud", "10", Pargen_Profi_Baud_Items(model)));
    if (model == 3) return;  // the PROFIBUS slave model sends neither Sync nor Freeze
    out.push_back(flag(pargen::Profi_Sync, "CB_Pro_Sync"));
    out.push_back(flag(pargen::Profi_Freeze, "CB_Pro_Freeze"));
}

// The converter's Ethernet side from the boxes of one group (stem "E_Eth_" etc.).
void add_ethernet(Elements& out, const std::string& stem, const std::string& gateway_check, const char* port_default) {
    add_octets(out, pargen::Eth_IP, stem + "IP", kIP);
    add_octets(out, pargen::Eth_SM, stem + "SM", kMask);
    out.push_back(flag(pargen::Eth_EN_GAT, gateway_check));
    add_octets(out, pargen::Eth_GAT, stem + "GAT", kGateway);
    out.push_back(text(pargen::Eth_PORT, stem + "Port", port_default));
}

void add_bacnet_server(Elements& out) {
    out.push_back(index(pargen::BACnet_Type, "CB_BACnet_Type", "0", kBACnetType));
    add_ethernet(out, "E_BACnet_", "CB_BACnet_En_GAT", "47808");
    out.push_back(text(pargen::BACnet_Device_Name, "E_BACnet_Name_Station", "bacnet_name1"));
    out.push_back(text(pargen::BACnet_Device_Identifier, "E_BACnet_Dev_Ident", "12345"));
    // The description flag is kept once, from the box of the chosen type, but read into both.
    Pargen_Element ip_limit = flag(pargen::BACnet_Desc_Chars_Limit, "CB_BACnet_IP_Desc_Limit");
    // Two elements share the name BACnet_Desc_Chars_Limit. Reading finds the same stored text for
    // both and sets both boxes; writing skips the one whose type is not selected, so the file gets
    // one copy at most. With no type selected (-1) neither is written.
    ip_limit.written_for_bacnet_type = 0;
    out.push_back(ip_limit);
    out.push_back(flag(pargen::BACnet_EN_BBMD, "CB_BACnet_IP_EN_BBMD"));
    out.push_back(flag(pargen::BACnet_EN_FDR, "CB_BACnet_IP_EN_FDR"));
    out.push_back(index(pargen::BACnet_Ser_Baudrate, "CB_BACnet_Slave_Ser_Baud", "3", kModbusBaud));
    out.push_back(index(pargen::BACnet_Ser_Parity, "CB_BACnet_Slave_Ser_Parity", "0", kBACnetParity));
    out.push_back(text(pargen::BACnet_Ser_ID, "E_BACnet_Slave_Ser_ID", "0"));
    out.push_back(text(pargen::BACnet_Ser_NAME_STA, "E_BACnet_Slave_Ser_Name_Station", "devicename1"));
    out.push_back(text(pargen::BACnet_Ser_Max_Master, "E_BACnet_Slave_Ser_MaxMaster", "1"));
    out.push_back(text(pargen::BACnet_Ser_Max_Info_Frames, "E_BACnet_Slave_Ser_MaxInfoFrames", "1"));
    out.push_back(text(pargen::BACnet_Ser_DEV_IDE, "E_BACnet_Ser_Dev_Ide", "1"));
    out.push_back(text(pargen::BACnet_Ser_Network, "E_BACnet_Ser_Network", "1"));
    // Being the last element of the block, the flag lands after the serial settings in the file
    // for type 1, but before them for type 0.
    Pargen_Element mstp_limit = flag(pargen::BACnet_Desc_Chars_Limit, "CB_BACnet_MSTP_Desc_Limit");
    mstp_limit.written_for_bacnet_type = 1;
    out.push_back(mstp_limit);
}

// The two TLS check boxes use Int_Flag and so are read through the integer conversion, while the
// gateway and DNS flags need the exact text "1".
void add_iec61850_server(Elements& out) {
    add_octets(out, pargen::IEC61850_Server_IP, "E_IEC61850_Server_IP", {"192", "168", "2", "10"});
    add_octets(out, pargen::IEC61850_Server_SM, "E_IEC61850_Server_SM", kMask);
    out.push_back(flag(pargen::IEC61850_Server_EN_GAT, "CB_IEC61850_Server_En_GAT"));
    add_octets(out, pargen::IEC61850_Server_GAT, "E_IEC61850_Server_GAT", {"192", "168", "2", "1"});
    out.push_back(flag(pargen::IEC61850_Server_EN_DNS, "CB_IEC61850_Server_En_DNS"));
    add_octets(out, pargen::IEC61850_Server_DNS, "E_IEC61850_Server_DNS", {"8", "8", "8", "8"});
    out.push_back(text(pargen::IEC61850_Server_Port, "E_IEC61850_Server_Port", "102"));
    out.push_back(text(pargen::IEC61850_Server_Password, "E_IEC61850_Server_Password", ""));
    out.push_back(text(pargen::IEC61850_Server_Name_Of_Server, "E_IEC61850_Name_Of_Server", "Gateway"));
    out.push_back(int_flag(pargen::TLS_Server_Enable, "CB_TLS_Server_Enable"));
    out.push_back(text(pargen::TLS_Server_Key, "E_TLS_Server_Key", ""));
    out.push_back(text(pargen::TLS_Server_Key_Password, "E_TLS_Server_Key_Pass", ""));
    out.push_back(text(pargen::TLS_Server_Server_Certificate, "E_TLS_Server_Server_Cert", ""));
    out.push_back(text(pargen::TLS_Server_Root_Certificate, "E_TLS_Server_Root_Cert", ""));
    out.push_back(int_flag(pargen::TLS_Server_Enable_Known_Cert, "CB_TLS_Server_En_Known_Cert"));
    out.push_back(text(pargen::NTP_Server_URL, "E_NTP_Server", Default_NTP_Server));
    out.push_back(text(pargen::NTP_Poll_Time, "E_NTP_PollTime", "1000"));
}

// Appends the elements that belong to the model alone. An unknown model adds nothing and is left
// with the PROFIBUS master elements.
void add_model_block(Elements& out, int model) {
    switch (model) {
        case 0:
            out.push_back(index(pargen::Modbus_Baud, "CB_Mod_Baud", "7", kModbusBaud));
            out.push_back(index(pargen::Modbus_Parity, "CB_Mod_Par", "0", kModbusParity));
            out.push_back(text(pargen::Modbus_Answer_Delay, "E_Answer_Delay", "0"));
            out.push_back(flag(pargen::Modbus_Slave_READ_INPUT_REG, "CB_Modbus_Slave_Read_IR"));
            break;
        case 1:
            add_ethernet(out, "E_ModTCPSlave_", "CB_ModTCPSlave_En_GAT", "502");
            out.push_back(flag(pargen::Modbus_TCP_Slave_READ_INPUT_REG, "CB_Modbus_TCP_Slave_Read_IR"));
            out.push_back(flag(pargen::Modbus_TCP_Slave_SWAPBYTES, "CB_Modbus_TCP_SLave_SwapBytes"));
            break;
        case 2:
        case 3:
            add_ethernet(out, "E_Eth_", "CB_Eth_En_GAT", "502");
            // The partner's address reuses the Eth_IP names; the suffix keeps them apart from the
            // converter's own address added just above.
            add_octets(out, pargen::Eth_IP, "E_Eth_Comp_IP", {"192", "168", "0", "6"}, "_Dest");
            out.push_back(text(pargen::Eth_PORT_Dest, "E_Eth_Comp_Port", "10001"));
            break;
        case 4:
            add_ethernet(out, "E_EthNetIP_", "CB_EthNetIP_En_GAT", "44818");
            // This reaches the port because add_ethernet appends it last; it has to stay directly
            // after that call. A fixed element is not read from the file and is written with its
            // default, whatever the box holds.
            out.back().fixed = true;  // EtherNet/IP always listens on 44818
            out.push_back(text(pargen::Num_Byte_IN, "E_EthNetIP_NByteIN", "500"));
            out.push_back(text(pargen::Num_Byte_OUT, "E_EthNetIP_NByteOUT", "500"));
            break;
        case 5:
        case 10:
            out.push_back(text(pargen::DN_ID_Device, "E_DN_ID", "3"));
            out.push_back(index(pargen::DN_Baud, "CB_DN_Baud", "2", kDeviceNetBaud));
            out.push_back(text(pargen::DN_Num_Byte_IN, "E_DN_ByteIN", "30"));
            out.push_back(text(pargen::DN_Num_Byte_OUT, "E_DN_ByteOUT", "25"));
            break;
        case 6:
        case 16:
        case 1006:
            add_ethernet(out, "E_PROFINET_", "CB_PROFINET_En_GAT", "34964");
            out.push_back(text(pargen::Profinet_Name_Of_Station, "E_PROFINET_Name_Station", "DeviceName1"));
            out.push_back(flag(pargen::PROFINET_ENABLE_DIAGNOSTIC, "CB_PROFINET_En_Diagnostic"));
            out.push_back(flag(pargen::PROFINET_ENABLE_EXTENDED_DIAGNOSTIC, "CB_PROFINET_En_Extended_Diagnostic"));
            break;
        case 7:
            add_bacnet_server(out);
            break;
        case 8:
        case 13:
            out.push_back(text(pargen::CANopen_ID, "E_ID_CANopen", "5"));
            // Position 8 is 1000K here and in the list of models 11 and 12, but the lists differ
            // at the start: position 2 is 50K here and 62.5K there.
            out.push_back(index(pargen::CANopen_Baud, "CB_Baud_CANopen", "8", kCANBaud));
            out.push_back(flag(pargen::CANopen_Set_Operational, "CB_Set_Ope_CANopen"));
            out.push_back(flag(pargen::CANopen_Net_Operational, "CB_Net_Ope_CANopen"));
            out.push_back(text(pargen::CANopen_Delay, "E_NO_Delay_CANopen", "10"));
            out.push_back(text(pargen::CANopen_SDO_Timeout, "E_SDO_TO_CANopen", "10000"));
            break;
        case 9:
            // The BACnet client table asks for the type and the compiler for the
            // address, so the BACnet master keeps both (its other boxes stay in memory).
            out.push_back(index(pargen::BACnet_Master_Type, "CB_BACnet_Type", "0", kBACnetType));
            add_octets(out, pargen::Eth_IP, "E_IP", kIP);
            add_octets(out, pargen::Eth_SM, "E_SM", kMask);
            break;
        case 11:
        case 12: out.push_back(index(pargen::CAN_Baud, "CB_Baud_CAN", "8", kCANModelBaud)); break;
        case 14:
            add_iec61850_server(out);
            break;
        default:
            break;
    }
}

// Check_Pargen repeats this list of models to check the address and mask added for them; change
// both together.
bool has_programming_port(int model) { return model == 0 || model == 5 || model == 8 || model == 11; }

Elements elements_of(int model) {
    Elements out;
    add_profibus_master(out, model);
    add_model_block(out, model);
    if (has_programming_port(model)) {
        // The port reuses the Eth_IP and Eth_SM names. That works because none of the models with
        // a programming port has an Ethernet block of its own; otherwise the same element would
        // appear twice and both groups of boxes would read the same values.
        add_octets(out, pargen::Eth_IP, "E_Prog_IP", kIP);
        add_octets(out, pargen::Eth_SM, "E_Prog_SM", kMask);
    }
    return out;
}

// One element's stored text into its control's value; the default stays where
// the text gives no usable value.
void read_value(Pargen_Settings& s, const Pargen_Element& e, const std::string& text) {
    switch (e.form) {
        case F::Text:
            // Taken over without a range check, so a number outside its limits reaches the box and
            // is refused later by Check_Pargen.
            s.set(e.control, text);
            break;
        case F::Flag:
            // Any text other than "1" clears the box; unlike an index, a flag does not fall back
            // to its default when the text is unusable.
            s.set_flag(e.control, text == "1");
            break;
        case F::Int_Flag:
            // Text that gives no number yields an empty optional, which does not equal 1, so the
            // box is cleared.
            s.set_flag(e.control, Parse_Int(text) == 1);
            break;
        case F::Index:
            // A number outside the list becomes -1, nothing selected, whereas text that is no
            // number leaves the default. For the three Modbus parities "2" selects Odd, "3"
            // selects nothing and "abc" keeps position 0.
            if (auto v = Parse_Int(text)) s.set(e.control, std::to_string(Index_In_List(*v, e.items.size())));
            break;
        // Item and Data_Rate are not used by the element lists built here.
        default:
            break;
    }
}

}  // namespace

const std::string& Pargen_Settings::text(std::string_view control) const {
    // The function returns a reference, so the empty text for an unknown control has to live
    // beyond the call.
    static const std::string empty;
    auto it = values.find(control);
    return it == values.end() ? empty : it->second;
}

// A control without an entry gives -1, the same as a list with nothing selected.
int Pargen_Settings::index(std::string_view control) const { return Str_To_Int_Def(text(control), -1); }

// Builds a model's list on first use and returns a reference that callers may keep: std::map does
// not move its entries when other models are added, and the item spans point to constant arrays
// that last as long as the program.
const std::vector<Pargen_Element>& Pargen_Elements(int model) {
    static std::map<int, Elements> by_model;
    auto it = by_model.find(model);
    if (it == by_model.end()) it = by_model.emplace(model, elements_of(model)).first;
    return it->second;
}

std::span<const std::string_view> Modbus_Baud_Items() { return kModbusBaud; }
std::span<const std::string_view> Modbus_Parity_Items() { return kModbusParity; }
std::span<const std::string_view> BACnet_Parity_Items() { return kBACnetParity; }
std::span<const std::string_view> DeviceNet_Baud_Items() { return kDeviceNetBaud; }
std::span<const std::string_view> BACnet_Type_Items() { return kBACnetType; }
std::span<const std::string_view> CAN_Baud_Items() { return kCANBaud; }
std::span<const std::string_view> CAN_Model_Baud_Items() { return kCANModelBaud; }
// Also the source of the list size against which a stored PROFIBUS position is checked when the
// file is read.
std::span<const std::string_view> Pargen_Profi_Baud_Items(int model) {
    if (is_can_model(model)) return kCANModelProfiBaud;
    return Profi_Baud_Items();
}

// Gives each box of the model an entry, flags included as the text "0", so a later read has to
// touch just the elements it finds.
Pargen_Settings Pargen_Element_Defaults(int model) {
    Pargen_Settings s;
    for (const Pargen_Element& e : Pargen_Elements(model)) s.set(e.control, e.default_value);
    return s;
}

// Differs on purpose from a file that lacks these elements: a project without a file starts with
// the input register flag set, while an existing file without that element shows it cleared.
Pargen_Settings Pargen_No_File_Defaults(int model) {
    Pargen_Settings s = Pargen_Element_Defaults(model);
    if (model == 0) s.set_flag("CB_Modbus_Slave_Read_IR", true);
    if (model == 1) s.set_flag("CB_Modbus_TCP_Slave_Read_IR", true);
    // The test keeps the station name from being added to models without that box. Where it
    // exists, "devicename1" replaces the element default "DeviceName1".
    if (s.values.count("E_PROFINET_Name_Station")) s.set("E_PROFINET_Name_Station", "devicename1");
    return s;
}

Pargen_Settings Read_Pargen(const platform::XmlNode& root, int model) {
    Pargen_Settings s = Pargen_Element_Defaults(model);
    for (const Pargen_Element& e : Pargen_Elements(model)) {
        // The default set above stays in place, so a different port in the file of model 4 has no
        // effect.
        if (e.fixed) continue;
        // An element without text keeps its default, and one bad element does not stop the others
        // from being read.
        if (const std::optional<std::string> text = root.child(e.name).text()) read_value(s, e, *text);
    }
    return s;
}

void Write_Pargen(const Pargen_Settings& settings, int model, platform::XmlDocument& doc) {
    // Starts from an empty document, so elements of an earlier model or content do not remain.
    doc.clear();
    platform::XmlNode root = doc.add_root(Pargen_Root);
    doc.add_comment(Pargen_Version_Comment(model));
    // Gives -1 for models without this box, which does no harm: only the two description flags of
    // model 7 depend on the type.
    const int bacnet_type = settings.index("CB_BACnet_Type");
    for (const Pargen_Element& e : Pargen_Elements(model)) {
        if (e.written_for_bacnet_type != Any_BACnet_Type && e.written_for_bacnet_type != bacnet_type) continue;
        if (e.fixed) {
            root.add_child(e.name, e.default_value);
        } else if (e.form == F::Index) {
            // Passing through the integer writes "-1" for an empty selection, and reading that
            // back gives -1 again, so the state survives a save and load.
            root.add_child(e.name, std::to_string(settings.index(e.control)));
        } else if (e.form == F::Flag || e.form == F::Int_Flag) {
            root.add_child(e.name, settings.flag(e.control) ? "1" : "0");
        } else {
            root.add_child(e.name, settings.text(e.control));
        }
    }
}

// A file that does not exist is a normal start and gives the no-file defaults; one that exists but
// cannot be loaded gives the error, so the caller can tell a new project from a damaged file.
platform::Result<Pargen_Settings> Load_Pargen_File(const std::string& path, int model) {
    if (!platform::file_exists(path)) return Pargen_No_File_Defaults(model);
    platform::XmlDocument doc;
    if (platform::Status loaded = doc.load_file(path); !loaded) return loaded.error();
    return Read_Pargen(doc.root(), model);
}

// Writes the settings as they are, without running Check_Pargen. Access is limited to the owner
// because model 14 stores its server password and TLS key password here.
platform::Status Save_Pargen_File(const std::string& path, const Pargen_Settings& settings, int model) {
    platform::XmlDocument doc;
    Write_Pargen(settings, model, doc);
    return doc.save_file(path, platform::FileAccess::OwnerOnly);
}
