#include "compiler/tables/bacnet_image.h"

#include "access/bacnet/bdt_table.h"
#include "access/bacnet/grid_xml.h"
#include "access/bacnet/object_types.h"
#include "access/bacnet/set_access_check.h"
#include "app/int_text.h"
#include "compiler/image_bytes.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"
#include "profibus/rule_files.h"

using platform::Error;
using platform::Result;

namespace {

constexpr int BDT_Area_Bytes = 256;          // ten 12-byte entries, then zeros up to the objects
constexpr int Objects_Area_Bytes = 0x10800;  // objects, names and fill after the BDT area

struct Object_Entry {
    uint32_t position = 0;
    uint16_t eng_unit = 0;
    uint8_t length = 0;
    uint8_t flags = 0;  // bit 0 a write object, bit 1 bytes swapped
    uint32_t name_address = 0;
    uint16_t row_number = 0;
    uint8_t bit = 0;
    uint8_t id_profibus = 0;
};

struct BDT_Entry {
    uint8_t enable = 0;
    uint16_t port = 0;
    uint32_t ip_address = 0;
    uint32_t subnet_mask = 0;
};

Error row_error(const std::string& file, const char* section, size_t row_number, const std::string& what) {
    return Error{file + ", " + section + " row " + std::to_string(row_number) + ": " + what, file, 0};
}

// The tables' number reading (the windows check with it too); the attribute
// must be present and in 0..high.
std::optional<std::string> integer(const std::optional<std::string>& text, const char* name, int64_t high,
                                   int64_t& value) {
    if (!text) return std::string(name) + " is missing";
    const std::optional<int32_t> v = BACnet_Number(*text);
    if (!v) return std::string(name) + " \"" + *text + "\" is not a number";
    if (*v < 0 || *v > high)
        return std::string(name) + " " + std::to_string(*v) + " is out of range 0 to " + std::to_string(high);
    value = *v;
    return std::nullopt;
}

// A Length as the objects window's check takes it: empty for 0, inside the
// bounds of the row's data type.
std::optional<std::string> length(const std::optional<std::string>& text, const BACnet_Length_Bounds& bounds,
                                  int64_t& value) {
    const std::optional<int32_t> v = BACnet_Length_Of(text.value_or(""));
    if (!v) return "Length \"" + *text + "\" is not a number";
    if (*v < bounds.min || *v > bounds.max)
        return "Length " + std::to_string(*v) + " is out of range " + std::to_string(bounds.min) + " to " +
               std::to_string(bounds.max);
    value = *v;
    return std::nullopt;
}

// For a field that the window's check leaves alone (the Port of a row it does
// not check, the Length of a binary object, the Bit of any other): a value
// that is no number (or, for the Port, absent) counts as 0.
std::optional<std::string> decimal_or_zero(const std::optional<std::string>& text, const char* name, int64_t high,
                                           int64_t& value) {
    const std::optional<int32_t> v = text ? BACnet_Number(*text) : std::nullopt;
    value = v.value_or(0);
    if (value < 0 || value > high)
        return std::string(name) + " " + std::to_string(value) + " is out of range 0 to " + std::to_string(high);
    return std::nullopt;
}

// Where the objects and names go for the chosen name length.
struct Object_Layout {
    int max_objects;
    size_t name_limit;
    uint32_t names_base;
};

Object_Layout layout_of(bool long_object_names) {
    const int n = long_object_names ? 1023 : 2047;
    return {n, long_object_names ? 32u : 16u, BACnet_Objects_Address + 16u * static_cast<uint32_t>(n)};
}

class Object_Builder {
public:
    Object_Builder(const BACnet_Image_Input& input, Object_Layout layout)
        : input_(input), layout_(layout), names_(BACnet_Name_Area_Bytes, 0) {}

    // position: the row's place in its section, for errors; row_number: the image's number of the row.
    std::optional<Error> add(const BACnet_Object_Row& row, const char* section, size_t position, size_t row_number,
                             bool write) {
        auto fail = [&](const std::string& what) { return row_error(input_.objects_file, section, position, what); };
        if (entries_.size() == static_cast<size_t>(layout_.max_objects))
            return fail("the image holds at most " + std::to_string(layout_.max_objects) + " objects");
        Object_Entry e;
        int64_t v = 0;
        if (auto what = integer(row.Eng_Unit, "Eng_Unit", 0xFFFF, v)) return fail(*what);
        e.eng_unit = static_cast<uint16_t>(v);
        if (auto what = integer(row.ID_PROFIBUS, "ID_PROFIBUS", 0xFF, v)) return fail(*what);
        e.id_profibus = static_cast<uint8_t>(v);
        // The slave list keeps a row of no slave aside and never shows it; the
        // converter must not serve it either.
        const std::optional<int32_t> owner = Rule_Owner_Address(7, row.ID_PROFIBUS);
        const int slave = owner ? Find_PROFI_Dev(input_.slaves, *owner) : -1;
        if (slave < 0) return fail("ID_PROFIBUS " + std::to_string(v) + " names no slave of Net_Profi.xml");
        if (auto what = integer(row.Position, "Position", 0xFFFFFFFF, v)) return fail(*what);
        e.position = static_cast<uint32_t>(v);
        // The network window writes both, an empty one as an empty text, and
        // refuses a file whose row lacks either.
        if (!row.Bit) return fail("Bit is missing");
        if (!row.Length) return fail("Length is missing");
        // A binary object holds its Start Bit, any other its Length, as the window's check asks.
        const std::string data_type = row.Data_Type.value_or("");
        const bool takes_bit = BACnet_Takes_Start_Bit(data_type, write);
        if (auto what =
                takes_bit ? integer(row.Bit, "Bit", BACnet_Max_Start_Bit, v) : decimal_or_zero(row.Bit, "Bit", 0xFF, v))
            return fail(*what);
        e.bit = static_cast<uint8_t>(v);
        if (auto what = takes_bit ? decimal_or_zero(row.Length, "Length", 0xFF, v)
                                  : length(row.Length, BACnet_Length_Bounds_For(data_type, write), v))
            return fail(*what);
        e.length = static_cast<uint8_t>(v);
        // The object's bytes lie inside its slave's data, as the window's check holds them.
        const PROFI_Dev& owner_slave = input_.slaves[static_cast<size_t>(slave)];
        const int64_t byte_count = write ? owner_slave.Num_Out : owner_slave.Num_Inp;
        const std::string data = std::to_string(byte_count) + (write ? " output" : " input") + " bytes of slave " +
                                 std::to_string(owner_slave.ID);
        switch (BACnet_Object_Fit(e.position, takes_bit, e.length, byte_count)) {
            case BACnet_Fit::Position_Outside:
                return fail("Position " + std::to_string(e.position) + " lies outside the " + data);
            case BACnet_Fit::Too_Many_Bytes:
                return fail("Position " + std::to_string(e.position) + " with Length " + std::to_string(e.length) +
                            " runs past the " + data);
            case BACnet_Fit::Fits: break;
        }
        if (!row.Mnemonic) return fail("Mnemonic is missing");
        const std::string name = Low_Byte_Text(*row.Mnemonic, layout_.name_limit);
        e.name_address = layout_.names_base;  // the empty name: the 0 byte at the start of the area
        if (!name.empty()) {
            if (next_name_ + name.size() + 1 > names_.size()) return fail("the names do not fit the image");
            e.name_address += static_cast<uint32_t>(next_name_);
            for (char c : name) names_[next_name_++] = static_cast<uint8_t>(c);
            names_[next_name_++] = 0;
        }
        e.flags = (write ? 1 : 0) | (row.Swap && *row.Swap == "Y" ? 2 : 0);
        if (row_number > 0xFFFF) return fail("the row number does not fit the image");
        e.row_number = static_cast<uint16_t>(row_number);
        entries_.push_back(e);
        return std::nullopt;
    }

    const std::vector<Object_Entry>& entries() const { return entries_; }
    const std::vector<uint8_t>& names() const { return names_; }

private:
    const BACnet_Image_Input& input_;
    Object_Layout layout_;
    std::vector<Object_Entry> entries_;
    std::vector<uint8_t> names_;
    size_t next_name_ = 1;
};

// An address or mask of a row that the broadcast table's check looks at: it
// must decode as the check decodes it.
std::optional<std::string> address(const std::optional<std::string>& text, const char* name, uint32_t& value) {
    if (!text) return std::string(name) + " is missing";
    const std::optional<uint32_t> v = BDT_Address_Of(*text);
    if (!v) return std::string(name) + " \"" + *text + "\" is not an IPv4 address";
    value = *v;
    return std::nullopt;
}

Result<std::vector<BDT_Entry>> build_bdt(const BACnet_Image_Input& input) {
    if (input.bdt_rows.size() > static_cast<size_t>(BACnet_BDT_Entries))
        return Error{input.bdt_file + ": the table holds at most " + std::to_string(BACnet_BDT_Entries) + " rows",
                     input.bdt_file, 0};
    std::vector<BDT_Entry> entries(BACnet_BDT_Entries);
    for (size_t k = 0; k < input.bdt_rows.size(); ++k) {
        const BACnet_BDT_Row& row = input.bdt_rows[k];
        BDT_Entry& e = entries[k];
        auto fail = [&](const std::string& what) { return row_error(input.bdt_file, "BACnet_BDT", k + 1, what); };
        e.enable = BDT_Row_Enabled(row.Enable.value_or("")) ? 1 : 0;
        // The window's check holds the rows it looks at to their addresses and
        // Port; the others keep 0 for what does not decode.
        int64_t port = 0;
        if (BDT_Row_Is_Checked(row.Enable.value_or(""), row.IP_Address.value_or(""))) {
            if (auto what = address(row.IP_Address, "IP_Address", e.ip_address)) return fail(*what);
            if (auto what = address(row.SubNet_Mask, "SubNet_Mask", e.subnet_mask)) return fail(*what);
            if (auto what = integer(row.Port, "Port", 0xFFFF, port)) return fail(*what);
        } else {
            e.ip_address = BDT_Address_Of(row.IP_Address.value_or("")).value_or(0);
            e.subnet_mask = BDT_Address_Of(row.SubNet_Mask.value_or("")).value_or(0);
            if (auto what = decimal_or_zero(row.Port, "Port", 0xFFFF, port)) return fail(*what);
        }
        e.port = static_cast<uint16_t>(port);
    }
    return entries;
}

}  // namespace

Result<BACnet_Tables_Image> Build_BACnet_Tables_Image(const BACnet_Image_Input& input) {
    const Object_Layout layout = layout_of(input.long_object_names);
    struct Section {
        const std::vector<BACnet_Object_Row>& rows;
        const char* name;
        bool write;
        size_t first_row_number;
    };
    const Section sections[] = {{input.read_rows, "BACnet_in_Read", false, 1},
                                {input.write_rows, "BACnet_in_Write", true, input.read_rows.size() + 1}};

    // Each row's object type first, so that a row without one is reported
    // whatever type it would have been placed with.
    std::vector<int> types[2];
    for (int s = 0; s < 2; ++s) {
        for (size_t r = 0; r < sections[s].rows.size(); ++r) {
            const std::optional<std::string>& type = sections[s].rows[r].Data_Type;
            if (!type) return row_error(input.objects_file, sections[s].name, r + 1, "Data_Type is missing");
            types[s].push_back(BACnet_Object_Type_Index(*type));
        }
    }

    // Grouped by type, the read objects of a type before its write objects:
    // the k-th object of a type is its instance k - 1.
    BACnet_Tables_Image image;
    Object_Builder objects(input, layout);
    for (int t = 0; t < BACnet_Object_Type_Count; ++t) {
        for (int s = 0; s < 2; ++s) {
            for (size_t r = 0; r < sections[s].rows.size(); ++r) {
                if (types[s][r] != t) continue;
                const size_t row_number = sections[s].first_row_number + r;
                if (auto failed =
                        objects.add(sections[s].rows[r], sections[s].name, r + 1, row_number, sections[s].write))
                    return *failed;
                ++image.object_counts[t];
            }
        }
    }

    Result<std::vector<BDT_Entry>> bdt = build_bdt(input);
    if (!bdt) return bdt.error();

    Image_Bytes out;
    out.reserve(BACnet_Tables_Image_Bytes);
    for (const BDT_Entry& e : *bdt) {
        out.u8(e.enable);
        out.u8(0);
        out.u16(e.port);
        out.u32(e.ip_address);
        out.u32(e.subnet_mask);
    }
    out.zeros(BDT_Area_Bytes - out.size());
    std::vector<Object_Entry> entries = objects.entries();
    entries.resize(layout.max_objects);  // unused entries are all zero
    for (const Object_Entry& e : entries) {
        out.u32(e.position);
        out.u16(e.eng_unit);
        out.u8(e.length);
        out.u8(e.flags);
        out.u32(e.name_address);
        out.u16(e.row_number);
        out.u8(e.bit);
        out.u8(e.id_profibus);
    }
    out.append(objects.names());
    out.zeros(BDT_Area_Bytes + Objects_Area_Bytes - out.size());
    image.bytes = out.take();
    return image;
}

namespace {

BACnet_Object_Row object_row(const platform::XmlNode& node) {
    return {node.attribute("Data_Type"), node.attribute("Eng_Unit"), node.attribute("ID_PROFIBUS"),
            node.attribute("Position"),  node.attribute("Bit"),      node.attribute("Length"),
            node.attribute("Swap"),      node.attribute("Mnemonic")};
}

}  // namespace

Result<BACnet_Image_Input> Load_BACnet_Image_Input(const std::string& net_profi_file,
                                                   const std::string& set_access_file, const std::string& bdt_file,
                                                   bool bbmd_enabled, bool long_object_names) {
    BACnet_Image_Input input;
    Result<std::vector<PROFI_Dev>> slaves = Load_Table_Slaves(net_profi_file);
    if (!slaves) return slaves.error();
    input.slaves = std::move(*slaves);
    input.objects_file = set_access_file;
    input.bdt_file = bdt_file;
    input.long_object_names = long_object_names;
    if (platform::file_exists(set_access_file)) {
        platform::XmlDocument doc;
        if (platform::Status status = doc.load_file(set_access_file); !status) return status.error();
        const std::pair<const char*, std::vector<BACnet_Object_Row>*> sections[] = {
            {"BACnet_in_Read", &input.read_rows}, {"BACnet_in_Write", &input.write_rows}};
        for (const auto& [name, rows] : sections) {
            const platform::XmlNode section = doc.root().child(name);
            if (!section) return Error{set_access_file + ": the element " + name + " is missing", set_access_file, 0};
            // Every child element is a row, whatever its name, as for the
            // network window and the object map export: the instance numbers
            // of the export must name the same objects as the image.
            for (const platform::XmlNode& node : section.elements()) rows->push_back(object_row(node));
        }
    }
    if (bbmd_enabled && platform::file_exists(bdt_file)) {
        platform::XmlDocument doc;
        if (platform::Status status = doc.load_file(bdt_file); !status) return status.error();
        for (const platform::XmlNode& node : doc.root().elements())
            input.bdt_rows.push_back({node.attribute("Enable"), node.attribute("IP_Address"),
                                      node.attribute("SubNet_Mask"), node.attribute("Port")});
    }
    return input;
}
