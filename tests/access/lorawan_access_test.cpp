/*
 * Tests the LoRaWAN uplink and downlink tables and the two settings that limit them, payload size
 * and FPort mode. The FPort mode decides the number of rows and whether the FPort column is shown,
 * and the check skips that column while it is hidden. The uplink table is checked before the
 * downlink one, and each ends at its first blank start byte. Saving doesn't check anything, so
 * even bad or hidden cells are written as typed.
 */
#include "access/lorawan/lorawan_access.h"

#include <gtest/gtest.h>

#include "app/text_table.h"
#include "support/numbered_texts.h"
#include "support/temp_dir.h"

namespace {

using namespace lorawan;
using platform::GridCells;
using platform::XmlDocument;

// Both tables share prefix 2443 and count their rows from 1, so only the text number tells an
// uplink error from a downlink one.
std::string row_error(int row, int text, const std::string& tail = "") {
    return Lang_String(2443) + std::to_string(row) + Lang_String(text) + tail;
}

// Keeps the two grids in step: they are laid out, checked and written as a pair.
class LoRa_Tables : public ::testing::Test {
protected:
    Numbered_Texts texts;
    void SetUp() override { lay_out(true); }
    // Can be called again within a test to switch the FPort mode; it also empties both tables.
    void lay_out(bool fixed) {
        Setup_LoRa_Columns(up, down);
        // Has to come before the resets, because the mode sets the row count and the resets then
        // number and enable the rows.
        Apply_LoRa_FPort_Layout(up, down, fixed);
        Reset_LoRa_Rows(up);
        Reset_LoRa_Rows(down);
    }
    // Enable is left to the reset. FPort 1 is valid when the column is shown, so the same row
    // passes in both modes.
    void good_up(int row) {
        up.set_cell(Up_StartByte, row, "0");
        up.set_cell(Up_NumByte, row, "10");
        up.set_cell(Up_OnTimer, row, "N");
        up.set_cell(Up_FPort, row, "1");
    }
    // The default payload of 51 allows at most 51 - 2 = 49 bytes in a row.
    std::string check(int payload = 51) {
        platform::Status s = Check_LoRa_Access(up, down, payload);
        return s ? "" : s.message();
    }
    std::string written() {
        XmlDocument doc;
        Write_LoRa_Access(up, down, doc);
        return doc.to_string();
    }
    GridCells up, down;
};

// Numbers in the first column start at 0, one below the grid row: 257 rows give 0 to 255. With a
// variable FPort there are 224 rows, numbered 0 to 222, which is as many as there are accepted
// FPorts, 1 to 223.
TEST_F(LoRa_Tables, LayoutFollowsTheFPortSetting) {
    EXPECT_EQ(up.row_count(), 257);
    EXPECT_TRUE(up.is_hidden(Up_FPort));
    EXPECT_TRUE(down.is_hidden(Down_FPort));
    EXPECT_EQ(up.cell(Up_N, 1), "0");
    EXPECT_EQ(up.cell(Up_N, 256), "255");
    EXPECT_EQ(down.cell(Down_Enable, 256), "Y");
    lay_out(false);
    EXPECT_EQ(down.row_count(), 224);
    EXPECT_FALSE(up.is_hidden(Up_FPort));
    EXPECT_EQ(up.cell(Up_N, 223), "222");
}

TEST_F(LoRa_Tables, UplinkChecks) {
    struct Case {
        const char* what;
        bool fixed;
        std::vector<std::pair<int, const char*>> cells;
        std::string expected;
    };
    // Pairs of cases sit on either side of a limit. A NumByte of 49 passes and 50 fails with "49"
    // as the tail. A time of 29 is refused only while the timer is on, and FPort 0 only while the
    // column is shown. A disabled row is skipped whole, so its start byte of 9999 does no harm.
    const std::vector<Case> cases = {
        {"good", true, {}, ""},
        {"num byte 49 of payload 51", true, {{Up_NumByte, "49"}}, ""},
        {"num byte 50 of payload 51", true, {{Up_NumByte, "50"}}, row_error(1, 2445, "49")},
        {"start byte 1537", true, {{Up_StartByte, "1537"}}, row_error(1, 2444)},
        {"start byte no number", true, {{Up_StartByte, "1a"}}, row_error(1, 2444)},
        {"time 29 without timer", true, {{Up_Time, "29"}}, ""},
        {"time 29 with timer", true, {{Up_Time, "29"}, {Up_OnTimer, "Y"}}, row_error(1, 2446)},
        {"time 86400 with timer", true, {{Up_Time, "86400"}, {Up_OnTimer, "Y"}}, ""},
        {"hidden fport unchecked", true, {{Up_FPort, "0"}}, ""},
        {"fport 0", false, {{Up_FPort, "0"}}, row_error(1, 2454)},
        {"fport 224", false, {{Up_FPort, "224"}}, row_error(1, 2454)},
        {"fport 223", false, {{Up_FPort, "223"}}, ""},
        {"disabled row holds anything", true, {{Up_Enable, "N"}, {Up_StartByte, "9999"}}, ""},
    };
    for (const Case& c : cases) {
        // Cases differ in the FPort mode, so the layout is redone for each; this also removes the
        // cells typed by the case before.
        lay_out(c.fixed);
        good_up(1);
        for (auto [col, text] : c.cells) up.set_cell(col, 1, text);
        EXPECT_EQ(check(), c.expected) << c.what;
    }
}

TEST_F(LoRa_Tables, DownlinkAfterUplinkAndNoPayloadFailsEveryEnabledRow) {
    good_up(1);
    down.set_cell(Down_StartByte, 3, "5");  // after an empty row 1: never checked
    EXPECT_EQ(check(), "");
    // Now that row 1 has a start byte, the downlink table is no longer empty and its own text,
    // 2447, is returned.
    down.set_cell(Down_StartByte, 1, "1600");
    EXPECT_EQ(check(), row_error(1, 2447));
    down.set_cell(Down_StartByte, 1, "0");
    down.set_cell(Down_NumByte, 1, "0");
    // A payload of 0 gives the limit 0 - 2 = -2, which a NumByte of 10 exceeds. The uplink is
    // checked first, so its text is returned although the downlink has an enabled row as well.
    EXPECT_EQ(check(0), row_error(1, 2445, "-2"));
}

TEST_F(LoRa_Tables, SaveStopsAtTheFirstBlankStartByteAndKeepsCellsAsTyped) {
    // Row 1 has no start byte, so the list is already over and this row is not saved. Both
    // elements are written even when empty.
    up.set_cell(Up_StartByte, 2, "7");
    EXPECT_EQ(written(),
              "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink/></LoRaWAN_Set_Access>"
              "<!--SW_VERSION = 1.000-->");
    good_up(1);
    // Disabled, out of range and hidden all at once: saving must keep such a row, so that nothing
    // typed is lost.
    up.set_cell(Up_Enable, 1, "N");
    up.set_cell(Up_StartByte, 1, "9999");
    up.set_cell(Up_FPort, 1, "hidden");
    up.set_cell(Up_Mnemonic, 1, " m ");
    EXPECT_NE(written().find("<row Enable=\"N\" StartByte=\"9999\" NumByte=\"10\" OnChange=\"\" OnCMD=\"\" "
                             "OnTimer=\"N\" Time=\"\" FPort=\"hidden\" Mnemonic=\" m \"/>"),
              std::string::npos)
        << written();
}

TEST_F(LoRa_Tables, RoundTripAndMissingAttributes) {
    good_up(1);
    up.set_cell(Up_Mnemonic, 1, "first");
    down.set_cell(Down_StartByte, 1, "3");
    down.set_cell(Down_FPort, 1, "12");
    XmlDocument doc;
    Write_LoRa_Access(up, down, doc);
    XmlDocument loaded;
    ASSERT_TRUE(loaded.load_string(doc.to_string()));
    GridCells up2, down2;
    Setup_LoRa_Columns(up2, down2);
    Apply_LoRa_FPort_Layout(up2, down2, true);
    Reset_LoRa_Rows(up2);
    Reset_LoRa_Rows(down2);
    Load_LoRa_Access(loaded, up2, down2);
    // Compares all columns, including those never filled in: an empty attribute comes back as an
    // empty cell, not as a default.
    for (int c = 0; c < Up_Col_Count; ++c) EXPECT_EQ(up2.cell(c, 1), up.cell(c, 1)) << c;
    EXPECT_EQ(down2.cell(Down_FPort, 1), "12");

    // A missing attribute differs from an empty one. Enable becomes "Y" and OnCMD "N", while Time,
    // which has no such default, stays empty.
    ASSERT_TRUE(
        loaded.load_string("<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"1\"/></LoRaWAN_Uplink>"
                           "<LoRaWAN_Downlink><row/></LoRaWAN_Downlink></LoRaWAN_Set_Access>"));
    // Removes the row from the first load, so the cells checked below come from this document
    // alone.
    Reset_LoRa_Rows(up2);
    Load_LoRa_Access(loaded, up2, down2);
    EXPECT_EQ(up2.cell(Up_Enable, 1), "Y");
    EXPECT_EQ(up2.cell(Up_OnCMD, 1), "N");
    EXPECT_EQ(up2.cell(Up_Time, 1), "");
    EXPECT_EQ(down2.cell(Down_Enable, 1), "Y");
}

// Goes through the states of the settings file. If it does not exist, loading succeeds with
// payload 0 and a fixed FPort, and a payload of 0 then fails the enabled rows in the check.
TEST(LoRa_Bounds, FromPargen) {
    Temp_Dir dir;
    auto bounds = Load_LoRa_Bounds(dir.file("pargen.xml"));
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->MaxPayloadSize, 0);
    EXPECT_TRUE(bounds->FPortFixed);

    // VARIABLE switches the FPort to variable, and the size is read as a number.
    dir.write("pargen.xml",
              "<pargen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>VARIABLE</LoRa_FPort>"
              "</pargen>");
    bounds = Load_LoRa_Bounds(dir.file("pargen.xml"));
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->MaxPayloadSize, 51);
    EXPECT_FALSE(bounds->FPortFixed);

    // A size that is not a number falls back to 0 without an error, so the load still succeeds.
    dir.write("pargen.xml", "<pargen><LoRa_Payload_Size>x</LoRa_Payload_Size><LoRa_FPort>Fixed</LoRa_FPort></pargen>");
    bounds = Load_LoRa_Bounds(dir.file("pargen.xml"));
    EXPECT_EQ(bounds->MaxPayloadSize, 0);
    EXPECT_TRUE(bounds->FPortFixed);

    // A file that can't be parsed is an error, unlike a missing one.
    dir.write("pargen.xml", "<pargen><broken");
    EXPECT_FALSE(Load_LoRa_Bounds(dir.file("pargen.xml")));
}

}  // namespace
