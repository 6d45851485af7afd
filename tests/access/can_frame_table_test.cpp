/*
 * Tests the check of typed CAN frames, the transfer of frames between a slave and the grid, and
 * the byte maps behind the frames. Receive and send frames share one check, driven by a table
 * description that names the time column and the texts to report, so the same cases run over both.
 * A frame's byte map travels in further columns of its own row, which keeps the two together when
 * rows move. The map records hold numbers while the slave stores text, so a round trip can rewrite
 * that text.
 */
#include "access/can/can_frame_table.h"

#include <gtest/gtest.h>

#include "access/can/rec_info.h"
#include "app/text_table.h"

using platform::GridCells;

namespace {

// The messages are built from the built-in English texts.
class CAN_Frame_Check : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(); }
};

// One row more than the frames, because row 0 is the header and frames start at row 1.
GridCells frame_grid(const CAN_Frame_Table& table) { return GridCells(table.col_count(), CAN_Frame_Rows + 1); }

// The time column is taken from the table description because send frames have the Send Frame Type
// in column 4, ahead of the time.
void set_row(GridCells& grid, const CAN_Frame_Table& table, int row, const char* cob_id, const char* type,
             const char* dimension, const char* time) {
    grid.set_cell(CAN_Frame_CobID_Col, row, cob_id);
    grid.set_cell(CAN_Frame_Type_Col, row, type);
    grid.set_cell(CAN_Frame_Dimension_Col, row, dimension);
    grid.set_cell(table.time_col, row, time);
}

// Which of the table's texts a case expects; None for a pass.
enum class Expect { None, Type, CobID_11, CobID_29, Dimension, Time };

int text_of(const CAN_Frame_Table& t, Expect e) {
    switch (e) {
        case Expect::None: return 0;
        case Expect::Type: return t.type_text;
        case Expect::CobID_11: return t.cobid_11_text;
        case Expect::CobID_29: return t.cobid_29_text;
        case Expect::Dimension: return t.dimension_text;
        case Expect::Time: return t.time_text;
    }
    return 0;
}

struct Frame_Case {
    const char* what;
    const char* cob_id;
    const char* type;
    const char* dimension;
    const char* time;
    Expect expect;
};

// The CobID limit depends on the type: 2047 is the largest 11-bit value and 0x1FFFFFFF the largest
// 29-bit one. Hence an unknown type is reported as such, even with a CobID like 0x800 that 11 bits
// could not hold. Dimension runs from 1 to 8 and time from 0 to 10000000, both ends included.
// Taken unsigned, -1 becomes a huge number and fails as too large.
const Frame_Case frame_cases[] = {
    {"11-bit top", "2047", "2.0A (11 bits)", "8", "0", Expect::None},
    {"11-bit beyond", "2048", "2.0A (11 bits)", "8", "0", Expect::CobID_11},
    {"11-bit in other letter case", "0x800", "2.0a (11 BITS)", "1", "0", Expect::CobID_11},
    {"29-bit top", "0x1FFFFFFF", "2.0B (29 bits)", "1", "10000000", Expect::None},
    {"29-bit beyond", "0x20000000", "2.0B (29 bits)", "1", "0", Expect::CobID_29},
    {"a type that is neither item is refused", "0x800", "typed", "1", "0", Expect::Type},
    {"no number, 11-bit", "abc", "2.0A (11 bits)", "1", "0", Expect::CobID_11},
    {"no number, 29-bit", "abc", "2.0B (29 bits)", "1", "0", Expect::CobID_29},
    {"negative CobID taken unsigned", "-1", "2.0B (29 bits)", "1", "0", Expect::CobID_29},
    {"type of blanks", "1", "  ", "1", "0", Expect::Type},
    {"dimension 0", "1", "2.0A (11 bits)", "0", "0", Expect::Dimension},
    {"dimension 9", "1", "2.0A (11 bits)", "9", "0", Expect::Dimension},
    {"time -1", "1", "2.0A (11 bits)", "8", "-1", Expect::Time},
    {"time beyond", "1", "2.0A (11 bits)", "8", "10000001", Expect::Time},
    {"time with a trailing blank", "1", "2.0A (11 bits)", "8", "5 ", Expect::Time},
    {"CobID 0 passes", "0", "2.0A (11 bits)", "8", "0", Expect::None},
};

TEST_F(CAN_Frame_Check, EachValueOfBothTables) {
    for (const CAN_Frame_Table* table : {&Rec_Frame_Table(), &Send_Frame_Table()}) {
        for (const Frame_Case& c : frame_cases) {
            GridCells grid = frame_grid(*table);
            // Row 1 is valid, so the message has to name row 2, which shows that the check reports
            // the failing row and not just the first.
            set_row(grid, *table, 1, "1", "2.0A (11 bits)", "1", "0");
            set_row(grid, *table, 2, c.cob_id, c.type, c.dimension, c.time);
            const platform::Status status = Check_CAN_Frames(grid, *table);
            const int text = text_of(*table, c.expect);
            if (text == 0) {
                EXPECT_TRUE(status.ok()) << c.what << ": " << status.message();
            } else {
                ASSERT_FALSE(status.ok()) << c.what;
                EXPECT_EQ(status.message(), Lang_String(table->error_row_text) + "2" + Lang_String(text)) << c.what;
            }
        }
    }
}

TEST_F(CAN_Frame_Check, TableEndsAtFirstBlankCobID) {
    const CAN_Frame_Table& table = Rec_Frame_Table();
    GridCells grid = frame_grid(table);
    EXPECT_TRUE(Check_CAN_Frames(grid, table).ok());  // an empty first row: nothing to check
    set_row(grid, table, 1, "1", "2.0A (11 bits)", "1", "0");
    // A CobID of blanks counts as empty and ends the table.
    set_row(grid, table, 2, " ", "", "", "");
    set_row(grid, table, 3, "99999", "", "0", "x");  // below the end: not tested
    EXPECT_TRUE(Check_CAN_Frames(grid, table).ok());
}

TEST(CAN_Frame_Rows, FramesGoToTheGridAndBackWithTheirByteMaps) {
    Device slave;
    slave.Num_Rec_Frames_CAN = 2;
    slave.Def_Rec_Frame_CAN[0] = {"0x181", "2.0A (11 bits)", "2", "100", "first", {"3", "4", "", "", "", "", "", ""}};
    slave.Def_Rec_Frame_CAN[1] = {"0x182", "2.0B (29 bits)", "1", "0", "second", {"7", "", "", "", "", "", "", ""}};
    const CAN_Frame_Table& table = Rec_Frame_Table();
    GridCells grid = frame_grid(table);
    // Row 40 lies far below the two frames, so this shows that the transfer clears the unused rows
    // too.
    grid.set_cell(5, 40, "stale");
    Put_Rec_Frames(slave, grid);
    EXPECT_EQ(grid.cell(0, 50), "50");
    EXPECT_EQ(grid.cell(5, 40), "");
    EXPECT_EQ(grid.cell(1, 2), "0x182");
    EXPECT_EQ(grid.cell(table.first_def_byte_col(), 2), "7");

    // A frame inserted above the first takes no byte map; the others keep theirs.
    grid.set_cell(1, 3, grid.cell(1, 2));
    // Rows are moved from the bottom up, so that row 2 is copied away before row 1 overwrites it.
    grid.copy_row(2, 3, 1);
    grid.copy_row(1, 2, 1);
    // Without this, row 1 would keep the byte map of the frame that just moved down, since the
    // next line fills only columns 1 to 4.
    grid.clear_row(1, 1);
    for (int c : {1, 2, 3, 4}) grid.set_cell(c, 1, c == 2 ? "2.0A (11 bits)" : "0");
    // The target starts with the old maps, so an empty map in the first frame can only have come
    // from the grid.
    Device back = slave;
    Take_Rec_Frames(grid, back);
    ASSERT_EQ(back.Num_Rec_Frames_CAN, 3);  // CobID 0 is a frame, not the end
    EXPECT_EQ(back.Def_Rec_Frame_CAN[0].Def_Byte[0], "");
    EXPECT_EQ(back.Def_Rec_Frame_CAN[1], slave.Def_Rec_Frame_CAN[0]);
    EXPECT_EQ(back.Def_Rec_Frame_CAN[2], slave.Def_Rec_Frame_CAN[1]);
}

TEST(CAN_Frame_Rows, SendFramesTakeBackUpToTheFirstRowWithoutACobIDNumber) {
    Device slave;
    slave.Num_Send_Frames_CAN = 1;
    slave.Def_Send_Frame_CAN[0] = {"5", "2.0A (11 bits)", "1", "", "10", "m", {}};
    GridCells grid = frame_grid(Send_Frame_Table());
    Put_Send_Frames(slave, grid);
    EXPECT_EQ(grid.cell(4, 1), "");  // an empty Send Frame Type stays empty
    // Text that is no number ends the frames just as an empty cell does, so the 7 in row 3 is not
    // taken.
    grid.set_cell(1, 2, "word");
    grid.set_cell(1, 3, "7");
    Device back;
    Take_Send_Frames(grid, back);
    EXPECT_EQ(back.Num_Send_Frames_CAN, 1);
    EXPECT_EQ(back.Def_Send_Frame_CAN[0], slave.Def_Send_Frame_CAN[0]);
}

TEST(Rec_Info, ChoiceItemsFollowTheSlaveBytes) {
    Device slave;
    slave.Num_Out = 4;
    slave.Num_Inp = 2;
    // True asks for the receive side, which is limited by Num_Out; false asks for the send side,
    // limited by Num_Inp.
    EXPECT_EQ(Byte_Choice_Items(Byte_Choice_Count(slave, true)),
              (std::vector<std::string>{"None", "1", "2", "3", "4"}));
    EXPECT_EQ(Byte_Choice_Count(slave, false), 2);
    // Once the configuration was read from the slave, the two byte counts no longer set the limit:
    // the choices are None and 1 to 244, 245 items in all.
    slave.Mod_Conf_readed_from_Slave = true;
    const auto items = Byte_Choice_Items(Byte_Choice_Count(slave, true));
    ASSERT_EQ(items.size(), 245u);
    EXPECT_EQ(items.back(), "244");
}

TEST(Rec_Info, MapsComeFromTheFramesAndGoBackAsDecimalText) {
    Device slave;
    slave.Num_Send_Frames_CAN = 2;
    slave.Def_Send_Frame_CAN[0].Dimension = "3";
    slave.Def_Send_Frame_CAN[0].Def_Byte = {"2", "none", "0x10", "", "", "", "", "9"};
    slave.Def_Send_Frame_CAN[1].Dimension = "x";
    std::vector<TRecInfo> data = Rec_Info_Of_Send_Frames(slave);
    ASSERT_EQ(data.size(), 2u);
    // The record starts with the dimension, followed by the eight positions. The word and the
    // empty texts become 0, and 0x10 becomes 16. The 9 is kept although it lies beyond the
    // dimension of 3.
    EXPECT_EQ(data[0], (TRecInfo{3, 2, 0, 16, 0, 0, 0, 0, 9}));
    EXPECT_EQ(data[1].Dim, 0);

    // Positions count from 1, so this changes the second byte, the one that was read from a word
    // as 0.
    Set_PosB(data[0], 2, 5);
    Store_Send_Frames_Info(data, slave);
    // Storing writes all eight positions as decimal text: 0x10 returns as 16, and texts that were
    // empty return as 0.
    EXPECT_EQ(slave.Def_Send_Frame_CAN[0].Def_Byte,
              (std::array<std::string, 8>{"2", "5", "16", "0", "0", "0", "0", "9"}));
    EXPECT_EQ(slave.Def_Send_Frame_CAN[1].Def_Byte[0], "0");
    // Only the send frame count was set, so the receive side yields no records.
    EXPECT_TRUE(Rec_Info_Of_Rec_Frames(slave).empty());
}

}  // namespace
