/*
 * Moves IEC 61850 variables between rule structures and grid cells, fills the read-only view from
 * the saved file and checks edited rows. The columns are set up first, since that sizes the grid;
 * then the rows are reset, and then either rules are put in or the view is loaded. After editing,
 * the check and the conversion back to rules both stop at the first blank Name. The small text
 * functions define how a cell is understood, and the check and the Read Only box share them.
 */
#include "access/iec61850/iec61850_variables.h"

#include <cctype>
#include <string>

#include "access/row_error.h"
#include "access/rule_file_view.h"
#include "access/rule_rows.h"
#include "app/conversions.h"
#include "app/int_text.h"
#include "app/trim.h"

using platform::GridCells;
using platform::GridEditor;
using platform::Status;
using namespace iec61850;

namespace iec61850 {

const std::array<int, Col_Count> Header_Texts = {1414, 1415, 1416, 1417, 1418, 1419, 1446,
                                                 1420, 1432, 1433, 1434, 1442, 1443, 1421};
// Entry k belongs to column k + 1, so 1422 at index 0 goes with Col_Enable.
const std::array<int, Col_Count - 1> Hint_Texts = {1422, 1423, 1424, 1425, 1426, 1447, 1427,
                                                   1435, 1436, 1437, 1444, 1445, 1428};

}  // namespace iec61850

namespace {

constexpr int Error_Row_Text = 1429;

using IEC = TIEC61850_Server;
// The one mapping for both directions, so a member is read back from the column it was written to.
// Col_N and Col_ID_PROFIBUS are left out because the row number and the owning slave are not
// exchanged with a rule.
const Field_Column<IEC> kFields[] = {
    {Col_Enable, &IEC::Enable},         {Col_Name, &IEC::Name},
    {Col_Type, &IEC::DataType},         {Col_Length, &IEC::Length},
    {Col_ReadOnly, &IEC::ReadOnly},     {Col_Position, &IEC::Position},
    {Col_StartBit, &IEC::StartBit},     {Col_Conversion, &IEC::Conversion},
    {Col_MoltFactor, &IEC::MoltFactor}, {Col_Swap, &IEC::Swap},
    {Col_SwapWord, &IEC::SwapWord},     {Col_Mnemonic, &IEC::Mnemonic},
};

bool name_ends_table(const GridCells& grid, int row) { return Is_Blank(grid.cell(Col_Name, row)); }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::toupper is undefined for negative values other than EOF,
    // and a plain char may be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tests position, type, length, start bit, conversion and factor in this order and stops at the
// first failure, so a row gives one message at a time.
Status check_row(const GridCells& grid, int row, int nbyte_in, int nbyte_out, char separator) {
    auto error = [row](int text, std::string_view tail = {}) { return Row_Error(Error_Row_Text, row, text, tail); };

    // Text that is no number becomes -1. Position, length and start bit all refuse -1, so
    // unreadable cells need no test of their own.
    const int position = Str_To_Int_Def(grid.cell(Col_Position, row), -1);
    // Read-only variables are bounded by the input bytes, the others by the output bytes. With 8
    // bytes, positions 0 to 7 pass and the message for 8 ends in the bound 7; with 0 bytes no
    // position passes.
    const int byte_count = IEC61850_Read_Only(grid.cell(Col_ReadOnly, row)) ? nbyte_in : nbyte_out;
    if (position < 0 || position > byte_count - 1) return error(1430, Bound_Text(byte_count - 1));

    // A text that is none of the items would reach the image as one of them.
    const std::string_view type = IEC61850_Type_Item(grid.cell(Col_Type, row));
    if (type.empty()) return error(1448);

    const int length = Str_To_Int_Def(grid.cell(Col_Length, row), -1);
    // type holds the item itself, not the cell's text, so these comparisons also work for a cell
    // that reads "float".
    if (type == Type_Digital) {
        if (length != 1) return error(1449);
    } else if (type == Type_Float) {
        if (length != 4) return error(1450);
    } else if (length != 1 && length != 2 && length != 4) {
        return error(1451);
    }

    // The bit number of its byte, as the drop-down offers it.
    if (type == Type_Digital) {
        const int bit = Str_To_Int_Def(grid.cell(Col_StartBit, row), -1);
        if (bit < 0 || bit > 7) return error(1438);
    }
    if (Is_Blank(grid.cell(Col_Conversion, row))) return error(1439);

    if (!IEC61850_Factor(grid.cell(Col_MoltFactor, row), separator)) return error(1440);
    return {};
}

}  // namespace

// The result refers to the constant item and not to the argument, so it stays valid when the cell
// changes: "FLOAT" gives "Float".
std::string_view IEC61850_Type_Item(std::string_view type_text) {
    const std::string_view type = Trim(type_text);
    for (std::string_view item : {Type_Int, Type_Float, Type_Digital})
        if (equal_ignoring_case(type, item)) return item;
    return {};
}

bool IEC61850_Read_Only(std::string_view read_only_text) { return Is_Word(read_only_text, "Y"); }

bool IEC61850_Flag_Set(std::string_view flag_text) { return flag_text == platform::Check_Set_Text; }

// An empty result means unreadable text and must be kept apart from "None", which is a valid
// factor of 1. With a comma as separator, "2,5" gives 2.5.
std::optional<float> IEC61850_Factor(std::string_view factor_text, char separator) {
    const std::string_view factor = Trim(factor_text);
    if (equal_ignoring_case(factor, "NONE")) return 1.0f;
    float value = 0;
    if (!Str_To_Float_Sep(std::string(factor), separator, value)) return std::nullopt;
    return value;
}

void Setup_IEC61850_Columns(GridCells& grid) {
    grid.set_size(Col_Count, Row_Count);
    // The boxes read their cells as the check and the image do: Read Only as a
    // loaded " y " sets it too, the others exactly "Y".
    for (int c : {Col_Enable, Col_ReadOnly, Col_Swap, Col_SwapWord}) grid.set_editor(c, GridEditor::CheckBox);
    grid.set_check_reading(Col_ReadOnly, IEC61850_Read_Only);
    grid.set_editor(Col_Type, GridEditor::DropDownList, {Type_Int, Type_Float, Type_Digital});
    grid.set_editor(Col_StartBit, GridEditor::DropDownList, {"0", "1", "2", "3", "4", "5", "6", "7"});
    grid.set_editor(Col_Conversion, GridEditor::DropDownList, {"None", "Int to Float", "Float to Int"});
    grid.set_editor(Col_MoltFactor, GridEditor::EditableDropDown, {"None"});
}

void Reset_IEC61850_Rows(GridCells& grid) {
    GridCells::Batch batch(grid);
    for (int r = 1; r < grid.row_count(); ++r) {
        grid.set_cell(Col_N, r, std::to_string(r));
        // Clearing starts at Col_Enable to spare the row number, and has to come before the "Y" is
        // set, which it would otherwise erase.
        grid.clear_row(r, Col_Enable);
        grid.set_cell(Col_Enable, r, platform::Check_Set_Text);
    }
}

void Set_IEC61850_View_Mode(GridCells& grid, bool only_view) {
    // Both settings are written in either mode, so the same grid can switch back and forth between
    // viewing and editing.
    grid.set_hidden(Col_ID_PROFIBUS, !only_view);
    for (int c = Col_Enable; c < grid.col_count(); ++c) grid.set_read_only(c, only_view);
}

int Put_IEC61850_Rules(GridCells& grid, const std::vector<TIEC61850_Server>& rules) {
    return Put_Rule_Rows<IEC>(grid, rules, kFields);
}

std::vector<TIEC61850_Server> IEC61850_Rules_From_Rows(const GridCells& grid) {
    return Rules_From_Rows<IEC>(grid, kFields, Col_Name);
}

platform::Result<int> Load_IEC61850_View(GridCells& grid, const platform::XmlDocument& doc,
                                         std::string_view file_name) {
    // ID_PROFIBUS is read here although kFields lacks it, because the view shows the owning slave.
    static const View_Attribute attributes[] = {
        {"Enable", Col_Enable, platform::Check_Set_Text},
        {"Name", Col_Name},
        {"Type", Col_Type},
        {"Length", Col_Length},
        {"ReadOnly", Col_ReadOnly, platform::Check_Cleared_Text},
        {"ID_PROFIBUS", Col_ID_PROFIBUS},
        {"Position", Col_Position},
        {"StartBit", Col_StartBit},
        {"Conversion", Col_Conversion},
        {"MultiplicationFactor", Col_MoltFactor},
        {"Swap", Col_Swap, platform::Check_Cleared_Text},
        {"SwapWord", Col_SwapWord, platform::Check_Cleared_Text},
        {"Mnemonic", Col_Mnemonic},
    };
    // The rows are the root's own children.
    return Load_Rule_View(doc.root(), "IEC61850_Variables", file_name, grid, attributes);
}

Status Check_IEC61850_Variables(const GridCells& grid, int nbyte_in, int nbyte_out, char separator) {
    for (int r = 1; r < grid.row_count(); ++r) {
        // The Name marks the end because Enable cannot: a reset row already holds "Y" there.
        if (name_ends_table(grid, r)) break;
        // A disabled row is passed over without ending the table: with names in rows 1 to 3 and
        // row 2 disabled, rows 1 and 3 are checked.
        if (!IEC61850_Flag_Set(grid.cell(Col_Enable, r))) continue;
        if (Status s = check_row(grid, r, nbyte_in, nbyte_out, separator); !s) return s;
    }
    return {};
}
