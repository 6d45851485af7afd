/*
 * Carries rows between a grid and the XML elements of a table file, driven by a list pairing
 * attribute names with columns. Row 0 is never touched, and column 0 holds the row number.
 */
#include "access/bacnet/grid_xml.h"

#include <cctype>

#include "app/int_text.h"
#include "app/trim.h"

std::vector<int> Table_Rows(const platform::GridCells& grid, int key_col) {
    std::vector<int> rows;
    // The row count is tested first, so a full table ends without reading past the grid.
    for (int r = 1; r < grid.row_count() && !Is_Blank(grid.cell(key_col, r)); ++r) rows.push_back(r);
    return rows;
}

void Write_Grid_Rows(platform::XmlNode section, const platform::GridCells& grid, std::span<const int> rows,
                     std::span<const Cell_Attribute> attributes) {
    for (int r : rows) {
        platform::XmlNode row = section.add_child("row");
        for (const Cell_Attribute& a : attributes) row.set_attribute(a.name, grid.cell(a.col, r));
    }
}

int Read_Grid_Rows(const platform::XmlNode& section, platform::GridCells& grid,
                   std::span<const Cell_Attribute> attributes) {
    platform::GridCells::Batch batch(grid);
    const std::vector<platform::XmlNode> elements = section.elements();
    int row = 1;
    for (const platform::XmlNode& element : elements) {
        if (row >= grid.row_count()) break;
        for (const Cell_Attribute& a : attributes) grid.set_cell(a.col, row, element.attribute_or(a.name, a.missing));
        ++row;
    }
    // `row` is one past the last row filled: 12 elements in a grid with 10 data rows stop at row
    // 11, leaving 2.
    return static_cast<int>(elements.size()) - (row - 1);
}

void Reset_Grid_Rows(platform::GridCells& grid) {
    platform::GridCells::Batch batch(grid);
    for (int r = 1; r < grid.row_count(); ++r) {
        grid.clear_row(r, 1);
        grid.set_cell(0, r, std::to_string(r));
    }
}

std::string Upper_Case(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is required, since toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::optional<int32_t> BACnet_Number(std::string_view text) { return Parse_Decimal_Int(text); }
