/*
 * Copies the row elements of a file section into a grid in two passes. The first tests the
 * required attributes of all rows, even those beyond the grid's end, and the second writes cells,
 * so an error leaves the grid untouched.
 */
#include "access/rule_file_view.h"

#include <string>
#include <vector>

using platform::XmlNode;

platform::Result<int> Load_Rule_View(const XmlNode& section, std::string_view section_name, std::string_view file_name,
                                     platform::GridCells& grid, std::span<const View_Attribute> attributes) {
    // A missing section is no error: no rows are left out.
    if (!section) return 0;
    const std::vector<XmlNode> rows = section.elements();
    for (size_t r = 0; r < rows.size(); ++r)
        for (const View_Attribute& a : attributes)
            if (a.required && a.name && !rows[r].attribute(a.name))
                return platform::Error{"The file \"" + std::string(file_name) + "\": row " + std::to_string(r + 1) +
                                           " of \"" + std::string(section_name) + "\" has no attribute \"" + a.name +
                                           "\".",
                                       std::string(file_name), 0};
    platform::GridCells::Batch batch(grid);
    size_t r = 0;
    for (; r < rows.size() && grid.is_data_row(static_cast<int>(r) + 1); ++r)
        for (const View_Attribute& a : attributes)
            grid.set_cell(a.col, static_cast<int>(r) + 1, a.name ? rows[r].attribute_or(a.name, a.missing) : a.missing);
    // The loop stops at the first row that does not fit: 1030 rows in a grid with 1024 data rows
    // give 6.
    return static_cast<int>(rows.size() - r);
}
