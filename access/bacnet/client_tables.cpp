/*
 * Checks, loads and saves the two tables of the BACnet client, one for reads and one for writes. A
 * row check runs from the address to the object type, whose code then decides which properties are
 * allowed, and for writes the property result decides whether the data type matters. The lookups
 * return small integers with -1 for refusal, and the row checks turn a refusal into a message from
 * the text table. Check and save both take their rows from Table_Rows with the same key column, so
 * they cover the same rows.
 */
#include "access/bacnet/client_tables.h"

#include <array>
#include <cstdint>
#include <vector>

#include "access/bacnet/grid_xml.h"
#include "app/conversions.h"
#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"
#include "comm_settings/pargen_names.h"
#include "platform/file_io.h"

using namespace bacnet_client;
using platform::GridCells;
using platform::Status;

namespace {

// Check_Property returns these two in the same int as the byte counts of read-only properties.
// Those counts must stay clear of 100 and 200, and below 50 for Read_NByte_Hint to show them.
constexpr int Present_Value = 100;
constexpr int Proprietary_Property = 200;
// Result of Check_Data_Type when the property puts no demand on the data type; it is positive, so
// callers testing for a negative value accept the row.
constexpr int Not_Present_Value = 1000;

struct Object_Type {
    const char* name;
    int code;
    bool in_write_table;
};
// Names are compared with a trimmed, upper-cased key, so an entry with a lower-case letter would
// never match. An entry marked true also needs a row in Required_Data_Types, or each Present Value
// write to it is refused.
constexpr Object_Type Object_Types[] = {
    {"ACCUMULATOR", 1, false},       {"MULTI-STATE INPUT", 2, false},
    {"MULTI-STATE OUTPUT", 3, true}, {"ANALOG INPUT", 4, false},
    {"ANALOG OUTPUT", 5, true},      {"BINARY INPUT", 6, false},
    {"BINARY OUTPUT", 7, true},      {"INTEGER VALUE", 8, true},
    {"LARGE ANALOG VALUE", 9, true}, {"POSITIVE INTEGER VALUE", 10, true},
};

bool is_proprietary_object(int code) { return code >= 128 && code <= 1023; }

// The read-only properties of the read table; `codes` lists the object codes
// that may have it (none listed: every object).
struct Read_Only_Property {
    const char* name;
    int bytes;
    std::vector<int> codes;
    // Inverts the meaning of the list: UNITS is refused for codes 2, 3, 6 and 7 and allowed for
    // the rest, while SCALE is allowed for code 1 alone.
    bool codes_refused;  // the listed codes are the ones that may not have it
};
const Read_Only_Property Read_Only_Properties[] = {
    {"OBJECT IDENTIFIER (75)", 4, {}, false},
    {"UNITS (117)", 4, {2, 3, 6, 7}, true},
    {"SCALE (187)", 1, {1}, false},
    {"PRESCALE (185)", 5, {1}, false},
    {"POLARITY (84)", 1, {6, 7}, false},
    {"EVENT STATE (36)", 4, {}, false},
    {"STATUS FLAGS (111)", 1, {}, false},
    {"OBJECT TYPE (79)", 2, {}, false},
    {"NUMBER OF STATES (74)", 4, {2, 3}, false},
};

bool listed(const std::vector<int>& codes, int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

// The data type that a Present Value write of an object requires.
struct Required_Data_Type {
    int code;
    const char* upper;
    const char* name;
    int bytes;
};
// Holds one row for each object type that the write table accepts by name. `upper` is matched
// against the cell, and `name` is the spelling shown in the message.
constexpr Required_Data_Type Required_Data_Types[] = {
    {3, "UNSIGNED INT", "Unsigned Int", 4}, {10, "UNSIGNED INT", "Unsigned Int", 4}, {5, "REAL", "Real", 4},
    {7, "ENUMERATED", "Enumerated", 1},     {8, "SIGNED INT", "Signed Int", 4},      {9, "DOUBLE", "Double", 8},
};

struct Data_Type_Bytes {
    const char* upper;
    int max;
};
// Upper limits for NByte by data type, separate from the sizes in Required_Data_Types: ENUMERATED
// may take up to 4 here, though the size listed there is 1.
constexpr Data_Type_Bytes Data_Type_Max_Bytes[] = {
    {"NULL", 0},   {"BOOLEAN", 1},        {"UNSIGNED INT", 4},       {"SIGNED INT", 4},   {"REAL", 4},
    {"DOUBLE", 8}, {"OCTET STRING", 255}, {"CHARACTER STRING", 255}, {"BIT STRING", 255}, {"ENUMERATED", 4},
    {"DATE", 4},   {"TIME", 4},           {"OBJECT ID", 4},
};

std::string key_of(std::string_view text) { return Upper_Case(Trim(text)); }

// Text that is no number becomes -1, so a range starting at 0 or above refuses it without a
// separate test.
int number(const std::string& cell) { return BACnet_Number(cell).value_or(-1); }
bool in_range(const std::string& cell, int64_t low, int64_t high) {
    const int v = number(cell);
    return v >= low && v <= high;
}

const Cell_Attribute Read_Attributes[] = {
    {"IP_Address_Slave_ID", Col_Address}, {"Object_Type", Col_Object_Type}, {"Instance", read::Col_Instance},
    {"Property", read::Col_Property},     {"NumByte", read::Col_NByte},     {"PollTime", read::Col_Poll_Time},
    {"MaxError", read::Col_Max_Err},      {"Position", read::Col_Position}, {"StartBit", read::Col_Start_Bit},
    {"Mnemonic", read::Col_Mnemonic},
};
// OnChange and OnTimer read as "N" when a row element lacks them; the other columns become empty.
const Cell_Attribute Write_Attributes[] = {
    {"IP_Address_Slave_ID", Col_Address}, {"Object_Type", Col_Object_Type},     {"Data_Type", write::Col_Data_Type},
    {"Instance", write::Col_Instance},    {"Property", write::Col_Property},    {"Priority", write::Col_Priority},
    {"NumByte", write::Col_NByte},        {"OnChange", write::Col_Change, "N"}, {"OnTimer", write::Col_Timer, "N"},
    {"PollTime", write::Col_Poll_Time},   {"MaxError", write::Col_Max_Err},     {"Position", write::Col_Position},
    {"StartBit", write::Col_Start_Bit},   {"Mnemonic", write::Col_Mnemonic},
};

// A failed test: the table's row prefix, the row and the reason.
class Row_Errors {
public:
    // The prefix is built once per row, so each test in a row check needs just its own text
    // number, plus a tail where a value belongs in the message.
    Row_Errors(int prefix_text, int row) : prefix_(Lang_String(prefix_text) + std::to_string(row)) {}
    Status operator()(int text, const std::string& tail = "") const {
        return Status::failure(prefix_ + Lang_String(text) + tail);
    }

private:
    std::string prefix_;
};

// The address test of both tables; texts are the table's own.
Status check_address(const GridCells& grid, int r, int bacnet_type, const Row_Errors& error, int ip_text,
                     int slave_id_text) {
    const std::string& address = grid.cell(Col_Address, r);
    if (bacnet_type == Type_IP && !Check_IP_Address(Trim(address))) return error(ip_text);
    if (bacnet_type == Type_MSTP && !in_range(address, 0, 254)) return error(slave_id_text);
    return {};
}

Status check_read_row(const GridCells& grid, int r, int bacnet_type) {
    const Row_Errors error(915, r);
    if (Status s = check_address(grid, r, bacnet_type, error, 916, 917); !s) return s;
    // The code is needed by the property test below, so the object type has to be settled first.
    const int code = Check_Object_Type(grid.cell(Col_Object_Type, r), Read_Table);
    if (code < 0) return error(918);
    if (!in_range(grid.cell(read::Col_Instance, r), 0, 65535)) return error(919);
    if (Check_Property(grid.cell(read::Col_Property, r), Read_Table, code) < 0) return error(920);
    if (!in_range(grid.cell(read::Col_NByte, r), 0, 255)) return error(921);
    if (!in_range(grid.cell(read::Col_Poll_Time, r), 0, 100000000)) return error(922);
    if (!in_range(grid.cell(read::Col_Max_Err, r), 0, 65535)) return error(923);
    return {};
}

Status check_write_row(const GridCells& grid, int r, int bacnet_type) {
    const Row_Errors error(924, r);
    if (Status s = check_address(grid, r, bacnet_type, error, 925, 926); !s) return s;
    const int code = Check_Object_Type(grid.cell(Col_Object_Type, r), Write_Table);
    if (code < 0) return error(927);
    if (!in_range(grid.cell(write::Col_Instance, r), 0, 65535)) return error(928);
    const int property = Check_Property(grid.cell(write::Col_Property, r), Write_Table, code);
    if (property < 0) return error(929);
    const std::string& data_type = grid.cell(write::Col_Data_Type, r);
    // The sign alone counts here. A property other than Present Value gives 1000, so its data type
    // cell may hold any text.
    if (Check_Data_Type(data_type, code, property) < 0) {
        // Comes back empty when the object code has no row in Required_Data_Types; then the
        // general message 930 is used in place of 936, which ends with the expected name.
        const std::string expected = Aspected_Data_Type_Value(code, property);
        return expected.empty() ? error(930) : error(936, expected);
    }
    if (!in_range(grid.cell(write::Col_Priority, r), 0, 3)) return error(931);
    // The limit follows the data type text of the cell: with "Real" an NByte of 5 is refused, and
    // the message ends with 4. A text missing from the list allows 255.
    const int max_bytes = Check_Num_Byte_Max(data_type);
    if (!in_range(grid.cell(write::Col_NByte, r), 0, max_bytes)) return error(932, std::to_string(max_bytes));
    // The poll time is tested just for rows with OnTimer set to Y, in either case; otherwise the
    // cell may hold anything.
    if (Upper_Case(grid.cell(write::Col_Timer, r)) == "Y" &&
        !in_range(grid.cell(write::Col_Poll_Time, r), 0, 100000000))
        return error(933);
    if (!in_range(grid.cell(write::Col_Max_Err, r), 0, 65535)) return error(934);
    return {};
}

}  // namespace

bool Check_IP_Address(std::string_view Str_IP) {
    std::string p1, p2, p3, p4;
    return Split_IP_Address(Str_IP, p1, p2, p3, p4);
}

int Check_Object_Type(std::string_view str, int read_write) {
    const std::string key = key_of(str);
    // A known name is decided here and does not reach the number test: "analog input" gives 4 for
    // the read table and -1 for the write table. Typing the code itself does not work, since "4"
    // lies outside 128 to 1023.
    for (const Object_Type& t : Object_Types)
        if (key == t.name) return read_write == Read_Table || t.in_write_table ? t.code : -1;
    const int code = BACnet_Number(key).value_or(-1);
    return is_proprietary_object(code) ? code : -1;
}

int Check_Property(std::string_view str, int read_write, int Obj_Type) {
    const std::string key = key_of(str);
    if (key == "PRESENT VALUE (85)") return Present_Value;
    if (read_write == Read_Table) {
        for (const Read_Only_Property& p : Read_Only_Properties) {
            if (key != p.name) continue;
            // With an empty list the property suits any object. Otherwise being listed must differ
            // from codes_refused: UNITS on code 4 is false != true, so allowed; on code 2 it is
            // true != true, so refused.
            const bool allowed = p.codes.empty() || listed(p.codes, Obj_Type) != p.codes_refused;
            if (allowed) return p.bytes;
        }
    }
    // A read-only property refused for this object also ends up here, and its name is no number,
    // so the result is -1.
    const int property = BACnet_Number(key).value_or(-1);
    return property >= 512 && property <= 4194303 ? Proprietary_Property : -1;
}

// The tests run from general to specific: another property accepts any data type, then a
// proprietary object accepts any, and only then does the table decide. For Present Value on code
// 5, "real" gives 4 and "double" gives -1.
int Check_Data_Type(std::string_view str, int Obj_Type, int Property_val) {
    if (Property_val != Present_Value) return Not_Present_Value;
    if (is_proprietary_object(Obj_Type)) return 1;
    const std::string key = key_of(str);
    for (const Required_Data_Type& d : Required_Data_Types)
        if (d.code == Obj_Type) return key == d.upper ? d.bytes : -1;
    return -1;
}

std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val) {
    if (Property_val != Present_Value) return "";
    for (const Required_Data_Type& d : Required_Data_Types)
        if (d.code == Obj_Type) return d.name;
    return "";
}

int Check_Num_Byte_Max(std::string_view str) {
    const std::string key = key_of(str);
    for (const Data_Type_Bytes& d : Data_Type_Max_Bytes)
        if (key == d.upper) return d.max;
    // Covers data type texts that Check_Data_Type lets through unread, for proprietary properties
    // or objects. "NULL" has the limit 0, so its NByte must be 0.
    return 255;
}

std::string Read_NByte_Hint(std::string_view object_type, std::string_view property) {
    if (object_type.empty() || property.empty()) return "";
    const int code = Check_Object_Type(object_type, Read_Table);
    const int result = Check_Property(property, Read_Table, code);
    // Picks out the byte counts of read-only properties and leaves out -1, 100 and 200. The object
    // type may have been refused here: with code -1, OBJECT IDENTIFIER still gives "4".
    if (result >= 1 && result <= 49) return std::to_string(result);
    if (result != Present_Value) return "";
    // For Present Value the size comes from the object code: binary objects 1, LARGE ANALOG VALUE
    // 8, the other named types 4. Proprietary objects get no hint, as their size is not known
    // here.
    if (code == 6 || code == 7) return "1";
    if (code == 9) return "8";
    if ((code >= 1 && code <= 5) || code == 8 || code == 10) return "4";
    return "";
}

Status Check_BACnet_Client_Tables(const GridCells& read, const GridCells& write, int bacnet_type) {
    const int key = Key_Column(bacnet_type);
    // Rows below the first one with a blank key are not checked; Write_BACnet_Access leaves them
    // out as well.
    for (int r : Table_Rows(read, key))
        if (Status s = check_read_row(read, r, bacnet_type); !s) return s;
    for (int r : Table_Rows(write, key))
        if (Status s = check_write_row(write, r, bacnet_type); !s) return s;
    return {};
}

std::optional<int> Read_BACnet_Master_Type(const std::string& pargen_file) {
    if (!platform::file_exists(pargen_file)) return std::nullopt;
    platform::XmlDocument doc;
    if (!doc.load_file(pargen_file)) return std::nullopt;
    const std::optional<std::string> text = doc.root().child(pargen::BACnet_Master_Type).text();
    if (!text) return std::nullopt;
    // Text that is no number gives 0, the same value as Type_IP, whereas a missing file or element
    // gives nothing, so a caller can tell the two apart.
    return Str_To_Int_Def(*text, 0);
}

int Load_BACnet_Access(const platform::XmlDocument& doc, GridCells& read, GridCells& write) {
    const platform::XmlNode root = doc.root();
    // Adds up the rows left out of both tables. Each call fills its own grid, so it does not
    // matter which one runs first.
    return Read_Grid_Rows(root.child("BACnet_Read"), read, Read_Attributes) +
           Read_Grid_Rows(root.child("BACnet_Write"), write, Write_Attributes);
}

void Write_BACnet_Access(const GridCells& read, const GridCells& write, int bacnet_type, int model_type,
                         platform::XmlDocument& doc) {
    doc.clear();
    platform::XmlNode root = doc.add_root("BACnet_Master_Access");
    if (model_type == 9) doc.add_comment("SW_VERSION = 1.000");
    // Must be the key column that the check used; with another one the saved rows could differ
    // from the checked rows.
    const int key = Key_Column(bacnet_type);
    Write_Grid_Rows(root.add_child("BACnet_Read"), read, Table_Rows(read, key), Read_Attributes);
    Write_Grid_Rows(root.add_child("BACnet_Write"), write, Table_Rows(write, key), Write_Attributes);
}
