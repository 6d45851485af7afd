#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "profibus/slave_model.h"

// The two CAN frame grids of a slave (models 11 and 12): the frames that the
// converter receives and the ones it sends, one grid row per frame, every
// value the text typed. Both grids are described by one table each, so the
// receive and send windows and their check share one body.
//
// Grid columns: 0 the row number, then the frame's texts, then eight hidden
// columns holding the frame's byte map (Def_Byte 1 to 8). The hidden cells
// travel with their row, so deleting, inserting or pasting a row keeps each
// frame with its own byte map.

enum class CAN_Frame_Direction { Receive, Send };

struct CAN_Frame_Table {
    CAN_Frame_Direction direction;
    int caption_text;         // window caption
    const char* description;  // the line under the software code
    int id_caption_text;      // caption the slave list window sets, followed by the slave's address
    int first_button_text;    // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    int first_header_text;    // headers of columns 0 to the mnemonic column
    std::vector<int> widths;  // of the shown columns
    int client_width;
    int type_send_col;  // the Send Frame Type column, -1 for none
    int time_col;       // TimeOut, or Timer Send
    int mnemonic_col;
    int error_row_text;  // "Error row "
    int type_text;
    int cobid_11_text;
    int cobid_29_text;
    int dimension_text;
    int time_text;
    int delete_question_text;

    int first_def_byte_col() const { return mnemonic_col + 1; }
    int col_count() const { return first_def_byte_col() + 8; }
};

constexpr int CAN_Frame_Rows = Max_CAN_Frames;  // data rows of a frame grid
constexpr int CAN_Frame_CobID_Col = 1;
constexpr int CAN_Frame_Type_Col = 2;
constexpr int CAN_Frame_Dimension_Col = 3;

const CAN_Frame_Table& Rec_Frame_Table();
const CAN_Frame_Table& Send_Frame_Table();

// What a Type text names, for the check and for the frame image alike: one of
// the two items, trimmed and in any letter case; any other text is none.
enum class CAN_Frame_Format { None, Standard_11_Bits, Extended_29_Bits };
CAN_Frame_Format CAN_Frame_Format_Of(std::string_view type_text);

// Items of the Type column, and of the Send Frame Type column.
const std::vector<std::string>& CAN_Frame_Type_Items();
const std::vector<std::string>& CAN_Send_Type_Items();

// The check of OK: rows from 1 up to the first whose CobID cell is blank. The
// first failing value gives "Error row " + the row number + the error text.
platform::Status Check_CAN_Frames(const platform::GridCells& grid, const CAN_Frame_Table& table);

// The byte maps of the rows that Take_*_Frames would keep, against `byte_count`
// slave bytes (Check_Byte_Map): a row moved, pasted or given a longer
// Dimension may bring a stale byte into use.
std::optional<std::string> Check_CAN_Frame_Byte_Maps(const platform::GridCells& grid, const CAN_Frame_Table& table,
                                                     int byte_count);

// The slave list window's hand-off. Put: rows numbered 1 to 50, every other
// cell emptied, the slave's frames in rows 1 to n. Take: the frames from row 1
// up to the first row whose CobID is blank or no number of 0 or more (the
// rows that the check passed), their byte maps from the hidden columns; sets
// the frame count. Frames beyond the count are left as they were.
void Put_Rec_Frames(const Device& device, platform::GridCells& grid);
void Take_Rec_Frames(const platform::GridCells& grid, Device& device);
void Put_Send_Frames(const Device& device, platform::GridCells& grid);
void Take_Send_Frames(const platform::GridCells& grid, Device& device);
