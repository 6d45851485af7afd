/*
 * Exercises checking, saving and loading of the BDT grid, a table of text cells whose entries sit
 * in rows 1 to Data_Rows. The fixture hands each test a freshly reset grid; a test fills rows
 * through put, then either compares the message from check with one built by error, or sends the
 * grid through an XML document and back. Disabled rows may hold unusable texts: the check skips
 * them and the file keeps them.
 */
#include <gtest/gtest.h>

#include "access/bacnet/bdt_table.h"
#include "app/text_table.h"

using namespace bdt;
using platform::GridCells;

namespace {

class BACnetBDT : public ::testing::Test {
protected:
    BACnetBDT() : grid(Col_Count, Data_Rows + 1) {}
    void SetUp() override {
        Load_Default_Texts();
        Reset_BDT_Rows(grid);
    }
    void put(int r, const std::string& enable, const std::string& ip, const std::string& mask, const std::string& port,
             const std::string& mnemonic = "") {
        grid.set_cell(Col_Enable, r, enable);
        grid.set_cell(Col_IP_Address, r, ip);
        grid.set_cell(Col_SubNet_Mask, r, mask);
        grid.set_cell(Col_Port, r, port);
        grid.set_cell(Col_Mnemonic, r, mnemonic);
    }
    // Gives an empty string on success, so one string comparison covers both the outcome and the
    // wording of a refusal.
    std::string check() {
        platform::Status s = Check_BDT_Rows(grid);
        return s ? "" : s.message();
    }
    // Composes the message from the numbered texts: 1325 as prefix, the row number, then the text
    // for the cell that failed.
    static std::string error(int row, int text) { return Lang_String(1325) + std::to_string(row) + Lang_String(text); }

    GridCells grid;
};

TEST_F(BACnetBDT, ChecksEnabledRowsWithAnAddress) {
    const struct {
        const char* ip;
        const char* mask;
        const char* port;
        int text;  // 0: accepted
    } cases[] = {
        {"192.168.1.10", "255.255.255.0", "47808", 0}, {"0.0.0.0", "255.255.255.255", "65535", 0},
        {"1.2.3", "255.255.255.0", "1", 1326},         {"1.2.3.4.5", "255.255.255.0", "1", 1326},
        {"1.2.3.256", "255.255.255.0", "1", 1326},     {"a.b.c.d", "255.255.255.0", "1", 1326},
        {"1.2.3.4", "255.255.0", "1", 1327},           {"1.2.3.4", "", "1", 1327},
        {"1.2.3.4", "255.0.0.0", "65536", 1328},       {"1.2.3.4", "255.0.0.0", "-1", 1328},
        {"1.2.3.4", "255.0.0.0", "abc", 1328},
    };
    // Row 3 is overwritten in full by each case while rows 1 and 2 stay empty, so the 3 in the
    // message shows that empty rows are passed over but still counted.
    for (const auto& c : cases) {
        put(3, "Y", c.ip, c.mask, c.port);
        EXPECT_EQ(check(), c.text ? error(3, c.text) : "") << c.ip << " " << c.mask << " " << c.port;
    }
}

TEST_F(BACnetBDT, DisabledAndEmptyRowsAreNotChecked) {
    put(1, "N", "1.2.3", "x", "abc");
    put(2, "n", "1.2.3", "x", "abc");
    put(3, "Y", "  ", "x", "abc");
    EXPECT_EQ(check(), "");
    // Address, mask and port are all bad here; 1326 rather than 1327 or 1328 shows that the
    // address is tested first.
    put(4, "y", "1.2.3", "x", "abc");
    EXPECT_EQ(check(), error(4, 1326));
}

TEST_F(BACnetBDT, FileRoundTripKeepsTextsAsTyped) {
    put(1, "Y", "192.168.1.10", "255.255.255.0", "47808", "Site A");
    put(2, "N", " 1.2.3", "x", "abc", "");
    platform::XmlDocument doc;
    Write_BDT_File(grid, doc);
    EXPECT_EQ(doc.to_string(),
              "<BACnet_BDT><row Enable=\"Y\" IP_Address=\"192.168.1.10\" SubNet_Mask=\"255.255.255.0\" "
              "Port=\"47808\" Mnemonic=\"Site A\"/><row Enable=\"N\" IP_Address=\" 1.2.3\" SubNet_Mask=\"x\" "
              "Port=\"abc\" Mnemonic=\"\"/></BACnet_BDT><!--SW_VERSION = 1.201-->");

    GridCells again(Col_Count, Data_Rows + 1);
    Reset_BDT_Rows(again);
    Load_BDT_Rows(doc, again);
    for (int r = 1; r <= Data_Rows; ++r) EXPECT_EQ(again.row_texts(r, 0), grid.row_texts(r, 0)) << r;
}

TEST_F(BACnetBDT, AnEmptyRowBetweenEntriesLosesNoEntry) {
    // The writer skips the empty row 1 and the loader fills from the top, so the entry moves from
    // row 2 to row 1.
    put(2, "Y", "10.0.0.1", "255.0.0.0", "47808");
    platform::XmlDocument doc;
    Write_BDT_File(grid, doc);
    Reset_BDT_Rows(grid);
    Load_BDT_Rows(doc, grid);
    EXPECT_EQ(grid.cell(Col_IP_Address, 1), "10.0.0.1");
    EXPECT_EQ(grid.cell(Col_IP_Address, 2), "");
}

TEST_F(BACnetBDT, ReadingTakesTenRowsAndEmptyCellsForMissingAttributes) {
    std::string xml = "<BACnet_BDT><row IP_Address=\"1.1.1.1\"/>";
    // Together with the first row this makes twelve; entries 11 and 12 are dropped and the grid
    // does not grow.
    for (int i = 2; i <= 12; ++i) xml += "<row Enable=\"N\" IP_Address=\"1.1.1." + std::to_string(i) + "\"/>";
    xml += "</BACnet_BDT>";
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_string(xml));
    Load_BDT_Rows(doc, grid);
    EXPECT_EQ(grid.row_texts(1, 0), (std::vector<std::string>{"1", "", "1.1.1.1", "", "", ""}));
    EXPECT_EQ(grid.cell(Col_IP_Address, 10), "1.1.1.10");
    EXPECT_EQ(grid.row_count(), Data_Rows + 1);
}

}  // namespace
