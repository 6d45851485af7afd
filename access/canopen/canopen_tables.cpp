/*
 * Describes the CANopen access tables (PDO, SDO client, SDO server) as data and runs the same
 * grid, check and XML code over each of them. A table has two sections, each with its columns, its
 * field checks and the side of the slave's bytes it uses. Rows travel from a grid through
 * Table_Rows, are checked by Check_CANopen_Tables and saved by Save_CANopen_File; loading reads
 * the XML back into rows or straight into two grids. A column's index in its section is also its
 * grid column, so columns and checks must be changed together.
 */
#include "access/canopen/canopen_tables.h"

#include <algorithm>
#include <optional>

#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"
#include "platform/file_io.h"

using platform::GridCells;

namespace {

constexpr int32_t Max_Time = 100000000;
constexpr int Key_Col = 1;  // a table ends at the first row whose first data column is blank

// Columns 1 to 8 / 1 to 4 of the address cells: "Address_B1", ...
std::vector<Table_Column> address_columns(int first_header, int count, int width) {
    std::vector<Table_Column> columns;
    static const char* const names[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                        "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    // Header number and attribute name advance together; count may not exceed the eight names.
    for (int k = 0; k < count; ++k) columns.push_back({first_header + k, width, names[k]});
    return columns;
}

std::vector<Table_Column> join(std::vector<Table_Column> head, const std::vector<Table_Column>& middle,
                               const std::vector<Table_Column>& tail) {
    // The order of joining fixes the grid columns: head first, then the address columns, then the
    // tail.
    head.insert(head.end(), middle.begin(), middle.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Receive PDO (h = 717) and Transmit PDO (h = 731) share their first twelve columns.
std::vector<Table_Column> pdo_columns(int h, const std::vector<Table_Column>& tail) {
    // Column 0 is the row number and has no attribute. Columns 1 to 3 follow, the eight addresses
    // take 4 to 11, and the tail starts at 12.
    return join({{h, 40, nullptr}, {h + 1, 60, "COB-ID"}, {h + 2, 65, "Dimension"}, {h + 3, 78, "PROFIBUS_ID"}},
                address_columns(h + 4, 8, 45), tail);
}

std::vector<Field_Check> pdo_checks(int t, int time_low, int time_text) {
    // Dimension and PROFIBUS_ID are checked before the addresses, which depend on both. From t =
    // 751 the messages are 751 to 753 for the first three fields and 754 to 761 for the addresses,
    // which leaves 762 for the time.
    return {{Check_Kind::Range, 1, t, 0, 0x7FF},
            {Check_Kind::Range, 2, t + 1, 1, 8},
            {Check_Kind::Slave, 3, t + 2},
            {Check_Kind::Addresses, 4, t + 3, 0, 0, 2, 3},
            {Check_Kind::Range, 12, time_text, time_low, Max_Time}};
}

std::vector<Field_Check> sdo_client_checks(int t, int poll_low, int first_address_col) {
    // The slave column stands just before the addresses: column 6 for SDO_Read, and 7 for
    // SDO_Write, where On_Change comes in between.
    const int slave_col = first_address_col - 1;
    // Each section uses ten messages: SDO_Read has 809 to 818, the last four for its addresses,
    // and SDO_Write starts at 819. Column 4, NByte, tells how many addresses are checked.
    return {{Check_Kind::Range, 1, t, 1, 127},
            {Check_Kind::Range, 2, t + 1, 0x1000, 0xFFFF},
            {Check_Kind::Range, 3, t + 2, 0, 0xFF},
            {Check_Kind::One_Two_Four, 4, t + 3},
            {Check_Kind::Range, 5, t + 4, poll_low, Max_Time},
            {Check_Kind::Slave, slave_col, t + 5},
            {Check_Kind::Addresses, first_address_col, t + 6, 0, 0, 4, slave_col}};
}

std::vector<Table_Column> sdo_server_columns(int h) {
    // The slave is in column 4, the addresses in 5 to 8 and the mnemonic in 9; sdo_server_checks
    // relies on these positions.
    return join({{h, 40, nullptr},
                 {h + 1, 65, "Index"},
                 {h + 2, 61, "SubIndex"},
                 {h + 3, 55, "NByte"},
                 {h + 4, 78, "PROFIBUS_ID"}},
                address_columns(h + 5, 4, 65), {{h + 9, 150, "Mnemonic"}});
}

std::vector<Field_Check> sdo_server_checks(int t) {
    return {{Check_Kind::Range, 1, t, 0x2000, 0x5FFF},
            {Check_Kind::Range, 2, t + 1, 0, 0xFF},
            {Check_Kind::One_Two_Four, 3, t + 2},
            {Check_Kind::Slave, 4, t + 3},
            {Check_Kind::Addresses, 5, t + 4, 0, 0, 3, 4}};
}

// A cell of a saved row by its grid column (rows hold columns 1 on).
const std::string& cell_of(const CANopen_Row& row, int col) {
    // The function returns a reference, so the empty text for a column outside the row needs
    // static storage.
    static const std::string empty;
    return col >= 1 && static_cast<size_t>(col) <= row.size() ? row[col - 1] : empty;
}

// -1, which every range refuses, for a text that is no number or does not fit 32 bits.
int32_t number(const CANopen_Row& row, int col) {
    const std::optional<int64_t> v = CANopen_Number(cell_of(row, col));
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int32_t>(*v) : -1;
}

// The failure message of one row, none when the row passes.
std::optional<std::string> row_failure(const CANopen_Section& section, const CANopen_Row& row,
                                       const std::vector<Device>& devices) {
    // The checks run in the order listed and the first failure ends the row, so a later check can
    // rely on the earlier ones.
    for (const Field_Check& check : section.checks) {
        const int32_t v = number(row, check.col);
        switch (check.kind) {
            case Check_Kind::Range:
                if (v < check.low || v > check.high) return Lang_String(check.text);
                break;
            case Check_Kind::One_Two_Four:
                if (v != 1 && v != 2 && v != 4) return Lang_String(check.text);
                break;
            case Check_Kind::Slave:
                if (Find_PROFIBUS_Slave(devices, v) < 0) return Lang_String(check.text);
                break;
            case Check_Kind::Addresses: {
                // The checks before this one passed the count and the slave.
                const int index = Find_PROFIBUS_Slave(devices, number(row, check.slave_col));
                if (index < 0) return Lang_String(check.text);
                const Device& slave = devices[static_cast<size_t>(index)];
                // The section decides whether the addresses are measured against the slave's
                // output or input bytes.
                const int32_t bytes = section.bytes == Slave_Bytes::Outputs ? slave.Num_Out : slave.Num_Inp;
                const int32_t count = number(row, check.count_col);
                // Only the first count addresses are looked at; what the remaining address cells
                // hold does not matter.
                for (int k = 0; k < count; ++k) {
                    const int32_t address = number(row, check.col + k);
                    // Addresses count from 0, so a slave with 16 bytes accepts 0 to 15. A 16 in
                    // the second address gives message check.text + 1 followed by "15", the
                    // highest address allowed. A slave with 0 bytes accepts none.
                    if (address < 0 || address > bytes - 1)
                        return Lang_String(check.text + k) + std::to_string(bytes - 1);
                }
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int64_t> CANopen_Number(std::string_view text) { return Parse_Int64(text); }

const CANopen_Table& PDO_Table() {
    // Built once, on the first call, and shared by reference after that; the same holds for the
    // two SDO tables.
    static const CANopen_Table table{
        .window_name = "FSet_PDO_Access",
        .root = "PROFIBUS_Master_to_PDO_CANopen",
        .caption_text = 713,
        .description_text = 714,
        .ok_text = 746,
        .cancel_text = 747,
        .delete_row_text = 748,
        .delete_question_text = 749,
        .error_row_text = 750,
        .client_width = 834,
        .sections = {{
            {"Receive_PDO", 715, "TS_Receive_PDO", 30, pdo_columns(717, {{729, 65, "TimeOut"}, {730, 130, "Mnemonic"}}),
             Slave_Bytes::Outputs, pdo_checks(751, 0, 762)},
            // Send Time: 0 passes like the receive TimeOut (a PDO sent on change needs no timer);
            // a negative time, or a word (which converts to -1), is refused.
            {"Transmit_PDO", 716, "TS_Transmit_PDO", 30,
             pdo_columns(731, {{743, 65, "Send_Time"}, {744, 66, "On_Change", true}, {745, 64, "Mnemonic"}}),
             Slave_Bytes::Inputs, pdo_checks(763, 0, 774)},
        }},
    };
    return table;
}

const CANopen_Table& SDO_Client_Table() {
    static const CANopen_Table table{
        .window_name = "FSet_SDO_Client_Access",
        .root = "PROFIBUS_Master_to_SDO_Client_CANopen",
        .caption_text = 775,
        .description_text = 776,
        .ok_text = 804,
        .cancel_text = 805,
        .delete_row_text = 806,
        .delete_question_text = 807,
        .error_row_text = 808,
        .client_width = 834,
        .sections = {{
            {"SDO_Read", 777, "TS_SDO_Read", 256,
             join({{779, 40, nullptr},
                   {780, 60, "Device_ID"},
                   {781, 55, "Index"},
                   {782, 60, "SubIndex"},
                   {783, 45, "NByte"},
                   {784, 60, "Poll_Time"},
                   {785, 78, "PROFIBUS_ID"}},
                  address_columns(786, 4, 65), {{790, 136, "Mnemonic"}}),
             Slave_Bytes::Outputs, sdo_client_checks(809, 1, 7)},
            // Poll Time of a write: 0 passes (the object may be written on change alone);
            // a negative time, or a word, is refused.
            {"SDO_Write", 778, "TS_SDO_Write", 256,
             join({{791, 40, nullptr},
                   {792, 60, "Device_ID"},
                   {793, 55, "Index"},
                   {794, 60, "SubIndex"},
                   {795, 45, "NByte"},
                   {796, 57, "Poll_Time"},
                   {797, 67, "On_Change", true},
                   {798, 78, "PROFIBUS_ID"}},
                  address_columns(799, 4, 65), {{803, 70, "Mnemonic"}}),
             Slave_Bytes::Inputs, sdo_client_checks(819, 0, 8)},
        }},
    };
    return table;
}

const CANopen_Table& SDO_Server_Table() {
    // The byte sides are the reverse of the client table's: here SDO_Read uses the slave's inputs
    // and SDO_Write its outputs.
    static const CANopen_Table table{
        .window_name = "FSet_SDO_Server_Access",
        .root = "PROFIBUS_Master_to_SDO_Server_CANopen",
        .caption_text = 829,
        .description_text = 830,
        .ok_text = 853,
        .cancel_text = 854,
        .delete_row_text = 855,
        .delete_question_text = 856,
        .error_row_text = 857,
        .client_width = 749,
        .sections = {{
            {"SDO_Read", 831, "TS_SDO_Read", 500, sdo_server_columns(833), Slave_Bytes::Inputs, sdo_server_checks(858)},
            {"SDO_Write", 832, "TS_SDO_Write", 500, sdo_server_columns(843), Slave_Bytes::Outputs,
             sdo_server_checks(866)},
        }},
    };
    return table;
}

CANopen_Rows Table_Rows(const GridCells& grid) {
    CANopen_Rows rows;
    // The first blank key cell ends the table, so rows below a gap are left out even when they are
    // filled. Texts are taken from column 1 on, which puts column c at index c - 1, as cell_of
    // expects.
    for (int r = 1; r <= grid.last_row() && !Is_Blank(grid.cell(Key_Col, r)); ++r) rows.push_back(grid.row_texts(r, 1));
    return rows;
}

int Put_Table_Rows(const CANopen_Rows& rows, GridCells& grid) {
    GridCells::Batch batch(grid);
    // Every data row is renumbered and cleared first, so a shorter table leaves nothing of the
    // previous content behind.
    for (int r = 1; r <= grid.last_row(); ++r) {
        grid.set_cell(0, r, std::to_string(r));
        grid.clear_row(r, 1);
    }
    const int count = std::min(static_cast<int>(rows.size()), grid.last_row());
    for (int i = 0; i < count; ++i)
        for (size_t c = 0; c < rows[i].size(); ++c) grid.set_cell(static_cast<int>(c) + 1, i + 1, rows[i][c]);
    // The result is the number of rows that did not fit: 35 rows for a grid with 30 data rows fill
    // all 30 and return 5.
    return static_cast<int>(rows.size()) - count;
}

platform::Status Check_CANopen_Tables(const CANopen_Table& table, const CANopen_Tables& rows,
                                      const std::vector<Device>& devices) {
    for (size_t s = 0; s < table.sections.size(); ++s) {
        const CANopen_Section& section = table.sections[s];
        // Rows beyond the section's data_rows are not checked.
        const size_t count = std::min(rows[s].size(), static_cast<size_t>(section.data_rows));
        // The first failure ends the whole check. Its message joins the table's error row text,
        // the row number from 1 and the text of the failed field.
        for (size_t i = 0; i < count; ++i) {
            if (auto failure = row_failure(section, rows[s][i], devices))
                return platform::Status::failure(Lang_String(table.error_row_text) + std::to_string(i + 1) + *failure);
        }
    }
    return {};
}

void Write_CANopen_File(const CANopen_Table& table, const CANopen_Tables& rows, platform::XmlDocument& doc) {
    // Anything already in the document is dropped, so it ends up with this table's root alone.
    doc.clear();
    platform::XmlNode root = doc.add_root(table.root);
    for (size_t s = 0; s < table.sections.size(); ++s) {
        const CANopen_Section& section = table.sections[s];
        platform::XmlNode element = root.add_child(section.element);
        // All rows given are written, without the data_rows limit. A row that is too short gets
        // empty attributes for its missing cells.
        for (const CANopen_Row& row : rows[s]) {
            platform::XmlNode row_element = element.add_child("row");
            // Column 0 is skipped because its attribute name is null; the row number is not saved.
            for (size_t c = 1; c < section.columns.size(); ++c)
                row_element.set_attribute(section.columns[c].attribute, cell_of(row, static_cast<int>(c)));
        }
    }
}

platform::Status Save_CANopen_File(const CANopen_Table& table, const CANopen_Tables& rows, const std::string& path) {
    platform::XmlDocument doc;
    Write_CANopen_File(table, rows, doc);
    return doc.save_file(path);
}

std::vector<platform::XmlNode> CANopen_Row_Elements(const CANopen_Section& section, const platform::XmlDocument& doc) {
    return doc.root().child(section.element).elements();
}

namespace {

// Every row of the file, or at most the grids' data rows.
CANopen_Tables read_sections(const CANopen_Table& table, const platform::XmlDocument& doc, bool whole) {
    CANopen_Tables tables;
    for (size_t s = 0; s < table.sections.size(); ++s) {
        const CANopen_Section& section = table.sections[s];
        const std::vector<platform::XmlNode> elements = CANopen_Row_Elements(section, doc);
        // The whole count is needed by Load_CANopen_Grids, which reports how many rows its grids
        // could not take.
        const size_t count =
            whole ? elements.size() : std::min(elements.size(), static_cast<size_t>(section.data_rows));
        for (size_t i = 0; i < count; ++i) {
            CANopen_Row row;
            // A missing attribute becomes an empty text, so each row read has one cell per column
            // after column 0 and later cells keep their place.
            for (size_t c = 1; c < section.columns.size(); ++c)
                row.push_back(elements[i].attribute_or(section.columns[c].attribute, ""));
            tables[s].push_back(std::move(row));
        }
    }
    return tables;
}

}  // namespace

CANopen_Tables Read_CANopen_File(const CANopen_Table& table, const platform::XmlDocument& doc) {
    return read_sections(table, doc, false);
}

platform::Result<int> Load_CANopen_Grids(const CANopen_Table& table, const std::string& path, GridCells& first,
                                         GridCells& second) {
    // A missing file is no error: the result is 0 and both grids keep their content.
    if (!platform::file_exists(path)) return 0;
    platform::XmlDocument doc;
    // A file that fails to load returns here, before either grid is cleared.
    if (platform::Status status = doc.load_file(path); !status) return status.error();
    const CANopen_Tables tables = read_sections(table, doc, true);
    // Both grids are filled, and the sum is the number of rows left out of the two together.
    return Put_Table_Rows(tables[0], first) + Put_Table_Rows(tables[1], second);
}

platform::Result<CANopen_Tables> Load_CANopen_File(const CANopen_Table& table, const std::string& path) {
    // A missing file counts as a table without rows, so callers get an error only when an existing
    // file fails to load.
    if (!platform::file_exists(path)) return CANopen_Tables{};
    platform::XmlDocument doc;
    if (platform::Status status = doc.load_file(path); !status) return status.error();
    return Read_CANopen_File(table, doc);
}
