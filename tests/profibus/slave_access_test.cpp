/*
 * Moves rules, CAN frames and byte maps between records and text grids, with no window open. Grid
 * calls take the column first and then the row, and record i sits in row i + 1, below row 0.
 * Reading goes down from row 1 and ends at the first row whose key cell is unusable, so that row
 * decides how many records come back.
 */
#include "profibus/slave_access.h"

#include <gtest/gtest.h>

namespace {

using platform::GridCells;

TEST(Slave_Access, RulesGoByRealColumnAndStopAtTheFirstEmptyKey) {
    std::vector<TBACnet_Rule> rules(3);
    for (int i = 0; i < 3; ++i) {
        rules[i].DataType = "T" + std::to_string(i);
        rules[i].Mnemonic = "M" + std::to_string(i);
    }
    GridCells grid(10, 6);
    grid.set_cell(3, 1, "slave address");
    Clear_Access_Rows(grid);
    // Clearing also writes the row numbers into column 0.
    EXPECT_EQ(grid.cell(0, 5), "5");
    EXPECT_EQ(grid.cell(3, 1), "");
    Rules_To_Grid(rules, BACnet_Grid, grid);
    EXPECT_EQ(grid.cell(1, 2), "T1");
    EXPECT_EQ(grid.cell(8, 3), "M2");
    EXPECT_EQ(grid.cell(3, 1), "");  // the address column is not filled
    EXPECT_EQ(Rules_From_Grid(grid, BACnet_Grid), rules);

    // Rule 2 still stands in row 3, but the empty cell in row 2 ends the reading before it.
    grid.set_cell(1, 2, "");
    const auto kept = Rules_From_Grid(grid, BACnet_Grid);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], rules[0]);
}

TEST(Slave_Access, NewRulesStartFromTheirDefaultsAndListsLongerThanTheGridAreCut) {
    GridCells grid(14, 3);
    Clear_Access_Rows(grid, "Y");
    EXPECT_EQ(grid.cell(1, 2), "Y");
    std::vector<TIEC61850_Server> rules(5);
    for (auto& r : rules) r.Name = "v";
    // Five rules meet a grid of three rows including row 0, so rules 0 and 1 are written and the
    // rest are dropped.
    Rules_To_Grid(rules, IEC61850_Grid, grid);
    EXPECT_EQ(Rules_From_Grid(grid, IEC61850_Grid).size(), 2u);

    GridCells pub(19, 3);
    Clear_Access_Rows(pub);
    pub.set_cell(1, 1, "topic");
    const auto read = Rules_From_Grid(pub, MQTT_Publish_Grid);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Topic, "topic");
    EXPECT_EQ(read[0].Mnemonic, "");
}

TEST(Slave_Access, CanFramesEndAtAnEmptyZeroOrNonNumberCobId) {
    GridCells grid(6, 50);
    Device d;
    d.Num_Rec_Frames_CAN = 3;
    d.Def_Rec_Frame_CAN[0].Cob_ID = "256";
    d.Def_Rec_Frame_CAN[0].Def_Byte[0] = "4";
    // Writing copies this frame and the next one, but reading ends at the "0" in row 2, so "512"
    // in row 3 is not counted.
    d.Def_Rec_Frame_CAN[1].Cob_ID = "0";
    d.Def_Rec_Frame_CAN[2].Cob_ID = "512";
    Rec_Frames_To_Grid(d, grid);
    EXPECT_EQ(grid.cell(1, 3), "512");
    Rec_Frames_From_Grid(grid, d);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 1);

    // Deleting the first frame moves the second up; its byte map stays with the position.
    d.Num_Rec_Frames_CAN = 2;
    d.Def_Rec_Frame_CAN[1].Cob_ID = "300";
    Rec_Frames_To_Grid(d, grid);
    grid.copy_row(2, 1, 1);
    grid.clear_row(2, 1);
    Rec_Frames_From_Grid(grid, d);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 1);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Cob_ID, "300");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[0], "4");

    GridCells send(7, 3);
    d.Num_Send_Frames_CAN = 1;
    d.Def_Send_Frame_CAN[0] = {"x10", "a", "8", "b", "c", "m", {}};
    Send_Frames_To_Grid(d, send);
    EXPECT_EQ(send.cell(6, 1), "m");
    Send_Frames_From_Grid(send, d);
    EXPECT_EQ(d.Num_Send_Frames_CAN, 1);  // hexadecimal counts as a number
}

TEST(Slave_Access, ByteMapOffersTheSlavesBytesAndWritesBackOnlyTheChoices) {
    Device d;
    // Receive frames are offered the output bytes and send frames the input bytes, here 0 and 6.
    d.Num_Out = 0;
    d.Num_Inp = 6;
    d.Num_Rec_Frames_CAN = 1;
    d.Def_Rec_Frame_CAN[0] = {"256", "", "8", "", "", {}};
    // Text that is no number, such as "x" or an empty string, reads as position 0.
    d.Def_Rec_Frame_CAN[0].Def_Byte = {"1", "x", "", "", "", "", "", "3"};
    Byte_Map map = Byte_Map_Of(d, true);
    EXPECT_EQ(map.byte_choices, 0);
    EXPECT_EQ(Byte_Map_Of(d, false).byte_choices, 6);
    ASSERT_EQ(map.entries.size(), 1u);
    EXPECT_EQ(map.entries[0].Dim, 8);
    EXPECT_EQ(map.entries[0].PosB, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 3}));
    // With the configuration read from the slave, a fixed 244 replaces the module totals.
    d.Mod_Conf_readed_from_Slave = true;
    EXPECT_EQ(Byte_Map_Of(d, true).byte_choices, 244);

    map.entries[0].PosB[1] = 2;
    // The dimension is changed too, to show that storing leaves it alone.
    map.entries[0].Dim = 1;
    Store_Byte_Map(map, d, true);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[1], "2");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[2], "0");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Dimension, "8");
}

}  // namespace
