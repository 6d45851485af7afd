#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/xml_document.h"

// The BACnet table windows keep their rows as grid cell texts and their files
// as one element per row whose attributes are those texts, untrimmed. These
// helpers carry rows between the two.

// One attribute of a row element and the grid column it comes from. A row
// element without the attribute gives `missing` in the cell.
struct Cell_Attribute {
    const char* name;
    int col;
    const char* missing = "";
};

// The data rows from row 1 up to, not including, the first whose key cell,
// trimmed, is empty: the rows of a table that its check and its save take.
std::vector<int> Table_Rows(const platform::GridCells& grid, int key_col);

// Adds one child element named "row" per listed grid row, in the given order.
void Write_Grid_Rows(platform::XmlNode section, const platform::GridCells& grid, std::span<const int> rows,
                     std::span<const Cell_Attribute> attributes);

// Fills grid rows 1, 2, ... from the section's child elements in document
// order; elements beyond the grid's last row are left out, and their number
// is returned. Only the listed columns are written; a missing section writes
// nothing.
int Read_Grid_Rows(const platform::XmlNode& section, platform::GridCells& grid,
                   std::span<const Cell_Attribute> attributes);

// Rows 1 to the last: column 0 the row number, every other column empty.
void Reset_Grid_Rows(platform::GridCells& grid);

std::string Upper_Case(std::string_view text);

// The numbers of the objects and broadcast tables are decimal integers, read
// alike by the windows' checks and by the device image.
std::optional<int32_t> BACnet_Number(std::string_view text);
