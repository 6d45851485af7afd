/*
 * Turns the saved CANopen access tables and the PROFIBUS slave list into one fixed-size binary
 * image. Loading fills a CANopen_Image_Input from the files; building then walks six table
 * descriptions in image order, wraps each saved row in a reader that converts and range-checks its
 * attributes, and ties the row to its slave. Rows that pass become 32-byte entries, and each table
 * is filled up with empty entries so that the next one starts at a fixed place. Both steps return
 * at the first error, so a caller gets a complete result or none.
 */
#include "compiler/tables/canopen_image.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>

#include "app/int_text.h"
#include "compiler/compile_state.h"
#include "compiler/image_bytes.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

using platform::Error;
using platform::Result;

namespace {

// The kind selects the column description, the saved rows and the file name through the three
// lookups below, and decides in build_entry which attributes a row must have.
enum class Row_Kind { SDO_Server, SDO_Client, PDO };
// Read and receive tables hold mode 0; write and transmit tables 1, or 3 when
// the row is sent on change; the SDO server write table has no On_Change.
enum class Mode { Read, Write, Write_On_Change };

// Ties one table of the image to its source rows. The position in kTables is also the index into
// CANopen_Table_Entries and the image's counts, so all three must keep the same order.
struct Image_Table {
    Row_Kind kind;
    int section;  // index into the file's two sections; its window says which slave bytes it addresses
    Mode mode;
    const char* time_attribute;  // PDO rows only
};

// In image order.
constexpr std::array<Image_Table, CANopen_Table_Count> kTables = {{
    {Row_Kind::SDO_Server, 0, Mode::Read, nullptr},
    {Row_Kind::SDO_Server, 1, Mode::Write, nullptr},
    {Row_Kind::SDO_Client, 0, Mode::Read, nullptr},
    {Row_Kind::SDO_Client, 1, Mode::Write_On_Change, nullptr},
    {Row_Kind::PDO, 0, Mode::Read, "TimeOut"},
    {Row_Kind::PDO, 1, Mode::Write_On_Change, "Send_Time"},
}};

// Marks a position that refers to no byte of the slave. Because 65535 has this meaning,
// build_entry does not accept it as a real position.
constexpr uint16_t No_Byte = 0xFFFF;

// The defaults are the empty entry: zero fields and eight No_Byte positions. They fill the unused
// end of a table, and they also stay in fields that a row's kind does not have, such as cob_id in
// an SDO row.
struct Table_Entry {
    uint32_t cob_id = 0;
    uint16_t index = 0;
    uint8_t sub_index = 0;
    uint8_t device_id = 0;
    uint32_t time = 0;
    std::array<uint16_t, 8> positions = {No_Byte, No_Byte, No_Byte, No_Byte, No_Byte, No_Byte, No_Byte, No_Byte};
    uint8_t byte_count = 0;  // Dimension of a PDO, NByte of an SDO
    uint8_t mode = 0;
    uint8_t profibus_id = 0;
};

const CANopen_Table& table_of(Row_Kind kind) {
    switch (kind) {
        case Row_Kind::SDO_Server: return SDO_Server_Table();
        case Row_Kind::SDO_Client: return SDO_Client_Table();
        // PDO leaves the switch and is returned after it, so the function has a return value on
        // every path; the next two lookups work the same way.
        case Row_Kind::PDO: break;
    }
    return PDO_Table();
}

const CANopen_Tables& rows_of(const CANopen_Image_Input& input, Row_Kind kind) {
    switch (kind) {
        case Row_Kind::SDO_Server: return input.sdo_server;
        case Row_Kind::SDO_Client: return input.sdo_client;
        case Row_Kind::PDO: break;
    }
    return input.pdo;
}

const std::string& file_of(const CANopen_Image_Input& input, Row_Kind kind) {
    switch (kind) {
        case Row_Kind::SDO_Server: return input.sdo_server_file;
        case Row_Kind::SDO_Client: return input.sdo_client_file;
        case Row_Kind::PDO: break;
    }
    return input.pdo_file;
}

// One row's attributes by name, with errors that say where the value stands.
class Row_Reader {
public:
    // Only references are kept, so the file name, section and row must outlive the reader. The row
    // number is used in error texts and counts from 1.
    Row_Reader(const std::string& file, const CANopen_Section& section, const CANopen_Row& row, size_t row_number)
        : file_(file), section_(section), row_(row), row_number_(row_number) {}

    // Returns null both for an attribute the section does not have and for a row too short to hold
    // it; number() turns either into a "missing" error.
    const std::string* text(std::string_view attribute) const {
        // A row stores no value for column 0, so the value of column c is at c - 1: column 3 is
        // row_[2]. Columns without an attribute name are passed over but still take up a place.
        for (size_t c = 1; c < section_.columns.size(); ++c) {
            const char* name = section_.columns[c].attribute;
            if (name && attribute == name) return c - 1 < row_.size() ? &row_[c - 1] : nullptr;
        }
        return nullptr;
    }

    // The attribute as an integer in low..high; 32-bit fields take the 64-bit
    // conversion so that the full unsigned range can be written.
    Result<int64_t> number(std::string_view attribute, int64_t low, int64_t high) const {
        const std::string* value = text(attribute);
        if (!value) return error(std::string(attribute) + " is missing");
        const std::optional<int64_t> v = CANopen_Number(*value);
        if (!v) return error(std::string(attribute) + " \"" + *value + "\" is not a number");
        if (*v < low || *v > high)
            return error(std::string(attribute) + " " + std::to_string(*v) + " is out of range " + std::to_string(low) +
                         " to " + std::to_string(high));
        return *v;
    }

    Error error(const std::string& what) const {
        return Error{file_ + ", " + section_.element + " row " + std::to_string(row_number_) + ": " + what, file_, 0};
    }

private:
    const std::string& file_;
    const CANopen_Section& section_;
    const CANopen_Row& row_;
    size_t row_number_;
};

// Which of a row's data bytes the table gives positions for, and where: SDO
// rows have four (1, 2 or 4 used) in the upper half, PDO rows eight.
struct Byte_Layout {
    // Index in Table_Entry::positions of the row's first data byte. Address_Bk goes to first_slot
    // + k - 1, so Address_B2 of an SDO row lands in slot 5 and that of a PDO row in slot 1.
    int first_slot;
    int bytes;
};

// Tells whether Address_Bk must be present for this byte count. A PDO with Dimension 3 needs B1 to
// B3. An SDO with NByte 2 or 3 needs B1 and B2, and from 4 on all four. B1 is needed even when the
// count is 0.
bool byte_needed(Row_Kind kind, int k, int byte_count) {
    if (k == 1) return true;
    if (kind == Row_Kind::PDO) return byte_count >= k;
    return k == 2 ? byte_count >= 2 : byte_count >= 4;
}

// Expects the slave already matched to the row. The byte count has to be read before the
// positions, since it decides which Address_B attributes are looked at; the others may be missing
// or hold no number.
Result<Table_Entry> build_entry(const Image_Table& table, const CANopen_Section& section, const Row_Reader& row,
                                const PROFI_Dev& slave) {
    Table_Entry e;
    // Reads an attribute in 0..high into target and returns the error, if there is one. The cast
    // narrows to the target's type, so high must not exceed what that type can hold.
    auto field = [&](std::string_view attribute, int64_t high, auto& target) -> std::optional<Error> {
        Result<int64_t> v = row.number(attribute, 0, high);
        if (!v) return v.error();
        target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
        return std::nullopt;
    };
    std::optional<Error> failed;
    if (table.kind == Row_Kind::PDO) {
        if ((failed = field("COB-ID", 0xFFFFFFFF, e.cob_id))) return *failed;
        if ((failed = field(table.time_attribute, 0xFFFFFFFF, e.time))) return *failed;
        if ((failed = field("Dimension", 0xFF, e.byte_count))) return *failed;
    } else {
        if ((failed = field("Index", 0xFFFF, e.index))) return *failed;
        if ((failed = field("SubIndex", 0xFF, e.sub_index))) return *failed;
        // An SDO server row has neither of these two attributes read, so its device_id and time
        // stay 0.
        if (table.kind == Row_Kind::SDO_Client) {
            if ((failed = field("Device_ID", 0xFF, e.device_id))) return *failed;
            if ((failed = field("Poll_Time", 0xFFFFFFFF, e.time))) return *failed;
        }
        if ((failed = field("NByte", 0xFF, e.byte_count))) return *failed;
    }

    const Byte_Layout layout = table.kind == Row_Kind::PDO ? Byte_Layout{0, 8} : Byte_Layout{4, 4};
    // The section says whether its positions count the slave's input or output bytes. With Num_Inp
    // 8, positions 0 to 7 are kept in an input section and 8 becomes No_Byte.
    const int32_t slave_bytes = section.bytes == Slave_Bytes::Inputs ? slave.Num_Inp : slave.Num_Out;
    for (int k = 1; k <= layout.bytes; ++k) {
        if (!byte_needed(table.kind, k, e.byte_count)) continue;
        // Any whole number is accepted here: a place that is not one of the
        // slave's bytes becomes "no such byte", as the converter expects.
        Result<int64_t> p = row.number("Address_B" + std::to_string(k), INT64_MIN, INT64_MAX);
        if (!p) return p.error();
        if (*p >= 0 && *p < slave_bytes && *p < No_Byte)
            e.positions[layout.first_slot + k - 1] = static_cast<uint16_t>(*p);
    }

    switch (table.mode) {
        case Mode::Read: e.mode = 0; break;
        case Mode::Write: e.mode = 1; break;
        case Mode::Write_On_Change: {
            // Only the exact text "Y" gives mode 3; a missing attribute or any other text gives 1.
            const std::string* on_change = row.text("On_Change");
            e.mode = on_change && *on_change == "Y" ? 3 : 1;
            break;
        }
    }
    // Must come before the cast to one byte, which would turn an ID of 256 into 0.
    if (slave.ID < 0 || slave.ID > 0xFF)
        return row.error("PROFIBUS_ID " + std::to_string(slave.ID) + " is out of range 0 to 255");
    e.profibus_id = static_cast<uint8_t>(slave.ID);
    return e;
}

// The order and widths of these writes are the entry's layout: the positions take bytes 12 to 27,
// the byte count is at 28, the mode at 29, the slave ID at 30, and a zero byte brings the entry to
// 32. A change here must agree with CANopen_Entry_Bytes.
void write_entry(const Table_Entry& e, Image_Bytes& out) {
    out.u32(e.cob_id);
    out.u16(e.index);
    out.u8(e.sub_index);
    out.u8(e.device_id);
    out.u32(e.time);
    for (uint16_t p : e.positions) out.u16(p);
    out.u8(e.byte_count);
    out.u8(e.mode);
    out.u8(e.profibus_id);
    out.u8(0);
}

}  // namespace

Result<CANopen_Tables_Image> Build_CANopen_Tables_Image(const CANopen_Image_Input& input) {
    CANopen_Tables_Image image;
    Image_Bytes out;
    out.reserve(CANopen_Tables_Image_Bytes);
    for (size_t t = 0; t < kTables.size(); ++t) {
        const Image_Table& table = kTables[t];
        const CANopen_Section& section = table_of(table.kind).sections[table.section];
        const CANopen_Rows& rows = rows_of(input, table.kind)[table.section];
        const std::string& file = file_of(input, table.kind);
        std::vector<Table_Entry> entries;
        for (size_t r = 0; r < rows.size(); ++r) {
            const Row_Reader row(file, section, rows[r], r + 1);
            // The 32-bit range makes the cast in the lookup below lossless. Whether the ID fits
            // the entry's single byte is checked later, on the slave that was found.
            Result<int64_t> id = row.number("PROFIBUS_ID", INT32_MIN, INT32_MAX);
            if (!id) return id.error();
            const int slave = Find_PROFI_Dev(input.slaves, static_cast<int32_t>(*id));
            // Skipping here, before build_entry, means that bad values in the row's other
            // attributes raise no error and that the row takes no place in the table.
            if (slave < 0) continue;  // the slave was removed since the table was saved
            // Only rows with a slave count towards the limit: in the first table the 512th such
            // row is still accepted and the 513th is the error.
            if (entries.size() == static_cast<size_t>(CANopen_Table_Entries[t]))
                return row.error("the table holds at most " + std::to_string(CANopen_Table_Entries[t]) + " rows");
            Result<Table_Entry> entry = build_entry(table, section, row, input.slaves[slave]);
            if (!entry) return entry.error();
            entries.push_back(*entry);
        }
        // Has to be taken before the resize, after which the size is the table's full capacity and
        // no longer the number of used entries.
        image.counts[t] = static_cast<uint32_t>(entries.size());
        // Full-length tables keep the start offsets constant: the second table begins at 512 * 32
        // = 16384, however many rows the first one has.
        entries.resize(CANopen_Table_Entries[t]);  // the rest stay empty entries
        for (const Table_Entry& e : entries) write_entry(e, out);
    }
    image.bytes = out.take();
    return image;
}

namespace {

// A missing file gives empty tables. Rows beyond what the window holds would
// be dropped silently by the table reader, so they stop the compile instead.
Result<CANopen_Tables> load_access_file(const CANopen_Table& table, const std::string& path) {
    if (!platform::file_exists(path)) return CANopen_Tables{};
    platform::XmlDocument doc;
    if (platform::Status status = doc.load_file(path); !status) return status.error();
    for (const CANopen_Section& section : table.sections) {
        // Counts the elements in the file, before slaves are looked up, so rows whose slave is
        // gone count too. Exactly data_rows rows still pass.
        if (CANopen_Row_Elements(section, doc).size() > static_cast<size_t>(section.data_rows))
            return Error{
                path + ": " + section.element + " holds more than " + std::to_string(section.data_rows) + " rows", path,
                0};
    }
    return Read_CANopen_File(table, doc);
}

}  // namespace

Result<CANopen_Image_Input> Load_CANopen_Image_Input(const std::string& net_profi_file,
                                                     const std::string& sdo_server_file,
                                                     const std::string& sdo_client_file, const std::string& pdo_file) {
    CANopen_Image_Input input;
    // Replaces the default names, so that errors raised later while building the image name the
    // paths that were really read.
    input.sdo_server_file = sdo_server_file;
    input.sdo_client_file = sdo_client_file;
    input.pdo_file = pdo_file;
    Result<std::vector<PROFI_Dev>> slaves = Load_Table_Slaves(net_profi_file);
    if (!slaves) return slaves.error();
    input.slaves = std::move(*slaves);
    // The second member of each pair refers into input, so the assignment in the loop fills input
    // directly. The paths below must stay in the same order as these pairs.
    const std::pair<const CANopen_Table&, CANopen_Tables&> files[] = {
        {SDO_Server_Table(), input.sdo_server}, {SDO_Client_Table(), input.sdo_client}, {PDO_Table(), input.pdo}};
    const std::string* paths[] = {&sdo_server_file, &sdo_client_file, &pdo_file};
    for (size_t f = 0; f < std::size(files); ++f) {
        Result<CANopen_Tables> tables = load_access_file(files[f].first, *paths[f]);
        if (!tables) return tables.error();
        files[f].second = std::move(*tables);
    }
    return input;
}
