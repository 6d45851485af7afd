/*
 * Moves a slave's rules and CAN frames between string fields and dialog grids. The four rule
 * layouts are tables of column and member pointer, walked by Rules_To_Grid and Rules_From_Grid.
 * CAN frames share one pair of templates; the public functions only choose the device's array, its
 * count and the column list. Frame arrays have a fixed size, so the count beside them says which
 * entries are in use. Byte maps go out through Byte_Map_Of and back through Store_Byte_Map.
 */
#include "profibus/slave_access.h"

#include <algorithm>

#include "app/int_text.h"

using S = TIEC61850_Server;
using P = TMQTT_Publish;
using U = TMQTT_Subscribe;
using B = TBACnet_Rule;

// Column 6 has no entry, so it is neither filled nor read. The list ends at an empty column 2, not
// column 1, because Clear_Access_Rows can put a text into column 1 of unused rows, which would
// then read as rules.
const Access_Grid<TIEC61850_Server> IEC61850_Grid{
    {{1, &S::Enable}, {2, &S::Name}, {3, &S::DataType}, {4, &S::Length}, {5, &S::ReadOnly}, {7, &S::Position},
     {8, &S::StartBit}, {9, &S::Conversion}, {10, &S::MoltFactor}, {11, &S::Swap}, {12, &S::SwapWord},
     {13, &S::Mnemonic}},
    2};

const Access_Grid<TMQTT_Publish> MQTT_Publish_Grid{
    {{1, &P::Topic}, {2, &P::Retained}, {3, &P::QoS}, {4, &P::DataType}, {5, &P::Dimension}, {7, &P::Position},
     {8, &P::IP_Address}, {9, &P::Input_Template}, {10, &P::Template}, {11, &P::OnChange}, {12, &P::OnCMD},
     {13, &P::OnTimer}, {14, &P::Time}, {15, &P::Channel}, {16, &P::Swap}, {17, &P::SwapWord}, {18, &P::Mnemonic}},
    1};

const Access_Grid<TMQTT_Subscribe> MQTT_Subscribe_Grid{
    {{1, &U::Topic}, {2, &U::Retained}, {3, &U::QoS}, {4, &U::DataType}, {5, &U::Dimension}, {7, &U::Position},
     {8, &U::IP_Address}, {9, &U::Port}, {10, &U::Type_}, {11, &U::Input_Template}, {12, &U::Template},
     {13, &U::Swap}, {14, &U::SwapWord}, {15, &U::Mnemonic}},
    1};

const Access_Grid<TBACnet_Rule> BACnet_Grid{
    {{1, &B::DataType}, {2, &B::EngUnit}, {4, &B::Position}, {5, &B::StartBit}, {6, &B::Length}, {7, &B::Swap},
     {8, &B::Mnemonic}},
    1};

// The limit counts the header row: rows = 5 clears rows 1 to 4, and a value above the grid's row
// count is cut to it. Row 0 is left as it is.
void Clear_Access_Rows(platform::GridCells& grid, const std::string& first_text, int rows) {
    platform::GridCells::Batch batch(grid);
    const int end = rows < 0 ? grid.row_count() : std::min(rows, grid.row_count());
    for (int row = 1; row < end; ++row) {
        grid.set_cell(0, row, std::to_string(row));
        for (int col = 1; col < grid.col_count(); ++col) grid.set_cell(col, row, col == 1 ? first_text : "");
    }
}

namespace {

template <class Frame>
using Frame_Columns = std::vector<std::string Frame::*>;  // columns 1, 2 ...

// Position decides the grid column, the first entry going to column 1. Cob_ID has to stay first,
// because Frames_From_Grid tests column 1 to find the end of the list.
const Frame_Columns<TCAN_Rec_Frame> Rec_Columns = {&TCAN_Rec_Frame::Cob_ID, &TCAN_Rec_Frame::Type_Cob,
                                                   &TCAN_Rec_Frame::Dimension, &TCAN_Rec_Frame::TimeOut,
                                                   &TCAN_Rec_Frame::Menmonic};
const Frame_Columns<TCAN_Send_Frame> Send_Columns = {
    &TCAN_Send_Frame::Cob_ID,   &TCAN_Send_Frame::Type_Cob,  &TCAN_Send_Frame::Dimension,
    &TCAN_Send_Frame::TypeSend, &TCAN_Send_Frame::SendFrame, &TCAN_Send_Frame::Menmonic};

// Clearing first removes rows left from a longer list. Frame i goes to row i + 1, so a grid of 11
// rows shows at most 10 frames.
template <class Frame>
void Frames_To_Grid(const std::array<Frame, Max_CAN_Frames>& frames, int32_t count, const Frame_Columns<Frame>& columns,
                    platform::GridCells& grid) {
    platform::GridCells::Batch batch(grid);
    Clear_Access_Rows(grid);
    const int shown = std::clamp(count, 0, Max_CAN_Frames);
    for (int i = 0; i < shown && i + 1 < grid.row_count(); ++i) {
        for (size_t c = 0; c < columns.size(); ++c) grid.set_cell(static_cast<int>(c) + 1, i + 1, frames[i].*columns[c]);
    }
}

// Only fields with a column are overwritten. Def_Byte stays with the array index, and entries past
// the new count keep their old texts, so readers must go by the count.
template <class Frame>
void Frames_From_Grid(const platform::GridCells& grid, const Frame_Columns<Frame>& columns,
                      std::array<Frame, Max_CAN_Frames>& frames, int32_t& count) {
    int read = 0;
    for (int row = 1; row < grid.row_count() && read < Max_CAN_Frames; ++row, ++read) {
        const auto cob_id = Parse_Int(grid.cell(1, row));
        // Leaving before read is raised keeps this row out of the count: COB-IDs 385, 386 and an
        // empty cell give 2.
        if (!cob_id || *cob_id <= 0) break;
        for (size_t c = 0; c < columns.size(); ++c) frames[read].*columns[c] = grid.cell(static_cast<int>(c) + 1, row);
    }
    count = read;
}

template <class Frame>
Byte_Map Map_Of(const std::array<Frame, Max_CAN_Frames>& frames, int32_t count) {
    Byte_Map map;
    for (int i = 0; i < std::clamp(count, 0, Max_CAN_Frames); ++i) {
        map.Cob_IDs.push_back(frames[i].Cob_ID);
        Byte_Map_Entry entry;
        entry.Dim = Str_To_Int_Def(frames[i].Dimension, 0);
        for (int b = 0; b < 8; ++b) entry.PosB[b] = Str_To_Int_Def(frames[i].Def_Byte[b], 0);
        map.entries.push_back(entry);
    }
    return map;
}

// Works by position up to the shorter of the two lists: a map of 3 entries against 5 frames leaves
// Def_Byte of the last two as it was.
template <class Frame>
void Store_Map(const Byte_Map& map, std::array<Frame, Max_CAN_Frames>& frames, int32_t count) {
    const int n = std::min<int>({std::clamp(count, 0, Max_CAN_Frames), static_cast<int>(map.entries.size())});
    for (int i = 0; i < n; ++i) {
        for (int b = 0; b < 8; ++b) frames[i].Def_Byte[b] = std::to_string(map.entries[i].PosB[b]);
    }
}

// A slave whose modules are read from the device may use any of its 244 bytes.
constexpr int All_Slave_Bytes = 244;

}  // namespace

void Rec_Frames_To_Grid(const Device& device, platform::GridCells& grid) {
    Frames_To_Grid(device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN, Rec_Columns, grid);
}
void Rec_Frames_From_Grid(const platform::GridCells& grid, Device& device) {
    Frames_From_Grid(grid, Rec_Columns, device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN);
}
void Send_Frames_To_Grid(const Device& device, platform::GridCells& grid) {
    Frames_To_Grid(device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN, Send_Columns, grid);
}
void Send_Frames_From_Grid(const platform::GridCells& grid, Device& device) {
    Frames_From_Grid(grid, Send_Columns, device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN);
}

Byte_Map Byte_Map_Of(const Device& device, bool receive) {
    // Receive frames fill the slave's output bytes; send frames take its input bytes.
    Byte_Map map = receive ? Map_Of(device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN)
                           : Map_Of(device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN);
    map.byte_choices = device.Mod_Conf_readed_from_Slave ? All_Slave_Bytes : (receive ? device.Num_Out : device.Num_Inp);
    return map;
}

// The map does not record its direction, so receive must have the value that was given to
// Byte_Map_Of.
void Store_Byte_Map(const Byte_Map& map, Device& device, bool receive) {
    if (receive) Store_Map(map, device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN);
    else Store_Map(map, device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN);
}
