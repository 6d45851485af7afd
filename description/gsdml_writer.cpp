/*
 * Turns a saved project into a GSDML document. Load_PROFINET_Slaves reads the flags and the slaves
 * from two XML files, Sort_PROFINET_Slaves puts the slaves in address order, and Build_GSDML
 * renders them with the model's texts from Init_GSDML_Texts. Sorting has to come before building,
 * because module ident numbers count positions in the list. The builder hands one Element_Lines
 * through the add_ helpers, which append to it in document order. The parts refer to each other
 * through id strings, so an id changed in one helper must change in the others and in the text
 * tables too.
 */
#include "description/gsdml_writer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/int_text.h"
#include "description/description_text.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

namespace {

constexpr const char* kNamespace = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// One above the highest slave address, so the diagnostic module never takes a slot that a slave is
// fixed in.
constexpr int kDiagnosticSlot = 127;
constexpr int kMaxSlaveAddress = 126;

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

// Works one character at a time, so the ampersand of an entity it has just written is not escaped
// again: R&D becomes R&amp;D. A single quote can stay as it is, because attribute values are put
// in double quotes.
std::string escaped(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The document as lines, one element a line, indented one tab per level.
class Element_Lines {
public:
    void open(const char* name, Attributes attributes = {}) {
        add("<" + name_and(name, attributes) + ">");
        ++depth_;
    }
    // Steps back before writing, which puts the end tag in the column of its start tag. The name
    // is not compared with the one opened, so callers must close in reverse order and exactly once
    // per open; one close too many makes depth_ negative, and the cast in add would ask for an
    // enormous string.
    void close(const char* name) {
        --depth_;
        add(std::string("</") + name + ">");
    }
    void empty(const char* name, Attributes attributes = {}) { add("<" + name_and(name, attributes) + "/>"); }
    void with_text(const char* name, const std::string& text) {
        add(std::string("<") + name + ">" + escaped(text) + "</" + name + ">");
    }
    // One line holding an element and its one empty child.
    void with_child(const char* name, const char* child, Attributes attributes) {
        add(std::string("<") + name + "><" + name_and(child, attributes) + "/></" + name + ">");
    }
    // The text goes in unescaped, so it must not contain two hyphens in a row, which XML forbids
    // inside a comment.
    void comment(const std::string& text) { add("<!-- " + text + " -->"); }
    void add(const std::string& line) { lines_.push_back(std::string(static_cast<size_t>(depth_), '\t') + line); }

    const Text_Lines& lines() const { return lines_; }

private:
    static std::string name_and(const char* name, Attributes attributes) {
        std::string out = name;
        for (const auto& [key, value] : attributes) out += std::string(" ") + key + "=\"" + escaped(value) + "\"";
        return out;
    }

    Text_Lines lines_;
    // Number of elements opened and not yet closed; 0 before the root element and again after it.
    int depth_ = 0;
};

std::string ident(uint32_t value) { return "0x" + Hex_Upper(value, 8); }

void add_profile_header(Element_Lines& x) {
    x.open("ProfileHeader");
    x.with_text("ProfileIdentification", "PROFINET Device Profile");
    x.with_text("ProfileRevision", "1.00");
    x.with_text("ProfileName", "Device Profile for PROFINET Devices");
    x.with_text("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
    x.with_text("ProfileClassID", "Device");
    x.open("ISO15745Reference");
    x.with_text("ISO15745Part", "4");
    x.with_text("ISO15745Edition", "1");
    x.with_text("ProfileTechnology", "GSDML");
    x.close("ISO15745Reference");
    x.close("ProfileHeader");
}

void add_access_point(Element_Lines& x, const GSDML_Texts& t, const PROFINET_Project& p) {
    x.open("DeviceAccessPointList");
    // Slots 0..127 span the highest slave address, 126, and the diagnostic slot 127, so both
    // constants and this range have to change together.
    x.open("DeviceAccessPointItem", {{"PNIO_Version", "V2.3"},
                                     {"RequiredSchemaVersion", "V2.25"},
                                     {"ID", "IDD_1"},
                                     {"PhysicalSlots", "0..127"},
                                     {"ModuleIdentNumber", "0x00000001"},
                                     {"MinDeviceInterval", "64"},
                                     {"ImplementationType", "SERIAL"},
                                     {"DNS_CompatibleName", "SERIAL"},
                                     {"FixedInSlots", "0"},
                                     {"ObjectUUID_LocalIndex", "1"},
                                     {"MultipleWriteSupported", "true"},
                                     {"MaxSupportedRecordSize", "8192"},
                                     {"ParameterizationSpeedupSupported", "true"},
                                     {"PowerOnToCommReady", "350"},
                                     {"DeviceAccessSupported", "true"},
                                     {"CheckDeviceID_Allowed", "false"},
                                     {"NameOfStationNotTransferable", "true"}});
    x.open("ModuleInfo");
    x.empty("Name", {{"TextId", "IDT_NAME_DAP1"}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_DAP1"}});
    x.empty("VendorName", {{"Value", t.Vendor_Text}});
    x.empty("OrderNumber", {{"Value", t.Order_Number}});
    x.close("ModuleInfo");

    x.open("SubslotList");
    x.empty("SubslotItem", {{"SubslotNumber", "1"}, {"TextId", "IDT_SUBSLOT_1"}});
    // This subslot number and the next two come back below at the interface submodule and the two
    // ports, and have to stay equal there.
    x.empty("SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
    x.empty("SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
    x.empty("SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});
    x.close("SubslotList");
    x.empty("IOConfigData", {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});

    x.open("UseableModules");
    // A slave with address 5 gives a reference to IDM_5 fixed in slot 5. The target must match the
    // ID that add_slave_module writes for the same slave.
    for (const PROFINET_Slave& s : p.PROFINET_Slaves) {
        const std::string a = std::to_string(s.Slave_Address);
        x.empty("ModuleItemRef", {{"ModuleItemTarget", "IDM_" + a}, {"FixedInSlots", a}});
    }
    // Build_GSDML writes the module IDM_D under the same flag, so this reference does not appear
    // without its target.
    if (p.Diag_Enabled)
        x.empty("ModuleItemRef", {{"ModuleItemTarget", "IDM_D"}, {"FixedInSlots", std::to_string(kDiagnosticSlot)}});
    x.close("UseableModules");

    x.open("VirtualSubmoduleList");
    x.open("VirtualSubmoduleItem", {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
    x.empty("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    x.open("ModuleInfo");
    x.empty("Name", {{"TextId", "IDT_NAME_VS1"}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_VS1"}});
    x.close("ModuleInfo");
    x.close("VirtualSubmoduleItem");
    x.close("VirtualSubmoduleList");

    x.open("SystemDefinedSubmoduleList");
    x.open("InterfaceSubmoduleItem", {{"ID", "IDS_I"},
                                      {"SubmoduleIdentNumber", "0x00000001"},
                                      {"SubslotNumber", "32768"},
                                      {"TextId", "IDT_NAME_IS"},
                                      {"SupportedRT_Classes", "RT_CLASS_1"},
                                      {"SupportedProtocols", "SNMP;LLDP"},
                                      {"SupportedMibs", "MIB2"}});
    x.open("ApplicationRelations");
    x.empty("TimingProperties", {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
    x.close("ApplicationRelations");
    x.close("InterfaceSubmoduleItem");
    // The port number builds the ids: port 1 becomes IDS_P1 in subslot 32769 with the text
    // IDT_NAME_PS1. A third port would also need a SubslotItem above and its texts in
    // kLeadingTexts.
    const std::pair<const char*, const char*> ports[] = {{"1", "32769"}, {"2", "32770"}};
    for (const auto& [port, subslot] : ports) {
        const std::string n = port;
        x.empty("PortSubmoduleItem", {{"ID", "IDS_P" + n},
                                      {"SubmoduleIdentNumber", "0x00000002"},
                                      {"SubslotNumber", subslot},
                                      {"TextId", "IDT_NAME_PS" + n},
                                      {"MaxPortRxDelay", "350"},
                                      {"MaxPortTxDelay", "160"}});
    }
    x.close("SystemDefinedSubmoduleList");
    x.comment("This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).");
    // The line already brings its own comment marks, so it goes through add; comment would wrap a
    // second pair around it.
    x.add(R"(<!-- <FieldbusIntegrationSlots MaxSupported="127" Range="100..9999" /-->)");
    x.close("DeviceAccessPointItem");
    x.close("DeviceAccessPointList");
}

void add_module_info(Element_Lines& x, const std::string& name_id, const std::string& info_id) {
    x.open("ModuleInfo");
    x.empty("Name", {{"TextId", name_id}});
    x.empty("InfoText", {{"TextId", info_id}});
    x.close("ModuleInfo");
}

// Two numbers identify the slave: its address goes into the ids, its position in the list into the
// ident numbers of module and submodule. Slaves at addresses 5 and 9 become IDM_5 with ident 1 and
// IDM_9 with ident 2, so putting a slave at 3 in front raises both idents by one.
void add_slave_module(Element_Lines& x, const PROFINET_Slave& s, uint32_t position) {
    const std::string a = std::to_string(s.Slave_Address);
    // Prefix of the module's name, channel and menu ids; add_text_list builds the same strings
    // again for their texts.
    const std::string m = "IDT_NAME_M" + a;
    x.open("ModuleItem", {{"ID", "IDM_" + a}, {"ModuleIdentNumber", ident(position)}});
    x.open("ModuleInfo");
    x.empty("Name", {{"TextId", m}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_M" + a}});
    x.empty("OrderNumber", {{"Value", "12345-0040-M"}});
    x.close("ModuleInfo");
    x.open("VirtualSubmoduleList");
    x.open("VirtualSubmoduleItem", {{"ID", "IDM_" + a}, {"SubmoduleIdentNumber", ident(position)}});
    x.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    // A direction with 0 bytes gets no element instead of a data item of length 0; with 0 in both,
    // IOData stays as an empty pair of tags.
    if (s.In_Bytes > 0)
        x.with_child("Input", "DataItem",
                     {{"DataType", "OctetString"}, {"Length", std::to_string(s.In_Bytes)}, {"TextId", "IDT_Input_1"}});
    if (s.Out_Bytes > 0)
        x.with_child(
            "Output", "DataItem",
            {{"DataType", "OctetString"}, {"Length", std::to_string(s.Out_Bytes)}, {"TextId", "IDT_Output_1"}});
    x.close("IOData");
    x.open("RecordDataList");
    // The record is two bytes long, matching the two zero bytes of Const. The parameter lies over
    // them in bits 0 and 1 of the first byte, and two bits are enough for its values 0 to 2.
    x.open("ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
    x.empty("Name", {{"TextId", m + "_IDT_REF_channel"}});
    x.empty("Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
    // The default 2 is the entry "Continue operation" of the value list named in ValueItemTarget.
    // Allowing a further value also needs an Assign in add_value_and_category_lists and a text for
    // it.
    x.empty("Ref", {{"TextId", "IDT_REF_reaction_to_cpu_stop"},
                    {"Visible", "true"},
                    {"DataType", "BitArea"},
                    {"ByteOffset", "0"},
                    {"BitOffset", "0"},
                    {"BitLength", "2"},
                    {"DefaultValue", "2"},
                    {"AllowedValues", "0..2"},
                    {"ValueItemTarget", "IDV_reaction_to_cpu_stop"},
                    {"ID", "IDT_REF_reaction_to_cpu_stop"}});
    x.open("MenuList");
    x.open("MenuItem", {{"ID", m + "_IDT_REF_channel"}});
    x.empty("Name", {{"TextId", m + "_IDT_REF_channel"}});
    x.empty("MenuRef", {{"MenuTarget", m + "_Base_Parameters"}});
    x.close("MenuItem");
    x.open("MenuItem", {{"ID", m + "_Base_Parameters"}});
    x.empty("Name", {{"TextId", m + "_Base_Parameters"}});
    x.empty("ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});
    x.close("MenuItem");
    x.close("MenuList");
    x.close("ParameterRecordDataItem");
    x.close("RecordDataList");
    add_module_info(x, m, "IDT_INFO_M" + a);
    x.close("VirtualSubmoduleItem");
    x.close("VirtualSubmoduleList");
    x.close("ModuleItem");
}

// Describes one input area whose length follows from the number of slaves. With 9 slaves it is 9
// bytes in the extended form, otherwise (9 + 7) / 8 = 2 bytes, the division being rounded up so
// that the ninth slave still has its bit.
void add_diagnostic_module(Element_Lines& x, const PROFINET_Project& p) {
    const auto n = static_cast<uint32_t>(p.PROFINET_Slaves.size());
    // One byte per slave with the extended diagnostic, else one bit per slave.
    const uint32_t length = p.Ext_Diag_Enabled ? n : (n + 7) / 8;
    // The slaves use the ident numbers 1 to n, so n + 1 is the next free one: 4 for three slaves.
    // It shifts when a slave is added or removed.
    x.open("ModuleItem", {{"ID", "IDM_D"}, {"ModuleIdentNumber", ident(n + 1)}});
    x.open("ModuleInfo");
    x.empty("Name", {{"TextId", "IDT_NAME_MD"}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_MD"}});
    x.empty("OrderNumber", {{"Value", "12345-0040-M"}});
    x.close("ModuleInfo");
    x.open("VirtualSubmoduleList");
    x.open("VirtualSubmoduleItem", {{"ID", "IDM_D"}, {"SubmoduleIdentNumber", ident(kDiagnosticSlot)}});
    x.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    x.with_child("Input", "DataItem",
                 {{"DataType", "OctetString"}, {"Length", std::to_string(length)}, {"TextId", "IDT_Input_1"}});
    x.close("IOData");
    add_module_info(x, "IDT_NAME_MD", "IDT_INFO_MD");
    x.close("VirtualSubmoduleItem");
    x.close("VirtualSubmoduleList");
    x.close("ModuleItem");
}

void add_value_and_category_lists(Element_Lines& x) {
    x.open("ValueList");
    x.open("ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}});
    x.open("Assignments");
    // Content is the number stored in the parameter's two bits. The spelling of the TextId must
    // stay equal to that in kValueFirstTexts, or the choice loses its text.
    x.empty("Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
    x.empty("Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
    x.empty("Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});
    x.close("Assignments");
    x.close("ValueItem");
    x.close("ValueList");

    x.open("CategoryList");
    x.open("CategoryItem", {{"ID", "IDC_DI"}, {"TextId", "IDT_CATEGORY_DI"}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_DI"}});
    x.close("CategoryItem");
    x.open("CategoryItem", {{"ID", "IDC_DO"}, {"TextId", "IDT_CATEGORY_DO"}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_DO"}});
    x.close("CategoryItem");
    x.close("CategoryList");
}

struct Text_Pair {
    const char* id;
    const char* value;
};

constexpr Text_Pair kLeadingTexts[] = {
    {"IDT_INFO_Device", "Velmaro Gateways"},
    {"IDT_NAME_DAP1", "PROFIBUSMaster"},
    {"IDT_INFO_DAP1", "PROFIBUS Adapter"},
    {"IDT_SUBSLOT_1", "Subslot 1"},
    {"IDT_SUBSLOT_Interface", "Interface"},
    {"IDT_SUBSLOT_Port1", "Port 1"},
    {"IDT_SUBSLOT_Port2", "Port 2"},
    {"IDT_RECORD_NAME_Head", "Parameters of head module"},
    {"IDT_REF_Power", "Percent power"},
    {"IDT_NAME_VS1", "Submodule V1"},
    {"IDT_INFO_VS1", "Description of submodule V1"},
    {"IDT_NAME_IS", "I"},
    {"IDT_NAME_PS1", "P1"},
    {"IDT_NAME_PS2", "P2"},
};

// Written after the texts of slaves and diagnostic module. IDT_Input_1 and IDT_Output_1 stand here
// once because the data items of all modules share them.
constexpr Text_Pair kTrailingTexts[] = {
    {"IDT_NAME_FAP", "FAP for PROFIBUSMaster"},
    {"IDT_INFO_FAP", "Description of FAP for PROFIBUSMaster"},
    {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
    {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
    {"IDT_NAME_M_PB1", "PROFIBUSMaster"},
    {"IDT_INFO_M_PB1", "Description of PROFIBUSMaster"},
    {"IDT_NAME_S_PB1", "Module of a PROFIBUSMaster"},
    {"IDT_INFO_S_PB1", "Description of module of a PROFIBUSMaster"},
    {"IDT_PB_Input", "Digital input PROFIBUSMaster"},
    {"IDT_PB_InputBit0", "Digital input bit PROFIBUSMaster"},
    {"IDT_Input_1", "Input byte"},
    {"IDT_Output_1", "Output byte"},
    {"IDT_CATEGORY_DI", "Digital Input"},
    {"IDT_INFO_DI", "Description of digital input"},
    {"IDT_CATEGORY_DO", "Digital output"},
    {"IDT_INFO_DO", "Description of digital output"},
    {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
};

// These three stand with the value first.
constexpr Text_Pair kValueFirstTexts[] = {
    {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value"},
    {"IDT_ASSIGN_do_values_will_hold", "Keep last value"},
    {"IDT_ASSIGN_do_continue_counting", "Continue operation"},
};

void add_text(Element_Lines& x, const std::string& id, const std::string& value) {
    x.empty("Text", {{"TextId", id}, {"Value", value}});
}

// Supplies the text for the ids used in the other sections: fixed ones from the tables, the rest
// generated from the same slaves and the same flag as the modules.
void add_text_list(Element_Lines& x, const PROFINET_Project& p) {
    x.open("ExternalTextList");
    x.open("PrimaryLanguage");
    for (const Text_Pair& t : kLeadingTexts) add_text(x, t.id, t.value);
    for (const PROFINET_Slave& s : p.PROFINET_Slaves) {
        const std::string a = std::to_string(s.Slave_Address);
        add_text(x, "IDT_NAME_M" + a, "Module_" + a);
        add_text(x, "IDT_INFO_M" + a, "device PROFIBUSSlave" + a);
        add_text(x, "IDT_NAME_M" + a + "_IDT_REF_channel", "Canale x");
        add_text(x, "IDT_NAME_M" + a + "_Base_Parameters", "Base Parameters");
    }
    if (p.Diag_Enabled) {
        add_text(x, "IDT_NAME_MD", "Module_Diagnostic");
        add_text(x, "IDT_INFO_MD", "Diagnostic");
    }
    for (const Text_Pair& t : kTrailingTexts) add_text(x, t.id, t.value);
    // Just the order of the attributes differs from add_text, which means nothing to an XML
    // reader.
    for (const Text_Pair& t : kValueFirstTexts) x.empty("Text", {{"Value", t.value}, {"TextId", t.id}});
    x.close("PrimaryLanguage");
    x.close("ExternalTextList");
}

platform::Error slave_error(const std::string& file, size_t index, const std::string& what) {
    return {"Error in \"" + file + "\", Device " + std::to_string(index + 1) + ": " + what, file, 0};
}

// One of ID, Num_Inp and Num_Out as a decimal number within 0 to max.
platform::Result<uint8_t> read_byte(const platform::XmlNode& device, const char* name, int64_t max,
                                    const std::string& file, size_t index) {
    const std::optional<std::string> text = device.child_text(name);
    if (!text) return slave_error(file, index, std::string("the element ") + name + " is missing.");
    const std::optional<int64_t> value = Parse_Decimal(*text);
    if (!value) return slave_error(file, index, std::string(name) + " \"" + *text + "\" is not a decimal number.");
    // The value is still 64 bits wide here, so the range is tested before narrowing: 300 is
    // refused, where a direct cast to uint8_t would turn it into 44.
    if (*value < 0 || *value > max)
        return slave_error(file, index,
                           std::string(name) + " " + *text + " is not within 0 to " + std::to_string(max) + ".");
    return static_cast<uint8_t>(*value);
}

}  // namespace

GSDML_Texts Init_GSDML_Texts(int model_type) {
    GSDML_Texts t;
    t.Vendor_ID = "0xD4E9";
    t.Device_Ident = "0x0042";
    t.Main_Family = "Gateway";
    t.Vendor_Text = "Velmaro";
    switch (model_type) {
        case 6:
            t.Product_Family = "DX59107";
            t.Order_Number = "DX59107-A1";
            t.File_Code = "DX59107";
            break;
        case 16:
            t.Product_Family = "DX59117";
            t.Order_Number = "DX59117";
            t.File_Code = "DX59117";
            break;
        // Another model gets general texts and no File_Code, so that field stays empty.
        default:
            t.Product_Family = "Velmaro Converters";
            t.Order_Number = "DX59127-A1";
            break;
    }
    return t;
}

// Stops at the first problem and returns its error alone, so a caller never gets a partly filled
// project. The flags are read before the slaves, and a pargen_file that fails to load therefore
// ends the call before net_profi_file is opened.
platform::Result<PROFINET_Project> Load_PROFINET_Slaves(const std::string& pargen_file,
                                                        const std::string& net_profi_file) {
    PROFINET_Project project;
    platform::XmlDocument XML1;
    if (platform::file_exists(pargen_file)) {
        if (platform::Status loaded = XML1.load_file(pargen_file); !loaded) return loaded.error();
        const platform::XmlNode root = XML1.root();
        // child_text gives an optional, and one without a value compares unequal to "1"; a missing
        // element thus needs no test of its own.
        project.Diag_Enabled = root.child_text("PROFINET_ENABLE_DIAGNOSTIC") == "1";
        project.Ext_Diag_Enabled = root.child_text("PROFINET_ENABLE_EXTENDED_DIAGNOSTIC") == "1";
    }
    if (!platform::file_exists(net_profi_file)) return project;

    platform::XmlDocument XML_PN;
    if (platform::Status loaded = XML_PN.load_file(net_profi_file); !loaded) return loaded.error();
    const std::vector<platform::XmlNode> devices = XML_PN.root().elements();
    if (devices.size() > Max_PROFINET_Slaves)
        return platform::Error{"\"" + net_profi_file + "\" holds " + std::to_string(devices.size()) +
                                   " slaves; a PROFINET description takes at most " +
                                   std::to_string(Max_PROFINET_Slaves) + ".",
                               net_profi_file, 0};
    for (size_t i = 0; i < devices.size(); ++i) {
        const platform::Result<uint8_t> id = read_byte(devices[i], "ID", kMaxSlaveAddress, net_profi_file, i);
        if (!id) return id.error();
        const platform::Result<uint8_t> in = read_byte(devices[i], "Num_Inp", 255, net_profi_file, i);
        if (!in) return in.error();
        const platform::Result<uint8_t> out = read_byte(devices[i], "Num_Out", 255, net_profi_file, i);
        if (!out) return out.error();
        // Follows the member order of PROFINET_Slave, address, input, output; the three have the
        // same type, so a swap would compile unnoticed.
        project.PROFINET_Slaves.push_back({*id, *in, *out});
    }
    return project;
}

void Sort_PROFINET_Slaves(std::vector<PROFINET_Slave>& slaves) {
    // With equal addresses neither compares as smaller, and the stable sort then leaves them in
    // file order; 9, 3, 3 becomes 3, 3, 9. Repeated runs thus give the same ident numbers.
    std::stable_sort(slaves.begin(), slaves.end(), [](const PROFINET_Slave& a, const PROFINET_Slave& b) {
        return a.Slave_Address < b.Slave_Address;
    });
}

// Works from its two arguments alone and neither sorts the slaves nor checks their values, leaving
// both to the steps before it.
std::string Build_GSDML(const GSDML_Texts& t, const PROFINET_Project& p) {
    Element_Lines x;
    x.add(R"(<?xml version="1.0" encoding="iso-8859-1"?>)");
    x.comment("A fieldbus integration example.");
    // schemaLocation is a pair, the namespace and the place of its schema, parted by a blank; the
    // doubled backslashes reach the file as single ones.
    x.open("ISO15745Profile",
           {{"xmlns", kNamespace},
            {"xmlns:xsi", kSchemaInstance},
            {"xsi:schemaLocation", std::string(kNamespace) + " ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd"}});
    add_profile_header(x);
    x.open("ProfileBody");
    x.open("DeviceIdentity", {{"VendorID", t.Vendor_ID}, {"DeviceID", t.Device_Ident}});
    x.empty("InfoText", {{"TextId", "IDT_INFO_Device"}});
    x.empty("VendorName", {{"Value", t.Vendor_Text}});
    x.close("DeviceIdentity");
    x.open("DeviceFunction");
    x.empty("Family", {{"MainFamily", t.Main_Family}, {"ProductFamily", t.Product_Family}});
    x.close("DeviceFunction");
    x.open("ApplicationProcess");
    add_access_point(x, t, p);

    x.open("ModuleList");
    x.comment(R"(The "normal" module carrying the FAP.)");
    // Starts at 1 and grows by one per slave, in step with the n + 1 of add_diagnostic_module;
    // another start would make the ident numbers collide or leave a gap.
    uint32_t position = 1;
    for (const PROFINET_Slave& s : p.PROFINET_Slaves) add_slave_module(x, s, position++);
    if (p.Diag_Enabled) add_diagnostic_module(x, p);
    x.close("ModuleList");

    add_value_and_category_lists(x);
    add_text_list(x, p);
    x.close("ApplicationProcess");
    x.close("ProfileBody");
    x.close("ISO15745Profile");
    return Join_CRLF(x.lines());
}
