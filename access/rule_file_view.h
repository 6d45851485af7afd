#pragma once

#include <span>
#include <string_view>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// The read-only views of the per-slave rule files (IEC 61850 variables, MQTT
// topics) show the file as the compiler reads it: row element k of a section
// in table row k + 1, whichever slave it names (or none), every attribute as
// stored, the slave's address among them.

// One attribute of a row and the column it fills. A missing attribute leaves
// `missing` in the cell; a missing required one stops the view. A column whose
// attribute the file's model does not carry has no name and always `missing`.
struct View_Attribute {
    const char* name;  // nullptr: not read
    int col;
    const char* missing = "";
    bool required = false;
};

// Fills rows 1, 2, ... of the reset grid from the section's row elements (a
// missing section leaves the grid as it is). A row without a required
// attribute gives the error naming the file, the row and the attribute, and
// nothing is shown. Otherwise gives how many rows the grid could not show.
platform::Result<int> Load_Rule_View(const platform::XmlNode& section, std::string_view section_name,
                                     std::string_view file_name, platform::GridCells& grid,
                                     std::span<const View_Attribute> attributes);
