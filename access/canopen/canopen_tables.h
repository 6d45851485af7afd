#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// The CANopen table windows of models 8 and 13 (PDO, SDO client, SDO server)
// share one shape: two grids of texts, each saved as one section of the
// window's project file, and a check of every row against the slaves being
// edited. Each window is described by one table below; the check, the reader
// and the writer are the same for all three.

// Which of a slave's byte counts bounds the address cells of a section.
enum class Slave_Bytes { Outputs, Inputs };

enum class Check_Kind {
    Range,         // low <= v <= high
    One_Two_Four,  // v is 1, 2 or 4
    Slave,         // v is the address of a slave
    Addresses,     // the address cells 1 to the count cell's value: 0 <= v <= N - 1
};

struct Field_Check {
    Check_Kind kind;
    int col;   // the cell checked; for Addresses the first address cell
    int text;  // failure text; for Addresses that of the first address cell, one more per cell
    int32_t low = 0;
    int32_t high = 0;
    int count_col = 0;  // Addresses: the cell giving how many address cells apply
    int slave_col = 0;  // Addresses: the slave's address
};

struct Table_Column {
    int header_text;
    int width;
    const char* attribute;  // nullptr for column 0
    bool check_box = false;
};

struct CANopen_Section {
    const char* element;                // section element of the file
    int page_text;                      // page caption
    const char* page_name;              // object name of the page
    int data_rows;                      // rows 1 to data_rows
    std::vector<Table_Column> columns;  // from column 0
    Slave_Bytes bytes;
    std::vector<Field_Check> checks;  // in the order they are tested
};

struct CANopen_Table {
    const char* window_name;  // object name of the window
    const char* root;
    int caption_text;
    int description_text;
    int ok_text;
    int cancel_text;
    int delete_row_text;
    int delete_question_text;
    int error_row_text;
    int client_width;
    std::array<CANopen_Section, 2> sections;
};

// A cell of the tables as a number, for the check and for the image alike:
// the shared integer conversion in 64 bits, so a 32-bit field can take its
// whole unsigned range.
std::optional<int64_t> CANopen_Number(std::string_view text);

const CANopen_Table& PDO_Table();
const CANopen_Table& SDO_Client_Table();
const CANopen_Table& SDO_Server_Table();

// One saved row: the texts of columns 1 to the last, exactly as the cells hold them.
using CANopen_Row = std::vector<std::string>;
using CANopen_Rows = std::vector<CANopen_Row>;
using CANopen_Tables = std::array<CANopen_Rows, 2>;

// The rows of a grid that a table holds: from row 1 up to, not including, the
// first row whose first data column is blank, at most the grid's data rows.
CANopen_Rows Table_Rows(const platform::GridCells& grid);
// Rows 1 to the last get their number in column 0 and empty text elsewhere;
// then the rows go into rows 1, 2, ... Rows beyond the grid are left out, and
// their number is returned.
int Put_Table_Rows(const CANopen_Rows& rows, platform::GridCells& grid);

// The check of OK: the first section's rows, then the second's. The first
// failure gives "Error row " + the row number + the field's text (for an
// address followed by the bound N - 1). `devices` are the slaves being edited.
platform::Status Check_CANopen_Tables(const CANopen_Table& table, const CANopen_Tables& rows,
                                      const std::vector<Device>& devices);

// The file: the root, then the two sections, one `row` per table row with
// every attribute in column order.
void Write_CANopen_File(const CANopen_Table& table, const CANopen_Tables& rows, platform::XmlDocument& doc);
platform::Status Save_CANopen_File(const CANopen_Table& table, const CANopen_Tables& rows, const std::string& path);

// The rows of one section of a loaded table file, for every reader of these
// files: each child element, whatever its name, of the root's first element of
// the section's name (none when it is missing), in file order.
std::vector<platform::XmlNode> CANopen_Row_Elements(const CANopen_Section& section, const platform::XmlDocument& doc);

// Reading takes every child element of a section as a row, whatever its name,
// attributes by name. The window never writes the files below, and for them
// the reader is lenient, so a hand-edited file still opens: a missing section
// gives an empty table, a missing attribute an empty cell, and rows beyond the
// grid's data rows are left out.
CANopen_Tables Read_CANopen_File(const CANopen_Table& table, const platform::XmlDocument& doc);
// A missing file gives empty tables; a file that is not well-formed gives its error.
platform::Result<CANopen_Tables> Load_CANopen_File(const CANopen_Table& table, const std::string& path);
// The window's load: every row of the file into the two grids (emptied
// first); gives how many rows the grids could not hold, so that the window can
// say so and keep OK from writing the file without them. A missing file gives
// empty grids; a file that is not well-formed gives its error.
platform::Result<int> Load_CANopen_Grids(const CANopen_Table& table, const std::string& path,
                                         platform::GridCells& first, platform::GridCells& second);
