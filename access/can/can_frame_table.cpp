/*
 * Moves CAN frames between a slave's Device and the text cells of a grid, and checks the typed
 * values. Receive and send share the same template bodies; a CAN_Frame_Table supplies the columns
 * and message numbers, and a field list ties each shown column to a frame member. Check_CAN_Frames
 * is meant to pass before a Take function stores the rows, since taking tests nothing but the
 * CobID. The byte map check reads the grid through those same Take functions into a scratch
 * Device.
 */
#include "access/can/can_frame_table.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>

#include "access/can/rec_info.h"
#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"

using platform::GridCells;

namespace {

// Eleven bits give identifiers 0 to 2047, and 29 bits give 0 to 536870911.
constexpr uint32_t Max_CobID_11_Bits = 0x7FF;
constexpr uint32_t Max_CobID_29_Bits = 0x1FFFFFFF;
// A CobID that is no number: above both limits.
constexpr int32_t CobID_No_Number = INT32_MIN;
constexpr int32_t Max_Frame_Time = 10000000;  // ms
// Compared with upper-cased text, so both constants must stay in capitals and match the items of
// CAN_Frame_Type_Items once those are upper-cased.
constexpr const char* Type_11_Bits_Upper = "2.0A (11 BITS)";
constexpr const char* Type_29_Bits_Upper = "2.0B (29 BITS)";

std::string upper(std::string text) {
    // The unsigned char cast is needed because toupper is undefined for negative char values,
    // which non-ASCII bytes can have.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Rows 1.. of the table, up to the row before the first blank CobID.
int table_end(const GridCells& grid) {
    // The result is one past the last used row: 1 when row 1 is blank, 51 when all 50 rows are
    // filled.
    const int last = std::min(grid.last_row(), CAN_Frame_Rows);
    int row = 1;
    while (row <= last && !Is_Blank(grid.cell(CAN_Frame_CobID_Col, row))) ++row;
    return row;
}

// The first failing value of one row, 0 when the row passes.
int row_error(const GridCells& grid, int row, const CAN_Frame_Table& table) {
    // As unsigned, a negative number wraps to a large one: -1 becomes 0xFFFFFFFF and the no-number
    // mark 0x80000000. One upper limit test then refuses negatives and non-numbers too.
    const auto cob_id = static_cast<uint32_t>(Str_To_Int_Def(grid.cell(CAN_Frame_CobID_Col, row), CobID_No_Number));
    // A type that is neither item would reach the image as one of them; it is
    // refused with the message that names the two.
    const CAN_Frame_Format format = CAN_Frame_Format_Of(grid.cell(CAN_Frame_Type_Col, row));
    if (format == CAN_Frame_Format::None) return table.type_text;
    // The limit follows the row's type: CobID 2048 fails as an 11-bit frame but passes as a 29-bit
    // one.
    if (format == CAN_Frame_Format::Standard_11_Bits) {
        if (cob_id > Max_CobID_11_Bits) return table.cobid_11_text;
    } else if (cob_id > Max_CobID_29_Bits) {
        return table.cobid_29_text;
    }
    // The fallback -1 lies outside the ranges for dimension and time, so text that is no number
    // fails with the same message as a number out of range.
    const int32_t dimension = Str_To_Int_Def(grid.cell(CAN_Frame_Dimension_Col, row), -1);
    if (dimension < 1 || dimension > 8) return table.dimension_text;
    const int32_t time = Str_To_Int_Def(grid.cell(table.time_col, row), -1);
    if (time < 0 || time > Max_Frame_Time) return table.time_text;
    return 0;
}

// The frame texts of the shown columns, in column order from column 1.
template <class Frame>
using Frame_Field = std::string Frame::*;

// The position sets the column: entry f belongs to column f + 1. TimeOut, fourth here, must
// therefore agree with time_col 4, and Menmonic with mnemonic_col 5.
const std::vector<Frame_Field<TCAN_Rec_Frame>> Rec_Fields = {&TCAN_Rec_Frame::Cob_ID, &TCAN_Rec_Frame::Type_Cob,
                                                             &TCAN_Rec_Frame::Dimension, &TCAN_Rec_Frame::TimeOut,
                                                             &TCAN_Rec_Frame::Menmonic};
// TypeSend takes column 4, which moves SendFrame to 5 and Menmonic to 6, as Send_Frame_Table
// states.
const std::vector<Frame_Field<TCAN_Send_Frame>> Send_Fields = {&TCAN_Send_Frame::Cob_ID,    &TCAN_Send_Frame::Type_Cob,
                                                               &TCAN_Send_Frame::Dimension, &TCAN_Send_Frame::TypeSend,
                                                               &TCAN_Send_Frame::SendFrame, &TCAN_Send_Frame::Menmonic};

template <class Frame>
void put_frames(const std::array<Frame, Max_CAN_Frames>& frames, int count,
                const std::vector<Frame_Field<Frame>>& fields, const CAN_Frame_Table& table, GridCells& grid) {
    GridCells::Batch batch(grid);
    // Keeps a count below zero or above the array size from leading to a read outside frames.
    count = std::clamp(count, 0, Max_CAN_Frames);
    for (int row = 1; row <= std::min(grid.last_row(), CAN_Frame_Rows); ++row) {
        grid.set_cell(0, row, std::to_string(row));
        // Clears from column 1, so the row number just written stays, while the hidden byte map
        // cells are emptied as well.
        grid.clear_row(row, 1);
        // Continues rather than breaks, because the rows past the last frame still need their
        // number and must lose old contents.
        if (row > count) continue;
        const Frame& frame = frames[row - 1];
        for (size_t f = 0; f < fields.size(); ++f) grid.set_cell(static_cast<int>(f) + 1, row, frame.*fields[f]);
        for (int k = 0; k < 8; ++k) grid.set_cell(table.first_def_byte_col() + k, row, frame.Def_Byte[k]);
    }
}

template <class Frame>
int take_frames(const GridCells& grid, const std::vector<Frame_Field<Frame>>& fields, const CAN_Frame_Table& table,
                std::array<Frame, Max_CAN_Frames>& frames) {
    // Stops where the check stopped. A CobID of 0 is a valid CAN identifier and
    // passed the check, so it is taken like any other, not dropped with the rows below.
    const int last = std::min(grid.last_row(), CAN_Frame_Rows);
    int count = 0;
    for (int row = 1; row <= last; ++row) {
        const std::string& cob_id = grid.cell(CAN_Frame_CobID_Col, row);
        const auto value = Parse_Int(cob_id);
        // Besides a blank cell, a CobID that is no number or is negative ends the reading. After a
        // passed check only the blank can occur, but the byte map check may read unchecked rows.
        if (Is_Blank(cob_id) || !value || *value < 0) break;
        Frame& frame = frames[row - 1];
        // Texts are stored as typed, with neither trimming nor conversion, so "0100" stays "0100".
        for (size_t f = 0; f < fields.size(); ++f) frame.*fields[f] = grid.cell(static_cast<int>(f) + 1, row);
        for (int k = 0; k < 8; ++k) frame.Def_Byte[k] = grid.cell(table.first_def_byte_col() + k, row);
        ++count;
    }
    return count;
}

}  // namespace

const CAN_Frame_Table& Rec_Frame_Table() {
    // Text numbers run in blocks: six buttons take 992 to 997, the headers of columns 0 to 5 take
    // 998 to 1003, and the error texts start at 1004.
    static const CAN_Frame_Table table{
        .direction = CAN_Frame_Direction::Receive,
        .caption_text = 990,
        .description = "Receive CAN Frames",
        .id_caption_text = 991,
        .first_button_text = 992,
        .first_header_text = 998,
        .widths = {64, 110, 85, 75, 85, 310},
        .client_width = 792,
        .type_send_col = -1,
        .time_col = 4,
        .mnemonic_col = 5,
        .error_row_text = 1004,
        .type_text = 1005,
        .cobid_11_text = 1006,
        .cobid_29_text = 1007,
        .dimension_text = 1008,
        .time_text = 1009,
        .delete_question_text = 1010,
    };
    return table;
}

const CAN_Frame_Table& Send_Frame_Table() {
    // One more shown column than in the receive table gives seven headers, 1045 to 1051, and puts
    // the hidden byte map in columns 7 to 14 instead of 6 to 13.
    static const CAN_Frame_Table table{
        .direction = CAN_Frame_Direction::Send,
        .caption_text = 1037,
        .description = "Send CAN Frames",
        .id_caption_text = 1038,
        .first_button_text = 1039,
        .first_header_text = 1045,
        .widths = {64, 110, 85, 71, 106, 85, 210},
        .client_width = 757,
        .type_send_col = 4,
        .time_col = 5,
        .mnemonic_col = 6,
        .error_row_text = 1052,
        .type_text = 1053,
        .cobid_11_text = 1054,
        .cobid_29_text = 1055,
        .dimension_text = 1056,
        .time_text = 1057,
        .delete_question_text = 1058,
    };
    return table;
}

CAN_Frame_Format CAN_Frame_Format_Of(std::string_view type_text) {
    // Trimming and upper-casing let " 2.0a (11 Bits) " match, but a difference inside the text,
    // such as a missing space, gives None.
    const std::string type = upper(std::string(Trim(type_text)));
    if (type == Type_11_Bits_Upper) return CAN_Frame_Format::Standard_11_Bits;
    if (type == Type_29_Bits_Upper) return CAN_Frame_Format::Extended_29_Bits;
    return CAN_Frame_Format::None;
}

const std::vector<std::string>& CAN_Frame_Type_Items() {
    static const std::vector<std::string> items = {"2.0A (11 bits)", "2.0B (29 bits)"};
    return items;
}

const std::vector<std::string>& CAN_Send_Type_Items() {
    static const std::vector<std::string> items = {"On Data Change", "On Timer"};
    return items;
}

platform::Status Check_CAN_Frames(const GridCells& grid, const CAN_Frame_Table& table) {
    const int end = table_end(grid);
    // With row 1 blank the loop does not run, so an empty table passes. Rows below the first blank
    // CobID are not looked at.
    for (int row = 1; row < end; ++row) {
        if (const int text = row_error(grid, row, table))
            return platform::Status::failure(Lang_String(table.error_row_text) + std::to_string(row) +
                                             Lang_String(text));
    }
    return {};
}

void Put_Rec_Frames(const Device& device, GridCells& grid) {
    put_frames(device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN, Rec_Fields, Rec_Frame_Table(), grid);
}

void Take_Rec_Frames(const GridCells& grid, Device& device) {
    // The frames are overwritten in place before the count is set, so a row that ends the reading
    // leaves its old frame in the array, outside the count.
    device.Num_Rec_Frames_CAN = take_frames(grid, Rec_Fields, Rec_Frame_Table(), device.Def_Rec_Frame_CAN);
}

void Put_Send_Frames(const Device& device, GridCells& grid) {
    put_frames(device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN, Send_Fields, Send_Frame_Table(), grid);
}

void Take_Send_Frames(const GridCells& grid, Device& device) {
    device.Num_Send_Frames_CAN = take_frames(grid, Send_Fields, Send_Frame_Table(), device.Def_Send_Frame_CAN);
}

std::optional<std::string> Check_CAN_Frame_Byte_Maps(const GridCells& grid, const CAN_Frame_Table& table,
                                                     int byte_count) {
    // The rows go through the hand-off's own reading, so the check sees what OK would store.
    auto frames = std::make_unique<Device>();
    // The direction selects the Take function and the matching Rec_Info conversion together, since
    // each pair works on its own frame array and count in the scratch Device.
    if (table.direction == CAN_Frame_Direction::Receive) {
        Take_Rec_Frames(grid, *frames);
        return Check_Byte_Map(Rec_Info_Of_Rec_Frames(*frames), byte_count);
    }
    Take_Send_Frames(grid, *frames);
    return Check_Byte_Map(Rec_Info_Of_Send_Frames(*frames), byte_count);
}
