/*
 * Holds the rules of the two LoRaWAN tables: how a cell's text is read, which numbers a rule may
 * carry, and how rows pass between the grids and the XML project file. Uplink and downlink run
 * through the same helpers and differ only in the attribute list and the column and message set
 * handed to them. The grids are set up, laid out for the FPort mode and reset before rows are
 * loaded, because loading fills whatever size the grid has at that moment. The check and the
 * writer stop at the same blank Start Byte, so both see the same table.
 */
#include "access/lorawan/lorawan_access.h"

#include <algorithm>
#include <span>

#include "access/row_error.h"
#include "app/int_text.h"
#include "app/trim.h"
#include "comm_settings/pargen_names.h"
#include "platform/file_io.h"

using platform::GridCells;
using platform::Status;
using platform::XmlNode;
using namespace lorawan;

namespace lorawan {

// Text ids in column order, not in number order: 2450 sits at index 8 because that is Up_FPort.
// The hint arrays are one entry shorter than the header arrays.
const std::array<int, Up_Col_Count> Uplink_Header_Texts = {2416, 2417, 2418, 2419, 2420, 2421, 2422, 2423, 2450, 2424};
const std::array<int, Up_Col_Count - 1> Uplink_Hint_Texts = {2425, 2426, 2427, 2428, 2429, 2430, 2431, 2451, 2432};
const std::array<int, Down_Col_Count> Downlink_Header_Texts = {2433, 2434, 2435, 2436, 2452, 2437};
const std::array<int, Down_Col_Count - 1> Downlink_Hint_Texts = {2438, 2439, 2440, 2453, 2441};

}  // namespace lorawan

namespace {

constexpr int Error_Row_Text = 2443;

// One file attribute per data column, in column (and writing) order, with what
// a missing attribute leaves in the cell.
struct Attribute_Column {
    const char* name;
    const char* missing;
};
// An entry's index plus one is its grid column, for loading and writing alike, so the order must
// follow Uplink_Column. Column 0 is only the row number and is not stored.
const Attribute_Column kUplink[] = {{"Enable", LoRa_Missing_Enable},
                                    {"StartByte", ""},
                                    {"NumByte", ""},
                                    {"OnChange", LoRa_Missing_Flag},
                                    {"OnCMD", LoRa_Missing_Flag},
                                    {"OnTimer", LoRa_Missing_Flag},
                                    {"Time", ""},
                                    {"FPort", ""},
                                    {"Mnemonic", ""}};
const Attribute_Column kDownlink[] = {
    {"Enable", LoRa_Missing_Enable}, {"StartByte", ""}, {"NumByte", ""}, {"FPort", ""}, {"Mnemonic", ""}};

// The columns and messages that both tables check alike.
struct Table_Rules {
    int start_byte, num_byte, fport;       // columns
    int start_text, num_text, fport_text;  // messages
    int timer_col, time_col, time_text;    // uplink only; -1 in the downlink
};
constexpr Table_Rules kUplinkRules{Up_StartByte, Up_NumByte, Up_FPort, 2444, 2445, 2454, Up_OnTimer, Up_Time, 2446};
// The -1 in timer_col switches the Time check off, so the text id 0 behind it is never shown.
constexpr Table_Rules kDownlinkRules{Down_StartByte, Down_NumByte, Down_FPort, 2447, 2448, 2455, -1, -1, 0};

// Text that is not a number counts as out of range too.
bool in_range(std::string_view text, LoRa_Range range) { return LoRa_Number_In(text, range).has_value(); }

// Both tables keep the Start Byte, which ends a table, in column 2.
static_assert(int(Up_StartByte) == int(Down_StartByte));
bool ends_table(const GridCells& grid, int row) { return Is_Blank(grid.cell(Up_StartByte, row)); }

// Walks the rows up to the first blank Start Byte and returns at the first failure, so the order
// of the tests decides which message a row with several errors gets.
Status check_table(const GridCells& g, const Table_Rules& t, int max_payload_size) {
    for (int r = 1; r < g.row_count() && !ends_table(g, r); ++r) {
        // A rule that is not enabled may hold unfinished numbers; it is still written to the file.
        if (!LoRa_Flag_Set(g.cell(1, r))) continue;
        if (!in_range(g.cell(t.start_byte, r), LoRa_Start_Byte_Range))
            return Row_Error(Error_Row_Text, r, t.start_text);
        // A payload size of 51 allows 0 to 49. With size 0 the upper bound is -2, below the lower
        // one, so every enabled row that gets this far fails here.
        const LoRa_Range num_byte = LoRa_Num_Byte_Range(max_payload_size);
        if (!in_range(g.cell(t.num_byte, r), num_byte))
            return Row_Error(Error_Row_Text, r, t.num_text, std::to_string(num_byte.high));
        if (t.timer_col >= 0 && LoRa_Flag_Set(g.cell(t.timer_col, r)) &&
            !in_range(g.cell(t.time_col, r), LoRa_Time_Range))
            return Row_Error(Error_Row_Text, r, t.time_text);
        // A hidden FPort column belongs to the fixed port mode, where its cells may be blank or
        // hold an old value and must not block the check.
        if (!g.is_hidden(t.fport) && !in_range(g.cell(t.fport, r), LoRa_FPort_Range))
            return Row_Error(Error_Row_Text, r, t.fport_text);
    }
    return {};
}

// Gives the number of rows that did not fit.
int load_rows(const XmlNode& section, GridCells& grid, std::span<const Attribute_Column> attributes) {
    // A file without this section leaves the table as it was reset and counts nothing as lost.
    if (!section) return 0;
    const std::vector<XmlNode> rows = section.elements();
    size_t i = 0;
    // Stops when either the saved rows or the grid's rows run out, so i ends as the number of rows
    // placed. With a variable FPort there are 223 data rows: 230 saved rows fill rows 1 to 223 and
    // 7 is returned.
    for (; i < rows.size() && grid.is_data_row(static_cast<int>(i) + 1); ++i) {
        const int row = static_cast<int>(i) + 1;
        for (size_t a = 0; a < attributes.size(); ++a)
            grid.set_cell(static_cast<int>(a) + 1, row,
                          rows[i].attribute_or(attributes[a].name, attributes[a].missing));
    }
    return static_cast<int>(rows.size() - i);
}

void write_rows(XmlNode section, const GridCells& grid, std::span<const Attribute_Column> attributes) {
    // Rows below the first blank Start Byte are not saved, even if they hold data.
    for (int r = 1; r < grid.row_count() && !ends_table(grid, r); ++r) {
        XmlNode row = section.add_child("row");
        for (size_t a = 0; a < attributes.size(); ++a)
            row.set_attribute(attributes[a].name, grid.cell(static_cast<int>(a) + 1, r));
    }
}

}  // namespace

std::optional<int32_t> LoRa_Number(std::string_view text) { return Parse_Decimal_Int(text); }

LoRa_Range LoRa_Num_Byte_Range(int max_payload_size) {
    constexpr int64_t image_field_max = 0xFFFF;
    // Subtracting in 64 bits keeps even the lowest int from overflowing. A size of 70000 would
    // give 69998 and is cut to 65535.
    return {0, std::min<int64_t>(int64_t{max_payload_size} - 2, image_field_max)};
}

std::optional<int32_t> LoRa_Number_In(std::string_view text, LoRa_Range range) {
    const std::optional<int32_t> v = LoRa_Number(text);
    if (!v || *v < range.low || *v > range.high) return std::nullopt;
    return v;
}

bool LoRa_Flag_Set(std::string_view text) { return Is_Word(text, "Y"); }

bool LoRa_FPort_Variable(std::string_view fport_text) { return Is_Word(fport_text, "VARIABLE"); }

// Missing elements read as empty text, which gives payload size 0 and a fixed FPort, the same as
// the defaults of LoRa_Bounds.
LoRa_Bounds Read_LoRa_Bounds(const XmlNode& pargen_root) {
    // The element texts as stored, read as the image reads them, so the window
    // checks against the layout the converter gets.
    LoRa_Bounds bounds;
    bounds.MaxPayloadSize = Str_To_Int_Def(pargen_root.child_text(pargen::LoRa_Payload_Size).value_or(""), 0);
    bounds.FPortFixed = !LoRa_FPort_Variable(pargen_root.child_text(pargen::LoRa_FPort).value_or(""));
    return bounds;
}

platform::Result<LoRa_Bounds> Load_LoRa_Bounds(const std::string& pargen_path) {
    // A missing file is no error, while one that cannot be parsed is, so the caller can tell "not
    // configured yet" from "unreadable".
    if (!platform::file_exists(pargen_path)) return LoRa_Bounds{};
    platform::XmlDocument doc;
    if (Status s = doc.load_file(pargen_path); !s) return s.error();
    return Read_LoRa_Bounds(doc.root());
}

void Setup_LoRa_Columns(GridCells& uplink, GridCells& downlink) {
    using platform::GridEditor;
    // The boxes read their cells as the check and the image do, so a loaded
    // "y" shows ticked; a click still writes "Y" or "N".
    uplink.set_size(Up_Col_Count, Rows_FPort_Fixed);
    for (int c : {Up_Enable, Up_OnChange, Up_OnCMD, Up_OnTimer}) {
        uplink.set_editor(c, GridEditor::CheckBox);
        uplink.set_check_reading(c, LoRa_Flag_Set);
    }
    downlink.set_size(Down_Col_Count, Rows_FPort_Fixed);
    downlink.set_editor(Down_Enable, GridEditor::CheckBox);
    downlink.set_check_reading(Down_Enable, LoRa_Flag_Set);
}

// Must run before the rows are loaded, since the row count set here decides how many saved rows
// fit.
void Apply_LoRa_FPort_Layout(GridCells& uplink, GridCells& downlink, bool fport_fixed) {
    uplink.set_hidden(Up_FPort, fport_fixed);
    downlink.set_hidden(Down_FPort, fport_fixed);
    const int rows = fport_fixed ? Rows_FPort_Fixed : Rows_FPort_Variable;
    uplink.set_row_count(rows);
    downlink.set_row_count(rows);
}

void Reset_LoRa_Rows(GridCells& grid) {
    GridCells::Batch batch(grid);
    for (int r = 1; r < grid.row_count(); ++r) {
        grid.set_cell(0, r, std::to_string(r - 1));
        // Clears from column 1 on, which keeps the row number; Enable is set afterwards or it
        // would be wiped. The blank Start Byte keeps these "Y" rows from counting as rules.
        grid.clear_row(r, 1);
        grid.set_cell(1, r, platform::Check_Set_Text);
    }
}

int Load_LoRa_Access(const platform::XmlDocument& doc, GridCells& uplink, GridCells& downlink) {
    const XmlNode root = doc.root();
    GridCells::Batch up_batch(uplink);
    GridCells::Batch down_batch(downlink);
    return load_rows(root.child("LoRaWAN_Uplink"), uplink, kUplink) +
           load_rows(root.child("LoRaWAN_Downlink"), downlink, kDownlink);
}

void Write_LoRa_Access(const GridCells& uplink, const GridCells& downlink, platform::XmlDocument& doc) {
    // Drops earlier content first, so the document ends up with a single root. Both sections are
    // written even when a table is empty.
    doc.clear();
    XmlNode root = doc.add_root("LoRaWAN_Set_Access");
    doc.add_comment("SW_VERSION = 1.000");
    write_rows(root.add_child("LoRaWAN_Uplink"), uplink, kUplink);
    write_rows(root.add_child("LoRaWAN_Downlink"), downlink, kDownlink);
}

Status Check_LoRa_Access(const GridCells& uplink, const GridCells& downlink, int max_payload_size) {
    // The downlink is looked at only once the whole uplink table has passed.
    if (Status s = check_table(uplink, kUplinkRules, max_payload_size); !s) return s;
    return check_table(downlink, kDownlinkRules, max_payload_size);
}
