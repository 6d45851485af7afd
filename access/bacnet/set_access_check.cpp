#include "access/bacnet/set_access_check.h"

#include <cstdint>

#include "access/bacnet/grid_xml.h"
#include "access/rule_rows.h"
#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"

using namespace bacnet_objects;
using platform::GridCells;
using platform::Status;

namespace {

constexpr int Text_Error_Row = 432;

// The texts of one table's messages.
struct Table_Texts {
    int eng_unit;
    int position;
    int start_bit;
    int too_many_bytes;
    const char* section;   // how the fixed messages name the table
    const char* bit_type;  // the data type that takes a Start Bit instead of a Length
};
constexpr Table_Texts Read_Texts{433, 434, 435, 436, "[BACnet in Read]", "Binary Input"};
constexpr Table_Texts Write_Texts{437, 438, 439, 440, "[BACnet in Write]", "Binary Out"};

// Length bounds of the read table's data types (compared exactly, as the
// drop-down writes them). Types without a text number of their own carry a
// fixed message worded like the numbered ones: their window has no free text for it.
struct Length_Bound {
    const char* data_type;
    int min;
    int max;
    int text;  // -1: the fixed message below
};
constexpr Length_Bound Read_Length_Bounds[] = {
    {"Analog Input", 1, 4, 937},     {"Positive Integer Value", 1, 4, 938}, {"Large Analog Value", 1, 8, 939},
    {"Analog Value", 1, 4, -1},      {"Multi State Input", 1, 4, -1},       {"Multi State Value", 1, 4, -1},
    {"Life Safety Point", 1, 2, -1}, {"Life Safety Zone", 1, 2, -1},        {"Access Door", 1, 1, -1},
    {"Accumulator", 1, 4, -1},
};

std::string length_message(const Length_Bound& b) {
    if (b.text >= 0) return Lang_String(b.text);
    return std::string("!! [BACnet in Read] Length with variable \"") + b.data_type + "\" must be between " +
           std::to_string(b.min) + " and " + std::to_string(b.max);
}

// A negative Length would reach the device image as the low byte of its number.
std::string negative_length_message(const Table_Texts& t) {
    return std::string("!! ") + t.section + " Length must not be negative";
}

Status row_error(int row, const std::string& reason) {
    return Status::failure(Lang_String(Text_Error_Row) + std::to_string(row) + reason);
}

Status check_table(const GridCells& grid, int n_bytes, const Table_Texts& t, bool bounded_lengths) {
    for (int r : Table_Rows(grid, Col_Data_Type)) {
        const int32_t unit = Str_To_Int_Def(grid.cell(Col_Eng_Unit, r), -1);
        if (unit < 0 || unit > 65535) return row_error(r, Lang_String(t.eng_unit));

        const int32_t position = Str_To_Int_Def(grid.cell(Col_Position, r), -1);
        if (position < 0 || position > n_bytes - 1)
            return row_error(r, Lang_String(t.position) + std::to_string(int64_t{n_bytes} - 1));

        const std::string& data_type = grid.cell(Col_Data_Type, r);
        int64_t last_byte = position;
        if (data_type == t.bit_type) {
            if (Is_Blank(grid.cell(Col_Start_Bit, r))) return row_error(r, Lang_String(t.start_bit));
        } else {
            const int32_t length = Str_To_Int_Def(grid.cell(Col_Length, r), 0);
            if (bounded_lengths) {
                for (const Length_Bound& b : Read_Length_Bounds)
                    if (data_type == b.data_type && (length < b.min || length > b.max))
                        return row_error(r, length_message(b));
            }
            if (length < 0) return row_error(r, negative_length_message(t));
            last_byte = int64_t{position} + length - 1;
        }
        if (last_byte >= n_bytes) return row_error(r, Lang_String(t.too_many_bytes));
    }
    return {};
}

const Cell_Attribute View_Attributes[] = {
    {"Data_Type", Col_Data_Type}, {"Eng_Unit", Col_Eng_Unit}, {"ID_PROFIBUS", Col_PROFIBUS_Device},
    {"Position", Col_Position},   {"Bit", Col_Start_Bit},     {"Length", Col_Length},
    {"Swap", Col_Swap, "N"},      {"Mnemonic", Col_Mnemonic},
};

using Rule = TBACnet_Rule;
const Field_Column<Rule> Rule_Fields[] = {
    {Col_Data_Type, &Rule::DataType}, {Col_Eng_Unit, &Rule::EngUnit}, {Col_Position, &Rule::Position},
    {Col_Start_Bit, &Rule::StartBit}, {Col_Length, &Rule::Length},    {Col_Swap, &Rule::Swap},
    {Col_Mnemonic, &Rule::Mnemonic},
};

}  // namespace

int Put_BACnet_Rules(GridCells& grid, const std::vector<TBACnet_Rule>& rules) {
    return Put_Rule_Rows<Rule>(grid, rules, Rule_Fields);
}

std::vector<TBACnet_Rule> BACnet_Rules_From_Rows(const GridCells& grid) {
    return Rules_From_Rows<Rule>(grid, Rule_Fields, Col_Data_Type);
}

const std::vector<std::string>& BACnet_Read_Data_Types() {
    static const std::vector<std::string> types = {
        "Analog Input",       "Analog Value",  "Binary Input",      "Binary Value",      "Positive Integer Value",
        "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value", "Life Safety Point",
        "Life Safety Zone",   "Access Door",   "Accumulator"};
    return types;
}

const std::vector<std::string>& BACnet_Write_Data_Types() {
    static const std::vector<std::string> types = {
        "Analog Out",         "Analog Value",  "Binary Out",         "Binary Value",      "Positive Integer Value",
        "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"};
    return types;
}

std::optional<std::string> BACnet_Write_Length_For(std::string_view data_type) {
    const std::string upper = Upper_Case(data_type);
    for (const char* four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
                             "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (upper == four) return "4";
    for (const char* one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (upper == one) return "1";
    if (upper == "LARGE ANALOG VALUE") return "8";
    return std::nullopt;
}

Status Check_BACnet_Objects(const GridCells& read, const GridCells& write, int NByte_IN, int NByte_OUT) {
    if (Status s = check_table(read, NByte_IN, Read_Texts, true); !s) return s;
    return check_table(write, NByte_OUT, Write_Texts, false);
}

int Load_BACnet_Objects_View(const platform::XmlDocument& doc, GridCells& read, GridCells& write) {
    const platform::XmlNode root = doc.root();
    return Read_Grid_Rows(root.child("BACnet_in_Read"), read, View_Attributes) +
           Read_Grid_Rows(root.child("BACnet_in_Write"), write, View_Attributes);
}
