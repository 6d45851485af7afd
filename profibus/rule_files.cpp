/*
 * Converts the rules of the slaves to and from rows of one XML file, driven by attribute tables
 * that pair each attribute name with a member of the rule type. The same table serves writing and
 * reading, so the two directions cannot drift apart. Reading looks up the owner of each row by
 * address and appends the rule to that device, or sets the row aside with its section, row number,
 * element name and attributes. Writing puts out the rules device by device and then the rows set
 * aside for that section. The values pass through as text; only the owner's address is converted
 * to a number.
 */
#include "profibus/rule_files.h"

#include <optional>
#include <span>
#include <string>

#include "app/int_text.h"

using platform::Error;
using platform::Status;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

// One attribute of a row, in writing order. The owner's address has no field
// of the rule (field is null); a required attribute that is missing stops the
// read, any other keeps the value that a new rule has.
template <class Rule>
struct Rule_Attribute {
    const char* name;
    // A pointer to a text member, so a value is copied in and out without being parsed or checked.
    std::string Rule::*field;
    // Looked at only when reading, and not for a null field, which read_rows skips before it gets
    // to this flag.
    bool required;
};

constexpr bool Required = true, Optional = false;

const Rule_Attribute<TBACnet_Rule> kBACnet[] = {
    {"Data_Type", &TBACnet_Rule::DataType, Required},
    {"Eng_Unit", &TBACnet_Rule::EngUnit, Required},
    {"ID_PROFIBUS", nullptr, Optional},
    {"Position", &TBACnet_Rule::Position, Required},
    {"Bit", &TBACnet_Rule::StartBit, Required},
    {"Length", &TBACnet_Rule::Length, Required},
    {"Swap", &TBACnet_Rule::Swap, Optional},
    {"Mnemonic", &TBACnet_Rule::Mnemonic, Required},
};

using IEC = TIEC61850_Server;
const Rule_Attribute<IEC> kIEC61850[] = {
    {"Enable", &IEC::Enable, Optional},
    {"Name", &IEC::Name, Optional},
    {"Type", &IEC::DataType, Optional},
    {"Length", &IEC::Length, Optional},
    {"ReadOnly", &IEC::ReadOnly, Optional},
    {"ID_PROFIBUS", nullptr, Optional},
    {"Position", &IEC::Position, Optional},
    {"StartBit", &IEC::StartBit, Optional},
    {"Conversion", &IEC::Conversion, Optional},
    {"MultiplicationFactor", &IEC::MoltFactor, Optional},
    {"Swap", &IEC::Swap, Optional},
    {"SwapWord", &IEC::SwapWord, Optional},
    {"Mnemonic", &IEC::Mnemonic, Optional},
};

// The MQTT rows carry no Channel, Swap or SwapWord: those stay as a new rule has them.
using Pub = TMQTT_Publish;
const Rule_Attribute<Pub> kPublish[] = {
    {"Topic", &Pub::Topic, Required},
    {"Retained", &Pub::Retained, Required},
    {"QoS", &Pub::QoS, Required},
    {"DataType", &Pub::DataType, Optional},
    {"Dimension", &Pub::Dimension, Optional},
    {"ID_PROFIBUS", nullptr, Optional},
    {"Position", &Pub::Position, Optional},
    {"IPAddress", &Pub::IP_Address, Optional},
    {"InputTemplate", &Pub::Input_Template, Optional},
    {"Template", &Pub::Template, Optional},
    {"OnChange", &Pub::OnChange, Optional},
    {"OnCMD", &Pub::OnCMD, Optional},
    {"OnTimer", &Pub::OnTimer, Optional},
    {"Time", &Pub::Time, Optional},
    {"Mnemonic", &Pub::Mnemonic, Required},
};

using Sub = TMQTT_Subscribe;
const Rule_Attribute<Sub> kSubscribe[] = {
    {"Topic", &Sub::Topic, Required},
    {"Retained", &Sub::Retained, Required},
    {"QoS", &Sub::QoS, Required},
    {"DataType", &Sub::DataType, Optional},
    {"Dimension", &Sub::Dimension, Optional},
    {"ID_PROFIBUS", nullptr, Optional},
    {"Position", &Sub::Position, Optional},
    {"IPAddress", &Sub::IP_Address, Optional},
    {"Port", &Sub::Port, Optional},
    {"EthType", &Sub::Type_, Optional},
    {"InputTemplate", &Sub::Input_Template, Optional},
    {"Template", &Sub::Template, Optional},
    {"Mnemonic", &Sub::Mnemonic, Required},
};

// Selects which list of a device the row functions work on, so one function serves, for example,
// both the read and the write list of BACnet. Callers name the rule type explicitly, because it
// cannot be deduced from a plain table array passed as a span.
template <class Rule>
using Rule_List = std::optional<std::vector<Rule>> Device::*;

// The section name must be the one read_rows was given for the same section, since the rows set
// aside are matched by it.
template <class Rule>
void write_rows(XmlNode section, std::string_view section_name, const std::vector<Device>& devices,
                Rule_List<Rule> list, std::span<const Rule_Attribute<Rule>> attributes,
                const std::vector<Unowned_Rule_Row>& unowned) {
    for (const Device& d : devices) {
        // A device whose list was never created adds no rows, the same as one with an empty list.
        if (!(d.*list)) continue;
        for (const Rule& rule : *(d.*list)) {
            XmlNode row = section.add_child("row");
            // A null field takes the address from the device as it is now, so the rules follow a
            // slave whose ID was changed: rules read under 5 are written with 9 once the device's
            // ID is 9.
            for (const auto& a : attributes)
                row.set_attribute(a.name, a.field ? rule.*(a.field) : std::to_string(d.ID));
        }
    }
    for (const Unowned_Rule_Row& kept : unowned) {
        // One collection holds the rows set aside from all sections of the file; without this test
        // each of them would be written into every section.
        if (kept.section != section_name) continue;
        XmlNode row = section.add_child(kept.element);
        for (const auto& [name, value] : kept.attributes) row.set_attribute(name, value);
    }
}

Status file_error(std::string_view file_name, const std::string& what) {
    return Error{"The file \"" + std::string(file_name) + "\": " + what, std::string(file_name), 0};
}

// Handles the rows in file order, so each slave's rules keep their relative order. The required
// attributes are checked only for a row that has an owner; a row without one is set aside however
// incomplete it is.
template <class Rule>
Status read_rows(int model_type, const XmlNode& section, std::string_view section_name, std::string_view file_name,
                 std::vector<Device>& devices, Rule_List<Rule> list, std::span<const Rule_Attribute<Rule>> attributes,
                 std::vector<Unowned_Rule_Row>& unowned) {
    const std::vector<XmlNode> rows = section.elements();
    for (size_t r = 0; r < rows.size(); ++r) {
        const XmlNode& row = rows[r];
        const std::optional<int32_t> id = Rule_Owner_Address(model_type, row.attribute("ID_PROFIBUS"));
        const int slave = id ? Find_PROFIBUS_Slave(devices, *id) : -1;
        if (slave < 0) {
            // The number counts from 1 within the section and includes owned rows: if only the
            // third row has no owner, it is kept as row 3.
            unowned.push_back({std::string(section_name), r + 1, row.name(), row.attributes()});
            continue;
        }
        // A fresh rule for each row supplies the defaults for the optional attributes that are
        // absent. An attribute that is present but empty still replaces its default.
        Rule rule;
        for (const auto& a : attributes) {
            if (!a.field) continue;
            auto value = row.attribute(a.name);
            if (value) {
                rule.*(a.field) = *value;
            } else if (a.required) {
                // The address can be dereferenced here, because a row without one has already left
                // the loop body through the branch for unowned rows.
                return file_error(file_name, "row " + std::to_string(r + 1) + " of \"" + std::string(section_name) +
                                                 "\" (slave ID " + std::to_string(*id) + ") has no attribute \"" +
                                                 a.name + "\".");
            }
        }
        auto& owner = devices[static_cast<size_t>(slave)].*list;
        // The list comes into being with the first row, so a slave without rows in the file keeps
        // an unset list.
        if (!owner) owner.emplace();
        // Added only after all attributes were taken, so a row that fails leaves no partly filled
        // rule behind.
        owner->push_back(std::move(rule));
    }
    return {};
}

// A section that the file must have, found under the root by name.
template <class Rule>
Status read_section(int model_type, const XmlNode& root, const char* name, std::string_view file_name,
                    std::vector<Device>& devices, Rule_List<Rule> list,
                    std::span<const Rule_Attribute<Rule>> attributes, std::vector<Unowned_Rule_Row>& unowned) {
    // The section is required even when there are no rules; Write_Rule_File adds it in that case
    // too, so its own files can be read back.
    XmlNode section = root.child(name);
    if (!section) return file_error(file_name, "the element \"" + std::string(name) + "\" is missing.");
    return read_rows(model_type, section, name, file_name, devices, list, attributes, unowned);
}

}  // namespace

bool Model_Has_Rule_File(int model_type) { return model_type == 7 || model_type == 14 || model_type == 15; }

void Write_Rule_File(const std::vector<Device>& devices, int model_type, XmlDocument& doc,
                     const std::vector<Unowned_Rule_Row>& unowned) {
    // Salva_XML passes a document that still holds the previous file's content, which has to go
    // for every model, including those that add nothing below.
    doc.clear();
    switch (model_type) {
        case 7: {
            XmlNode root = doc.add_root("BACnet_to_Modbus");
            doc.add_comment("SW_VERSION = 1.201");
            write_rows<TBACnet_Rule>(root.add_child("BACnet_in_Read"), "BACnet_in_Read", devices,
                                     &Device::BACnet_Object_Read_List, kBACnet, unowned);
            write_rows<TBACnet_Rule>(root.add_child("BACnet_in_Write"), "BACnet_in_Write", devices,
                                     &Device::BACnet_Object_Write_List, kBACnet, unowned);
            break;
        }
        case 14: {
            XmlNode root = doc.add_root("IEC61850_Variables");
            doc.add_comment("SW_VERSION = 1.103");
            // The rows of this model stand directly under the root, so the root is the section and
            // its name serves as the section name.
            write_rows<IEC>(root, "IEC61850_Variables", devices, &Device::IEC61850_Server_List, kIEC61850, unowned);
            break;
        }
        case 15: {
            XmlNode root = doc.add_root("MQTT_Set_Topic");
            doc.add_comment("SW_VERSION = 1.001");
            write_rows<Pub>(root.add_child("MQTT_Publish"), "MQTT_Publish", devices, &Device::MQTT_Publish_List,
                            kPublish, unowned);
            write_rows<Sub>(root.add_child("MQTT_Subscribe"), "MQTT_Subscribe", devices, &Device::MQTT_Subscribe_List,
                            kSubscribe, unowned);
            break;
        }
        default: break;
    }
}

Status Read_Rule_File(const XmlDocument& doc, int model_type, std::string_view file_name, std::vector<Device>& devices,
                      std::vector<Unowned_Rule_Row>& unowned) {
    const XmlNode root = doc.root();
    switch (model_type) {
        case 7:
            if (Status s = read_section<TBACnet_Rule>(model_type, root, "BACnet_in_Read", file_name, devices,
                                                      &Device::BACnet_Object_Read_List, kBACnet, unowned);
                !s)
                return s;
            return read_section<TBACnet_Rule>(model_type, root, "BACnet_in_Write", file_name, devices,
                                              &Device::BACnet_Object_Write_List, kBACnet, unowned);
        case 14:
            // No section is looked up here; the name only labels errors and the rows set aside,
            // and must equal the one used for writing.
            return read_rows<IEC>(model_type, root, "IEC61850_Variables", file_name, devices,
                                  &Device::IEC61850_Server_List, kIEC61850, unowned);
        case 15:
            if (Status s = read_section<Pub>(model_type, root, "MQTT_Publish", file_name, devices,
                                             &Device::MQTT_Publish_List, kPublish, unowned);
                !s)
                return s;
            return read_section<Sub>(model_type, root, "MQTT_Subscribe", file_name, devices,
                                     &Device::MQTT_Subscribe_List, kSubscribe, unowned);
        default: return {};
    }
}

std::optional<int32_t> Rule_Owner_Address(int model_type, const std::optional<std::string>& id_text) {
    if (!id_text) return std::nullopt;
    const std::optional<int32_t> id =
        model_type == 7 ? Parse_Decimal_Int(*id_text) : std::optional<int32_t>(Str_To_Int_Def(*id_text, -1));
    if (!id || *id < 0) return std::nullopt;
    return id;
}

// With seven rows set aside, the text states the total of 7, describes the first five separated by
// semicolons and ends the list with "and 2 more"; with five or fewer nothing is added after the
// list.
std::string Unowned_Rules_Warning(std::string_view file_name, const std::vector<Unowned_Rule_Row>& unowned) {
    if (unowned.empty()) return {};
    constexpr size_t Rows_Named = 5;
    std::string rows;
    for (size_t i = 0; i < unowned.size() && i < Rows_Named; ++i) {
        const Unowned_Rule_Row& kept = unowned[i];
        // Shows the address as the file has it, not as a number, so that unreadable text can be
        // found in the file. A row reads, for example, BACnet_in_Read row 3, slave ID "12".
        std::optional<std::string> id;
        for (const auto& [name, value] : kept.attributes)
            if (name == "ID_PROFIBUS") id = value;
        rows += (i ? "; " : "") + kept.section + " row " + std::to_string(kept.row) +
                (id ? ", slave ID \"" + *id + "\"" : ", no slave ID");
    }
    if (unowned.size() > Rows_Named) rows += "; and " + std::to_string(unowned.size() - Rows_Named) + " more";
    return "The file \"" + std::string(file_name) + "\": " + std::to_string(unowned.size()) +
           (unowned.size() == 1 ? " rule names" : " rules name") + " no slave of the list (" + rows +
           "). They are kept in the file as they stand; give each the address of a slave, or remove it from the "
           "file.";
}
