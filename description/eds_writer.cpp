/*
 * Turns the attribute texts of the PDO and SDO tables into the text of a CANopen EDS file.
 * Read_PDO_Rows and Read_SDO_Rows first check and convert every row, and the first bad row ends
 * the run with an error that names it. Build_EDS_File then passes one EDS_Text through the add_
 * functions, which append sections in file order. The object lists near the top are computed from
 * the same row counts as the sections further down, so the two must be changed together.
 * Write_EDS_File supplies the local time and stores the finished text.
 */
#include "description/eds_writer.h"

#include <algorithm>

#include "access/canopen/canopen_tables.h"
#include "description/description_text.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace {

// Both the upper limit for a Dimension and the value used when its text is no number, so the
// fallback itself passes the range check in Read_PDO_Rows.
constexpr int kMaxDimension = 8;

// Goes into the FileName entry inside the file. It is independent of the path given to
// Write_EDS_File, so saving under another name leaves this entry as it is.
constexpr const char* kEdsFileName = "CANopen_PROFIBUS_Master.eds";
constexpr const char* kDescription = "Converter CANopen /  PROFIBUS Master";
constexpr const char* kProductNumber = "109";
constexpr const char* kOrderCode = "DX59109";
constexpr const char* kVendor = "Velmaro";

// Names of the bytes of process-data objects 6000h + i and 6050h + i.
constexpr const char* kRPDO_Var_Prefix[Max_EDS_PDOs] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                                        "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                                        "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Picked by PDO position and followed by the byte number, so the first transmit PDO has l1 to l8.
// No prefix occurs twice within a table or in both, which keeps the byte names unique across the
// file. Both tables hold exactly Max_EDS_PDOs entries; raising that limit without adding names
// would leave null pointers at the end, from which add_process_data would build a string.
constexpr const char* kTPDO_Var_Prefix[Max_EDS_PDOs] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                                        "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                                        "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Pads 0 to 9 with one zero, so 7 becomes "07"; larger values keep all their digits. Meant for
// values that are not negative.
std::string two_digits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
std::string hex4(uint32_t value) { return Hex_Upper(value, 4); }
std::string hex2(uint32_t value) { return Hex_Upper(value, 2); }

// Takes the row counted from zero and names it counted from one, so row 0 is reported as "row 1".
platform::Error row_error(const char* section, size_t row, const std::string& what) {
    return {std::string("Error in ") + section + " row " + std::to_string(row + 1) + ": " + what, {}, 0};
}

// The text of a required attribute as a number, in the tables' own conversion:
// a text is the same number here as in the table windows and the image, never
// another one cut to 32 bits.
platform::Result<int64_t> required_number(const std::optional<std::string>& text, const char* section, size_t row,
                                          const char* name) {
    // A missing attribute and a text that is no number are both errors here, each with its own
    // message. There is no fallback as for the PDO attributes. The range is left to the caller,
    // which knows the limits of each attribute.
    if (!text) return row_error(section, row, std::string("the attribute ") + name + " is missing.");
    const std::optional<int64_t> value = CANopen_Number(*text);
    if (!value) return row_error(section, row, std::string(name) + " \"" + *text + "\" is not a number.");
    return *value;
}

// A PDO attribute: a text that is no number takes the fallback; a number that
// does not fit the entry's 32 bits (signed or unsigned) is refused.
platform::Result<int32_t> pdo_number(const std::string& text, int32_t fallback, const char* section, size_t row,
                                     const char* name) {
    const std::optional<int64_t> value = CANopen_Number(text);
    if (!value) return fallback;
    // The comparison is made in 64 bits, before the cast below, because afterwards an oversized
    // number could no longer be told from a valid one.
    if (*value < INT32_MIN || *value > UINT32_MAX)
        return row_error(section, row, std::string(name) + " \"" + text + "\" does not fit 32 bits.");
    // Keeps the bit pattern: 0x80000181 is stored as a negative int32_t, and add_communication
    // casts it back to unsigned before printing, so the file shows 0x80000181 again. A Dimension
    // of 0xFFFFFFFF becomes -1 in the same way and is then refused by the range check.
    return static_cast<int32_t>(static_cast<uint32_t>(*value));
}

// ---- The text -------------------------------------------------------------------------------------------

class EDS_Text {
public:
    // Writes the bracketed name, the entries and, unless told otherwise, a blank line that
    // separates it from the next section. Nothing checks for a name used twice; that sections stay
    // unique follows from the index ranges and from the grouping in Read_SDO_Rows.
    void section(const std::string& name, std::initializer_list<std::string> lines, bool empty_line_after = true) {
        lines_.push_back("[" + name + "]");
        lines_.insert(lines_.end(), lines);
        if (empty_line_after) lines_.push_back("");
    }
    // For sections whose number of entries is known only at run time: the caller writes the
    // bracketed heading and the closing blank line itself.
    void line(const std::string& text) { lines_.push_back(text); }
    const Text_Lines& lines() const { return lines_; }

private:
    Text_Lines lines_;
};

void add_file_and_device_info(EDS_Text& x, const std::string& date, const std::string& time, size_t rpdos,
                              size_t tpdos) {
    // Creation and modification carry the same stamp, since the file is built anew on each run and
    // nothing is taken over from an earlier one.
    x.section("FileInfo", {std::string("FileName=") + kEdsFileName, "FileVersion=1", "FileRevision=0", "EDSVersion=4.0",
                           std::string("Description=") + kDescription, "CreationTime=" + time, "CreationDate=" + date,
                           std::string("CreatedBy=") + kVendor, "ModificationTime=" + time, "ModificationDate=" + date,
                           std::string("ModifiedBy=") + kVendor});
    x.section("DeviceInfo", {std::string("VendorName=") + kVendor,
                             "VendorNumber=0x00",
                             std::string("ProductName=") + kDescription,
                             std::string("ProductNumber=") + kProductNumber,
                             "RevisionNumber=0x0",
                             std::string("OrderCode=") + kOrderCode,
                             "BaudRate_10=1",
                             "BaudRate_20=1",
                             "BaudRate_50=1",
                             "BaudRate_125=1",
                             "BaudRate_250=1",
                             "BaudRate_500=1",
                             "BaudRate_800=0",
                             "BaudRate_1000=1",
                             "DynamicChannelsSupported=0",
                             "GroupMessaging=0",
                             "LSS_Supported=0",
                             "Granularity=0",
                             "SimpleBootUpSlave=1",
                             "SimpleBootUpMaster=0",
                             "NrOfRXPDO=" + std::to_string(rpdos),
                             "NrOfTXPDO=" + std::to_string(tpdos)});
    x.section("Comments", {"Lines=0"});
    x.section("DummyUsage", {"Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0", "Dummy0005=0", "Dummy0006=0",
                             "Dummy0007=0"});
    x.section("MandatoryObjects", {"SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"});
}

// Lists the objects whose sections are written later. An object added to add_fixed_objects or
// add_pdo_objects also needs its entry here and a matching total, otherwise the list and the
// sections disagree.
void add_object_lists(EDS_Text& x, size_t rpdos, size_t tpdos, const std::vector<SDO_Index>& sdos) {
    x.line("[OptionalObjects]");
    // Each PDO brings three objects: communication, mapping and process data. The 8 stands for the
    // fixed entries below. Two receive PDOs and one transmit PDO give 6 + 3 + 8 = 17, which is
    // also the number of the last entry written.
    x.line("SupportedObjects=" + std::to_string(3 * rpdos + 3 * tpdos + 8));
    for (const char* fixed :
         {"1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"})
        x.line(fixed);
    // Continues after the eight fixed entries and runs on through all six groups without
    // restarting, as the entries of a list are numbered in one sequence.
    int number = 9;
    // Base index and count of each group, in the order in which add_pdo_objects writes the
    // sections. With at most 30 PDOs per direction the receive data objects end at 0x601D, well
    // below 0x6050 where the transmit ones begin, so the groups cannot overlap.
    const std::pair<uint32_t, size_t> groups[] = {{0x1400, rpdos}, {0x1600, rpdos}, {0x1800, tpdos},
                                                  {0x1A00, tpdos}, {0x6000, rpdos}, {0x6050, tpdos}};
    for (const auto& [base, count] : groups)
        for (size_t i = 0; i < count; ++i)
            x.line(std::to_string(number++) + "=0x" + hex4(base + static_cast<uint32_t>(i)));
    x.line("");

    x.line("[ManufacturerObjects]");
    // Counts indexes, not table rows: several rows with the same Index form one object and one
    // entry. Without SDO rows the section still appears, with a count of 0.
    x.line("SupportedObjects=" + std::to_string(sdos.size()));
    for (size_t n = 0; n < sdos.size(); ++n) x.line(std::to_string(n + 1) + "=0x" + hex4(sdos[n].Index));
    x.line("");
}

// A single value: object type 0x07, then data type, access, default value and PDO mapping.
void add_var(EDS_Text& x, const std::string& name, const std::string& parameter, const char* data_type,
             const char* access, const std::string& default_value, bool empty_line_after = true) {
    // The data types are the CANopen codes: 0x0005 is UNSIGNED8, 0x0006 UNSIGNED16, 0x0007
    // UNSIGNED32 and 0x0009 a visible string. PDOMapping=0 marks the object as one that cannot be
    // mapped into a PDO, so the process-data bytes are written separately by add_process_data.
    x.section(name,
              {"ParameterName=" + parameter, "ObjectType=0x07", std::string("DataType=") + data_type,
               std::string("AccessType=") + access, "DefaultValue=" + default_value, "PDOMapping=0"},
              empty_line_after);
}

// A single value without a default value.
void add_var_no_default(EDS_Text& x, const std::string& name, const std::string& parameter, const char* data_type,
                        const char* access, bool empty_line_after = true) {
    x.section(name,
              {"ParameterName=" + parameter, "ObjectType=0x07", std::string("DataType=") + data_type,
               std::string("AccessType=") + access, "PDOMapping=0"},
              empty_line_after);
}

// These objects do not depend on the project. For those with sub-indexes, SubNumber counts
// sub-index 0 as well: the identity object has SubNumber=5 for sub0 to sub4, while its sub0 holds
// 4, the highest sub-index.
void add_fixed_objects(EDS_Text& x) {
    add_var(x, "1000", "Device Type", "0x0007", "const", "0x000101A4");
    add_var(x, "1001", "Error Register", "0x0005", "ro", "0x00");
    add_var(x, "1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    add_var(x, "1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000");
    add_var(x, "1008", "Manufacturer Device Name", "0x0009", "const", "s1");
    add_var(x, "1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    x.section("1016", {"SubNumber=3", "ParameterName=Heartbeat Consumer Entries", "ObjectType=0x08"});
    add_var(x, "1016sub0", "Number of Entries", "0x0005", "ro", "0x02");
    add_var(x, "1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
    add_var(x, "1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
    add_var(x, "1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
    x.section("1018", {"SubNumber=5", "ParameterName=Identity Object", "ObjectType=0x09"});
    add_var(x, "1018sub0", "number of entries", "0x0005", "ro", "0x4");
    add_var_no_default(x, "1018sub1", "Vendor Id", "0x0007", "ro");
    add_var_no_default(x, "1018sub2", "Product Code", "0x0007", "ro");
    add_var_no_default(x, "1018sub3", "Revision number", "0x0007", "ro");
    add_var_no_default(x, "1018sub4", "Serial number", "0x0007", "ro");
    x.section("1029", {"SubNumber=2", "ParameterName=Error Behaviour", "ObjectType=0x08"});
    add_var(x, "1029sub0", "Number of Entries", "0x0005", "ro", "1");
    add_var(x, "1029sub1", "Communication Error", "0x0005", "rw", "0x0");
    x.section("1280", {"SubNumber=4", "ParameterName=Client SDO Parameter 1", "ObjectType=0x09"});
    add_var(x, "1280sub0", "Number of Entries", "0x0005", "ro", "0x03");
    add_var_no_default(x, "1280sub1", "COB-ID Client -> Server", "0x0007", "rw");
    add_var_no_default(x, "1280sub2", "COB-ID Server -> Client", "0x0007", "rw");
    // The last fixed section leaves out its blank line, so whatever section comes next follows it
    // directly.
    add_var_no_default(x, "1280sub3", "Node ID of the SDO Server", "0x0005", "rw", false);
}

// A sub-index section: EDS readers take the number after "sub" as hexadecimal,
// so from 10 on it is written in two hexadecimal digits ("2000sub0A"); below 10
// the one digit reads the same either way.
std::string sub(uint32_t index, int k) {
    return hex4(index) + "sub" + (k < 10 ? std::to_string(k) : hex2(static_cast<uint32_t>(k)));
}

// Only the COB-ID comes from the table row; transmission type and inhibit time are the same for
// every PDO. The COB-ID is printed with eight digits, so 0x181 appears as 0x00000181 and the flag
// bits at the top of the 32 bits remain visible.
void add_communication(EDS_Text& x, uint32_t index, const std::string& parameter, const PDO_Entry& pdo) {
    x.section(hex4(index), {"SubNumber=4", "ParameterName=" + parameter, "ObjectType=0x09"});
    add_var(x, sub(index, 0), "Number of Entries", "0x0005", "ro", "0x03");
    add_var(x, sub(index, 1), "COB-ID", "0x0007", "rw", "0x" + Hex_Upper(static_cast<uint32_t>(pdo.Pdo_Cob_Id), 8));
    add_var(x, sub(index, 2), "Transmission Type", "0x0005", "rw", "0xFE");
    add_var(x, sub(index, 3), "Inhibit Time", "0x0006", "rw", "0x0");
}

void add_mapping(EDS_Text& x, uint32_t index, const std::string& parameter, uint32_t mapped, int dimension) {
    x.section(hex4(index),
              {"SubNumber=" + std::to_string(dimension + 1), "ParameterName=" + parameter, "ObjectType=0x09"});
    // The number of entries is the dimension, while SubNumber above is one higher because it
    // counts this sub-index too. A dimension of 0 leaves sub-index 0 as the only one, with the
    // value 0x00.
    add_var(x, sub(index, 0), "Number of Entries", "0x0005", "ro", "0x" + hex2(static_cast<uint32_t>(dimension)));
    // Each entry packs the mapped object's index, its sub-index and its length in bits: byte 3 of
    // object 0x6001 becomes 0x60010308. The length is always 08, since every process-data
    // sub-index is one byte. The mapped object must therefore have at least as many sub-indexes,
    // which holds because add_process_data gets the same dimension.
    for (int k = 1; k <= dimension; ++k)
        add_var(x, sub(index, k), "Mapping Entry " + std::to_string(k), "0x0007", "ro",
                "0x" + hex4(mapped) + hex2(static_cast<uint32_t>(k)) + "08");
}

void add_process_data(EDS_Text& x, uint32_t index, const std::string& parameter, const char* sub0_access,
                      const char* prefix, const char* byte_access, int dimension) {
    x.section(hex4(index),
              {"SubNumber=" + std::to_string(dimension + 1), "ParameterName=" + parameter, "ObjectType=0x08"});
    add_var(x, sub(index, 0), "Number of Entries", "0x0005", sub0_access,
            "0x" + hex2(static_cast<uint32_t>(dimension)));
    // These bytes carry PDOMapping=1, without which the mapping entries would point to objects
    // that are not mappable. Their names join prefix and byte number, such as b1 to b8 for the
    // first receive PDO.
    for (int k = 1; k <= dimension; ++k)
        x.section(sub(index, k),
                  {"ParameterName=" + std::string(prefix) + std::to_string(k), "ObjectType=0x07", "DataType=0x0005",
                   std::string("AccessType=") + byte_access, "DefaultValue=0x00", "PDOMapping=1"});
}

void add_pdo_objects(EDS_Text& x, const std::vector<PDO_Entry>& rpdo, const std::vector<PDO_Entry>& tpdo) {
    auto n = [](size_t i) { return std::to_string(i + 1); };
    auto at = [](uint32_t base, size_t i) { return base + static_cast<uint32_t>(i); };
    // One loop per kind of object rather than one per PDO keeps the sections in the order of the
    // object list. The position i ties the three objects of a PDO together: the third receive PDO
    // has i = 2 and uses 0x1402, 0x1602 and 0x6002.
    for (size_t i = 0; i < rpdo.size(); ++i)
        add_communication(x, at(0x1400, i), "Receive PDO Communication Parameter " + n(i), rpdo[i]);
    for (size_t i = 0; i < rpdo.size(); ++i)
        add_mapping(x, at(0x1600, i), "Receive PDO Mapping Parameter", at(0x6000, i), rpdo[i].Pdo_Dimension);
    for (size_t i = 0; i < tpdo.size(); ++i)
        add_communication(x, at(0x1800, i), "Transmit PDO Communication Parameter " + n(i), tpdo[i]);
    for (size_t i = 0; i < tpdo.size(); ++i)
        add_mapping(x, at(0x1A00, i), "Transmit PDO Mapping Parameter " + n(i), at(0x6050, i), tpdo[i].Pdo_Dimension);
    for (size_t i = 0; i < rpdo.size(); ++i)
        add_process_data(x, at(0x6000, i), "RPDO" + n(i), "ro", kRPDO_Var_Prefix[i], "rww", rpdo[i].Pdo_Dimension);
    for (size_t i = 0; i < tpdo.size(); ++i)
        add_process_data(x, at(0x6050, i), "TPDO" + n(i), "rw", kTPDO_Var_Prefix[i], "rwr", tpdo[i].Pdo_Dimension);
}

struct Variable_Type {
    const char* data_type;
    const char* low;
    const char* high;
    const char* default_value;
};

// Maps a byte count to the data type, limits and default of one variable. Counts of 1 and 2 have
// their own types; every other count that Read_SDO_Rows lets through takes the 32-bit one.
Variable_Type variable_type(uint8_t quantity) {
    switch (quantity) {
        case 1: return {"0x0005", "0x00", "0xFF", "0x00"};
        case 2: return {"0x0006", "0x0000", "0xFFFF", "0x0000"};
        default: return {"0x0007", "0x00000000", "0xFFFFFFFF", "0x00000000"};
    }
}

void add_manufacturer_objects(EDS_Text& x, const std::vector<SDO_Index>& sdos) {
    for (const SDO_Index& entry : sdos) {
        const std::vector<SDO_Sub_Type>& subs = entry.Sub_Indexs;
        // Relies on Read_SDO_Rows, which never makes a group without an entry and sorts each one:
        // front is then the lowest sub-index and back the highest. An empty group would make front
        // undefined.
        const bool starts_at_zero = subs.front().Sub == 0;
        // When the table has no row for sub-index 0, one is added and counted. Sub-indexes 1, 2
        // and 5 give SubNumber=4 and a sub0 whose default is 0x05, the highest sub-index and not
        // the count. When the table does hold sub-index 0, it is written as an ordinary variable
        // and nothing is added.
        x.section(hex4(entry.Index), {"SubNumber=" + std::to_string(subs.size() + (starts_at_zero ? 0 : 1)),
                                      "ParameterName=App Vars", "ObjectType=0x9"});
        if (!starts_at_zero)
            x.section(sub(entry.Index, 0),
                      {"ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
                       "AccessType=ro", "DefaultValue=0x" + hex2(subs.back().Sub), "PDOMapping=0"});
        for (const SDO_Sub_Type& s : subs) {
            const Variable_Type type = variable_type(s.Quantity);
            x.section(sub(entry.Index, s.Sub),
                      {"ParameterName=Application Variable", "ObjectType=0x7",
                       std::string("DataType=") + type.data_type, std::string("LowLimit=") + type.low,
                       std::string("HighLimit=") + type.high, std::string("DefaultValue=") + type.default_value,
                       s.Readonly ? "AccessType=ro" : "AccessType=rw", "PDOMapping=0"});
        }
    }
}

}  // namespace

platform::Result<std::vector<PDO_Entry>> Read_PDO_Rows(const std::vector<EDS_PDO_Row>& rows, const char* section) {
    // Checked before any row is converted, as the name tables are indexed by row position. Passing
    // Max_EDS_PDOs as the row makes the message name row 31, the first one too many.
    if (rows.size() > Max_EDS_PDOs)
        return row_error(section, Max_EDS_PDOs, "a CANopen description takes at most 30 PDOs in each direction.");
    std::vector<PDO_Entry> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A missing attribute is an error, whereas one that is present but no number takes a
        // fallback further down. The two cases must stay apart, so the test comes before the text
        // is used.
        if (!rows[i].COB_ID) return row_error(section, i, "the attribute COB-ID is missing.");
        if (!rows[i].Dimension) return row_error(section, i, "the attribute Dimension is missing.");
        const platform::Result<int32_t> cob_id = pdo_number(*rows[i].COB_ID, 0, section, i, "COB-ID");
        if (!cob_id) return cob_id.error();
        const platform::Result<int32_t> dimension =
            pdo_number(*rows[i].Dimension, kMaxDimension, section, i, "Dimension");
        if (!dimension) return dimension.error();
        const PDO_Entry entry{*cob_id, *dimension};
        // Keeps the loops over the bytes within one frame. The message quotes the attribute's own
        // text, so the user sees what the table holds and not the converted number.
        if (entry.Pdo_Dimension < 0 || entry.Pdo_Dimension > kMaxDimension)
            return row_error(section, i, "Dimension " + *rows[i].Dimension + " is not within 0 to 8.");
        out.push_back(entry);
    }
    return out;
}

platform::Result<std::vector<SDO_Index>> Read_SDO_Rows(const std::vector<EDS_SDO_Row>& read_rows,
                                                       const std::vector<EDS_SDO_Row>& write_rows) {
    std::vector<SDO_Index> list;
    const std::pair<const std::vector<EDS_SDO_Row>*, const char*> tables[] = {{&read_rows, "SDO_Read"},
                                                                              {&write_rows, "SDO_Write"}};
    // The read table goes first, which decides both the order of the objects in the file and which
    // of two conflicting rows is reported: the later one.
    for (const auto& [rows, section] : tables) {
        // Compares addresses, not contents, to learn which table is being read.
        const bool readonly = rows == &read_rows;
        for (size_t i = 0; i < rows->size(); ++i) {
            const EDS_SDO_Row& row = (*rows)[i];
            const platform::Result<int64_t> index = required_number(row.Index, section, i, "Index");
            if (!index) return index.error();
            const platform::Result<int64_t> sub_index = required_number(row.SubIndex, section, i, "SubIndex");
            if (!sub_index) return sub_index.error();
            const platform::Result<int64_t> bytes = required_number(row.NByte, section, i, "NByte");
            if (!bytes) return bytes.error();
            // Only the manufacturer area: any other index would stand beside (or
            // twice as) the standard and PDO objects of the file.
            if (*index < 0x2000 || *index > 0x5FFF)
                return row_error(section, i, "Index " + *row.Index + " is not within 0x2000 to 0x5FFF.");
            // These limits also make the narrowing casts below exact: without them a SubIndex of
            // 256 would turn into 0 and merge with another entry.
            if (*sub_index < 0 || *sub_index > 0xFF)
                return row_error(section, i, "SubIndex " + *row.SubIndex + " is not within 0 to 255.");
            if (*bytes < 0 || *bytes > 0xFF)
                return row_error(section, i, "NByte " + *row.NByte + " is not within 0 to 255.");

            const SDO_Sub_Type entry{static_cast<uint8_t>(*sub_index), static_cast<uint8_t>(*bytes), readonly, {}};
            auto found = std::find_if(list.begin(), list.end(), [&](const SDO_Index& e) { return e.Index == *index; });
            if (found == list.end()) {
                // A new group starts with its first entry already in it, so no group in the result
                // is ever empty. add_manufacturer_objects depends on that.
                list.push_back({static_cast<uint16_t>(*index), {entry}});
                continue;
            }
            // One object is one section: an object that is both read and written
            // is written once, read-write; it cannot have two sizes.
            auto same = std::find_if(found->Sub_Indexs.begin(), found->Sub_Indexs.end(),
                                     [&](const SDO_Sub_Type& s) { return s.Sub == entry.Sub; });
            if (same == found->Sub_Indexs.end()) {
                found->Sub_Indexs.push_back(entry);
            } else if (same->Quantity != entry.Quantity) {
                return row_error(section, i,
                                 "Index " + *row.Index + " SubIndex " + *row.SubIndex +
                                     " stands in an earlier row with another NByte.");
            } else {
                // Read-only survives only if both rows are. A sub-index from the read table has
                // true; a write row for it gives true && false, so it becomes read-write. A second
                // read row changes nothing.
                same->Readonly = same->Readonly && entry.Readonly;
            }
        }
    }
    // Done once both tables are through, because a write row can still add a lower sub-index to a
    // group begun by a read row. The groups themselves keep their order.
    for (SDO_Index& entry : list)
        std::sort(entry.Sub_Indexs.begin(), entry.Sub_Indexs.end(),
                  [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
    return list;
}

std::string EDS_Date(const platform::Local_Date_Time& t) {
    return two_digits(t.month) + "-" + two_digits(t.day) + "-" + std::to_string(t.year);
}

std::string EDS_Time(const platform::Local_Date_Time& t) {
    // Noon to 12:59 is 12:mmPM; the hour after midnight stays 00:mmAM.
    const bool pm = t.hour >= 12;
    // Only hours from 13 on are reduced: 13:05 becomes 01:05PM, while 12 and 0 pass unchanged.
    const int hour = t.hour > 12 ? t.hour - 12 : t.hour;
    return two_digits(hour) + ":" + two_digits(t.minute) + (pm ? "PM" : "AM");
}

// All rows are converted before the first line is written, so an error never leaves a partial
// text. The time is a parameter, so the same rows and time give the same file. The table names
// passed along serve only the error messages.
platform::Result<std::string> Build_EDS_File(const EDS_Project& project, const platform::Local_Date_Time& now) {
    const platform::Result<std::vector<PDO_Entry>> rpdo = Read_PDO_Rows(project.Receive_PDO, "Receive_PDO");
    if (!rpdo) return rpdo.error();
    const platform::Result<std::vector<PDO_Entry>> tpdo = Read_PDO_Rows(project.Transmit_PDO, "Transmit_PDO");
    if (!tpdo) return tpdo.error();
    const platform::Result<std::vector<SDO_Index>> sdos = Read_SDO_Rows(project.SDO_Read, project.SDO_Write);
    if (!sdos) return sdos.error();

    EDS_Text x;
    add_file_and_device_info(x, EDS_Date(now), EDS_Time(now), rpdo->size(), tpdo->size());
    add_object_lists(x, rpdo->size(), tpdo->size(), *sdos);
    add_fixed_objects(x);
    add_pdo_objects(x, *rpdo, *tpdo);
    add_manufacturer_objects(x, *sdos);
    x.line("");
    // The lines are joined first and converted as one text, so everything appended above has to be
    // UTF-8.
    return platform::utf8_to_windows1252(Join_CRLF(x.lines()));
}

// A refused row returns before the write, so a file already at FileName is not touched by it.
platform::Status Write_EDS_File(const std::string& FileName, const EDS_Project& project) {
    const platform::Result<std::string> text = Build_EDS_File(project, platform::local_now());
    if (!text) return text.error();
    return platform::write_file_atomically(FileName, *text);
}
