/*
 * Holds each row of the two object tables to its slave's data bytes, and moves rows between the
 * grids, the rule lists and the XML. Check_BACnet_Objects runs one row check over both tables,
 * changing only the byte count and a set of text numbers. That check takes its decisions from
 * small stateless functions for Start Bit, Length and fit, which other code can call to judge a
 * row the same way. The copying is driven by tables that pair a column with an attribute or a rule
 * field.
 */
#include "access/bacnet/set_access_check.h"

#include <cstdint>

#include "access/bacnet/grid_xml.h"
#include "access/bacnet/object_types.h"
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
    int length_range;  // the device image keeps the Length in one byte
    bool write_table;
};
// Besides the text numbers, the sets differ in write_table, which picks the type that takes a
// Start Bit and switches the typed Length bounds off.
constexpr Table_Texts Read_Texts{433, 434, 435, 436, 1337, false};
constexpr Table_Texts Write_Texts{437, 438, 439, 440, 1338, true};

// Length bounds of the read table's data types, each with the text that names
// the type and its bounds.
constexpr BACnet_Length_Bounds Unbounded_Length{0, BACnet_Max_Length, 0};
struct Typed_Bounds {
    const char* data_type;
    BACnet_Length_Bounds bounds;
};
// A type not listed here, such as "Integer Value" or "Binary Value", falls back to 0 to 255. For
// "Large Analog Value" a Length of 8 passes and 9 is refused with text 939.
constexpr Typed_Bounds Read_Length_Bounds[] = {
    {"Analog Input", {1, 4, 937}},       {"Positive Integer Value", {1, 4, 938}}, {"Large Analog Value", {1, 8, 939}},
    {"Analog Value", {1, 4, 1330}},      {"Multi State Input", {1, 4, 1331}},     {"Multi State Value", {1, 4, 1332}},
    {"Life Safety Point", {1, 2, 1333}}, {"Life Safety Zone", {1, 2, 1334}},      {"Access Door", {1, 1, 1335}},
    {"Accumulator", {1, 4, 1336}},
};

Status row_error(int row, const std::string& reason) {
    return Status::failure(Lang_String(Text_Error_Row) + std::to_string(row) + reason);
}

// Returns at the first bad row, so the order of the tests decides which message a row with several
// errors gets: unit, Position, Start Bit or Length, then the fit of the whole object.
Status check_table(const GridCells& grid, int n_bytes, const Table_Texts& t) {
    for (int r : Table_Rows(grid, Col_Data_Type)) {
        // Text that is no number becomes -1, which the range test below refuses like any other
        // value out of range; Position and Start Bit use the same device.
        const int32_t unit = BACnet_Number(grid.cell(Col_Eng_Unit, r)).value_or(-1);
        if (unit < 0 || unit > 65535) return row_error(r, Lang_String(t.eng_unit));

        const int32_t position = BACnet_Number(grid.cell(Col_Position, r)).value_or(-1);
        // Passing true and 0 lets the Position alone decide, before the Length is known. The
        // message names the highest Position allowed, for example 7 for 8 bytes.
        if (BACnet_Object_Fit(position, true, 0, n_bytes) == BACnet_Fit::Position_Outside)
            return row_error(r, Lang_String(t.position) + std::to_string(int64_t{n_bytes} - 1));

        const std::string& data_type = grid.cell(Col_Data_Type, r);
        const bool takes_bit = BACnet_Takes_Start_Bit(data_type, t.write_table);
        // Stays 0 for a row with a Start Bit, where BACnet_Object_Fit does not look at it.
        int32_t length = 0;
        if (takes_bit) {
            const int32_t bit = BACnet_Number(grid.cell(Col_Start_Bit, r)).value_or(-1);
            if (bit < 0 || bit > BACnet_Max_Start_Bit) return row_error(r, Lang_String(t.start_bit));
        } else {
            // An empty Length counts as 0 here, so it passes for an untyped row but fails a type
            // whose minimum is 1.
            const std::optional<int32_t> typed = BACnet_Length_Of(grid.cell(Col_Length, r));
            if (!typed) return row_error(r, Lang_String(t.length_range));
            length = *typed;
            const BACnet_Length_Bounds b = BACnet_Length_Bounds_For(data_type, t.write_table);
            if (length < b.min || length > b.max) return row_error(r, Lang_String(b.text ? b.text : t.length_range));
        }
        // With 8 bytes, Position 6 and Length 4 end at byte 9 and are refused, although the
        // Position itself was accepted above.
        if (BACnet_Object_Fit(position, takes_bit, length, n_bytes) != BACnet_Fit::Fits)
            return row_error(r, Lang_String(t.too_many_bytes));
    }
    return {};
}

const Cell_Attribute View_Attributes[] = {
    {"Data_Type", Col_Data_Type}, {"Eng_Unit", Col_Eng_Unit}, {"ID_PROFIBUS", Col_PROFIBUS_Device},
    {"Position", Col_Position},   {"Bit", Col_Start_Bit},     {"Length", Col_Length},
    {"Swap", Col_Swap, "N"},      {"Mnemonic", Col_Mnemonic},
};

using Rule = TBACnet_Rule;
// Serves both directions, so a row put into the grid reads back into the same fields. The slave
// column is absent because a rule has no field for it here.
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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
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
    // The names below must be written in capitals, since they are compared with the upper-cased
    // text; one in mixed case would never match.
    const std::string upper = Upper_Case(data_type);
    for (const char* four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
                             "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (upper == four) return "4";
    for (const char* one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (upper == one) return "1";
    if (upper == "LARGE ANALOG VALUE") return "8";
    return std::nullopt;
}

bool BACnet_Takes_Start_Bit(std::string_view data_type, bool write_table) {
    return BACnet_Data_Type_Is(data_type, write_table ? "Binary Out" : "Binary Input");
}

BACnet_Length_Bounds BACnet_Length_Bounds_For(std::string_view data_type, bool write_table) {
    // Only the read table has typed bounds: "Analog Value" is held to 1 to 4 there, but to 0 to
    // 255 in the write table.
    if (!write_table)
        for (const Typed_Bounds& b : Read_Length_Bounds)
            if (BACnet_Data_Type_Is(data_type, b.data_type)) return b.bounds;
    return Unbounded_Length;
}

std::optional<int32_t> BACnet_Length_Of(std::string_view text) {
    if (text.empty()) return 0;
    return BACnet_Number(text);
}

BACnet_Fit BACnet_Object_Fit(int64_t position, bool takes_start_bit, int64_t length, int64_t byte_count) {
    if (position < 0 || position > byte_count - 1) return BACnet_Fit::Position_Outside;
    // The sum is made in 64 bits, so 32-bit cell values cannot overflow it. A Length of 0 puts the
    // last byte one before the Position, so such an object fits wherever its Position does.
    const int64_t last_byte = takes_start_bit ? position : position + length - 1;
    return last_byte < byte_count ? BACnet_Fit::Fits : BACnet_Fit::Too_Many_Bytes;
}

Status Check_BACnet_Objects(const GridCells& read, const GridCells& write, int NByte_IN, int NByte_OUT) {
    if (Status s = check_table(read, NByte_IN, Read_Texts); !s) return s;
    return check_table(write, NByte_OUT, Write_Texts);
}

int Load_BACnet_Objects_View(const platform::XmlDocument& doc, GridCells& read, GridCells& write) {
    const platform::XmlNode root = doc.root();
    // The two calls fill different grids, so it does not matter which one the addition evaluates
    // first.
    return Read_Grid_Rows(root.child("BACnet_in_Read"), read, View_Attributes) +
           Read_Grid_Rows(root.child("BACnet_in_Write"), write, View_Attributes);
}
