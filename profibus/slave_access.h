#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/grid_cells.h"
#include "profibus/slave_model.h"

// How one slave's rules and CAN frames travel to the access dialogs' grids and
// back. Columns go by the grids' real numbers; column 0 is the row number, and
// the column of the rule's slave address is neither filled nor read here.

template <class Rule>
struct Access_Column {
    int col;
    std::string Rule::*field;
};
template <class Rule>
using Access_Columns = std::vector<Access_Column<Rule>>;

// The grid of one rule list: its columns and the column whose empty cell ends the list.
template <class Rule>
struct Access_Grid {
    Access_Columns<Rule> columns;
    int key_col;
};

extern const Access_Grid<TIEC61850_Server> IEC61850_Grid;  // FIEC61850_Variables.ACG
extern const Access_Grid<TMQTT_Publish> MQTT_Publish_Grid;  // FMQTT_Set_Topic.ACG_Pub
extern const Access_Grid<TMQTT_Subscribe> MQTT_Subscribe_Grid;  // FMQTT_Set_Topic.ACG_Sub
extern const Access_Grid<TBACnet_Rule> BACnet_Grid;  // FBACnetSetAccess.ACG_BACnet_in_Read and _Write

// Every data row (1 to last_row, or to rows - 1 when rows is given) gets its row
// number in column 0 and every other column emptied, hidden ones too; first_text
// goes into column 1 (the IEC 61850 grid's "Y").
void Clear_Access_Rows(platform::GridCells& grid, const std::string& first_text = "", int rows = -1);

// Rules into rows 1, 2 ...; rules beyond the grid's last row are not shown.
template <class Rule>
void Rules_To_Grid(const std::vector<Rule>& rules, const Access_Grid<Rule>& layout, platform::GridCells& grid) {
    for (size_t i = 0; i < rules.size() && static_cast<int>(i) + 1 < grid.row_count(); ++i) {
        for (const auto& c : layout.columns) grid.set_cell(c.col, static_cast<int>(i) + 1, rules[i].*c.field);
    }
}

// Rows 1, 2 ... up to the first whose key cell is empty, each a new rule with
// its defaults and every mapped field taken from its column.
template <class Rule>
std::vector<Rule> Rules_From_Grid(const platform::GridCells& grid, const Access_Grid<Rule>& layout) {
    std::vector<Rule> rules;
    for (int row = 1; row < grid.row_count() && !grid.cell(layout.key_col, row).empty(); ++row) {
        Rule rule;
        for (const auto& c : layout.columns) rule.*c.field = grid.cell(c.col, row);
        rules.push_back(std::move(rule));
    }
    return rules;
}

// CAN frames of a slave into the frame grid (rows cleared first) and back.
// Reading stops at the first row whose COB-ID is empty, no whole number or not
// above 0, and after 50 frames; the frames' byte maps stay where they are.
void Rec_Frames_To_Grid(const Device& device, platform::GridCells& grid);
void Rec_Frames_From_Grid(const platform::GridCells& grid, Device& device);
void Send_Frames_To_Grid(const Device& device, platform::GridCells& grid);
void Send_Frames_From_Grid(const platform::GridCells& grid, Device& device);

// The byte map of a slave's receive (or send) frames as the byte-map dialogs
// hold it: per frame its data length and, per CAN data byte, the chosen slave
// byte (0 none, n slave byte n).
struct Byte_Map_Entry {
    int Dim = 0;
    std::array<int, 8> PosB{};
};
struct Byte_Map {
    std::vector<std::string> Cob_IDs;
    std::vector<Byte_Map_Entry> entries;
    int byte_choices = 0;  // the slave bytes offered after "None"
};
Byte_Map Byte_Map_Of(const Device& device, bool receive);
// Writes the chosen bytes back; the frames' data lengths are not written.
void Store_Byte_Map(const Byte_Map& map, Device& device, bool receive);
