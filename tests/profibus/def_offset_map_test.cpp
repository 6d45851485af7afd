/*
 * Checks the offset map's rules without a window: which offsets clash and how the message names
 * them, and how many offsets a project offers for each direction. Slaves are built in memory,
 * while the limits are read from a parameter file in a temporary folder.
 */
#include "profibus/def_offset_map.h"

#include <gtest/gtest.h>

#include "numbered_texts.h"
#include "support/temp_dir.h"

namespace {

// The counts are taken before the lists are moved, since a moved-from vector no longer has a
// dependable size.
TSlave_DN slave(uint8_t id, std::vector<std::string> in, std::vector<std::string> out) {
    TSlave_DN s;
    s.ID = id;
    s.ByteIN = static_cast<uint16_t>(in.size());
    s.ByteOUT = static_cast<uint16_t>(out.size());
    s.SL_ByteIN_M.resize(in.size());
    s.SL_ByteOUT_M.resize(out.size());
    s.SL_ByteIN = std::move(in);
    s.SL_ByteOUT = std::move(out);
    return s;
}

TEST(Def_Offset_Check, FirstClashNamesBothBytes) {
    Numbered_Texts texts;
    const std::vector<TSlave_DN> slaves = {slave(3, {"None", "3"}, {}), slave(8, {"0", "3"}, {})};
    // Offset 3 is held by byte 1 of slave 3 and byte 1 of slave 8; bytes count from 0, so "None"
    // is byte 0.
    const std::string tail = "\n\r(" + T(143) + "3" + T(144) + "1" + T(145) + "8" + T(146) + "1)";
    EXPECT_EQ(Check_Data(slaves, 4), T(140) + tail);
    EXPECT_EQ(Check_Data(slaves, 10), T(139) + tail);
    const std::vector<TSlave_DN> outputs = {slave(3, {}, {"7"}), slave(4, {}, {"7"})};
    EXPECT_EQ(Check_Data(outputs, 5)->substr(0, 4), T(141));
}

TEST(Def_Offset_Check, InputsAndOutputsAreApartAndNoneMapsNothing) {
    EXPECT_EQ(Check_Data({slave(3, {"3", "None", ""}, {"3", "None", "None"})}, 4), std::nullopt);
    // Offsets beyond the array are compared too.
    EXPECT_TRUE(Check_Data({slave(3, {"700", "700"}, {})}, 4).has_value());
}

TEST(Def_Offset_Limits, FromPargenOrTheModelsSize) {
    Temp_Dir dir;
    // No file has been written yet, so the size for model 5 applies.
    EXPECT_EQ(Load_Offset_Limits(dir.file("pargen.xml"), 5).Max_Byte_IN, 455);
    const std::string pargen =
        dir.write("pargen.xml", "<PARGEN><Num_Byte_IN>10</Num_Byte_IN><Num_Byte_OUT>20</Num_Byte_OUT></PARGEN>");
    const Offset_Limits limits = Load_Offset_Limits(pargen, 4);
    // Inputs take Num_Byte_OUT and outputs Num_Byte_IN.
    EXPECT_EQ(limits.Max_Byte_IN, 20);
    EXPECT_EQ(limits.Max_Byte_OUT, 10);
    const auto items = Offset_Items(limits.Max_Byte_OUT);
    // "None" plus offsets 0 to 9.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items.front(), "None");
    EXPECT_EQ(items.back(), "9");
    EXPECT_EQ(Offset_Items(-4).size(), 1u);
}

}  // namespace
