/*
 * Covers the CANopen tables below the window level: the row checks, the copying between a grid and
 * rows, and the XML files. The check tests start from rows that pass against slaves(), overwrite
 * chosen cells and compare the whole returned message, so a case pins down the row, the text and
 * the highest allowed address together. Messages are compared through text numbers, which is why
 * the check fixture loads the texts before each test. The file tests go through a temporary
 * directory or an in-memory document and need no texts loaded.
 */
#include "access/canopen/canopen_tables.h"

#include <gtest/gtest.h>

#include "app/text_table.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

using platform::GridCells;

namespace {

// The messages are built from the built-in English texts.
class CANopen_Check : public ::testing::Test {
protected:
    // Lang_String supplies the expected half of each comparison too, so the texts have to be in
    // place before a test body runs.
    void SetUp() override { Load_Default_Texts(); }
};

// Slave 5 has 2 output and 4 input bytes; slave 6 no outputs and 1 input.
std::vector<Device> slaves() {
    // Addresses count from 0, so slave 5 accepts outputs 0 to 1 and inputs 0 to 3, and slave 6
    // accepts input 0 alone. With no outputs the highest address works out as 0 - 1 = -1, the
    // bound seen in the "without outputs" cases.
    std::vector<Device> devices(2);
    devices[0].ID = 5;
    devices[0].Num_Out = 2;
    devices[0].Num_Inp = 4;
    devices[1].ID = 6;
    devices[1].Num_Out = 0;
    devices[1].Num_Inp = 1;
    return devices;
}

// A row of each section that passes against slaves().
CANopen_Row valid_row(const CANopen_Table& table, size_t section) {
    // The table is recognised by its address, so PDO_Table() and SDO_Client_Table() must return
    // the same object on each call. A table that is neither of them gets the SDO server row at the
    // end. The two PDO rows differ in length: the second section has one more cell before the
    // mnemonic, at grid column 13.
    if (&table == &PDO_Table())
        return section == 0 ? CANopen_Row{"0x181", "2", "5", "0", "1", "", "", "", "", "", "", "0", "m"}
                            : CANopen_Row{"0x201", "2", "5", "0", "3", "", "", "", "", "", "", "10", "", "m"};
    // The second section has an additional "Y" cell at grid column 6. This moves the slave number
    // from column 6 to 7 and the addresses along with it, so a column number in check_cases is
    // valid for its own section only.
    if (&table == &SDO_Client_Table())
        return section == 0 ? CANopen_Row{"1", "0x2000", "0", "2", "1", "5", "0", "1", "", "", "m"}
                            : CANopen_Row{"127", "0xFFFF", "255", "2", "10", "Y", "5", "3", "2", "", "", "m"};
    return {"0x2000", "0", "2", "5", "0", "1", "", "", "m"};
}

// One edit of an otherwise passing table and the message it must cause. The defaulted bound lets
// cases whose text ends the message leave it out.
struct Check_Case {
    const char* what;
    const CANopen_Table& table;
    size_t section;
    std::vector<std::pair<int, const char*>> cells;  // grid column, text
    int text;                                        // 0: the row passes
    const char* bound = "";                          // what follows an address text
};

// The table is filled during static initialisation, before a fixture has loaded the texts, so it
// holds text numbers and not the messages. Where two cells are bad, the expected text also fixes
// the order of the checks. As an example of a bound, slave 5 has outputs 0 and 1, so an Add B2 of
// 2 gives text 755 followed by "1", while the same cell in the second PDO section is held against
// the 4 inputs and fails at 4 with "3".
const Check_Case check_cases[] = {
    // PDO
    {"COB-ID 2048", PDO_Table(), 0, {{1, "2048"}}, 751},
    {"COB-ID with a leading blank", PDO_Table(), 0, {{1, " 12"}}, 0},
    {"COB-ID with a trailing blank", PDO_Table(), 0, {{1, "12 "}}, 751},
    {"COB-ID fails before Dimension", PDO_Table(), 0, {{1, "-1"}, {2, "0"}}, 751},
    {"Dimension 0", PDO_Table(), 0, {{2, "0"}}, 752},
    {"Dimension 9", PDO_Table(), 1, {{2, "9"}}, 764},
    {"no such slave", PDO_Table(), 0, {{3, "7"}}, 753},
    {"slave without outputs", PDO_Table(), 0, {{3, "6"}}, 754, "-1"},
    {"Add B2 beyond the outputs", PDO_Table(), 0, {{5, "2"}}, 755, "1"},
    {"cells above the Dimension are free", PDO_Table(), 0, {{6, "junk"}, {11, "-4"}}, 0},
    {"Add B8 checked at Dimension 8",
     PDO_Table(),
     1,
     {{2, "8"}, {6, "0"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "0"}, {11, "4"}},
     773,
     "3"},
    {"TimeOut -1", PDO_Table(), 0, {{12, "-1"}}, 762},
    {"TimeOut beyond", PDO_Table(), 0, {{12, "100000001"}}, 762},
    {"Send Time 0", PDO_Table(), 1, {{12, "0"}}, 0},
    {"Send Time negative", PDO_Table(), 1, {{12, "-5"}}, 774},
    {"Send Time a word", PDO_Table(), 1, {{12, "soon"}}, 774},
    {"Send Time beyond", PDO_Table(), 1, {{12, "100000001"}}, 774},
    {"transmit uses the inputs", PDO_Table(), 1, {{5, "4"}}, 767, "3"},
    // SDO client
    {"Device ID 0", SDO_Client_Table(), 0, {{1, "0"}}, 809},
    {"Device ID 128", SDO_Client_Table(), 1, {{1, "128"}}, 819},
    {"Index typed in decimal", SDO_Client_Table(), 0, {{2, "4096"}}, 0},
    {"Index 4095", SDO_Client_Table(), 0, {{2, "4095"}}, 810},
    {"SubIndex 256", SDO_Client_Table(), 1, {{3, "256"}}, 821},
    {"N Byte 3", SDO_Client_Table(), 0, {{4, "3"}}, 812},
    {"N Byte 3 in a write", SDO_Client_Table(), 1, {{4, "3"}}, 822},
    {"N Byte 2 leaves Add Byte3 and 4 free", SDO_Client_Table(), 0, {{9, "x"}, {10, "-9"}}, 0},
    {"N Byte 4 checks Add Byte3", SDO_Client_Table(), 0, {{4, "4"}}, 817, "1"},
    {"read Poll Time 0", SDO_Client_Table(), 0, {{5, "0"}}, 813},
    {"write Poll Time 0", SDO_Client_Table(), 1, {{5, "0"}}, 0},
    {"write Poll Time -1", SDO_Client_Table(), 1, {{5, "-1"}}, 823},
    {"read from a slave without outputs", SDO_Client_Table(), 0, {{6, "6"}}, 815, "-1"},
    {"write names no slave", SDO_Client_Table(), 1, {{7, "9"}}, 824},
    {"write Add Byte2 beyond the inputs", SDO_Client_Table(), 1, {{9, "4"}}, 826, "3"},
    // SDO server
    {"Index 0x1FFF", SDO_Server_Table(), 0, {{1, "0x1FFF"}}, 858},
    {"Index 0x6000", SDO_Server_Table(), 1, {{1, "0x6000"}}, 866},
    {"Index 0x5FFF", SDO_Server_Table(), 0, {{1, "0x5FFF"}}, 0},
    {"Index 8192", SDO_Server_Table(), 1, {{1, "8192"}}, 0},
    {"SubIndex -1", SDO_Server_Table(), 0, {{2, "-1"}}, 859},
    {"N Byte 0", SDO_Server_Table(), 1, {{3, "0"}}, 868},
    {"N Byte 1 checks Add Byte1 only", SDO_Server_Table(), 0, {{3, "1"}, {6, "junk"}}, 0},
    {"no such slave", SDO_Server_Table(), 0, {{4, "1"}}, 861},
    {"in Write, slave without outputs", SDO_Server_Table(), 1, {{4, "6"}, {3, "1"}}, 870, "-1"},
    {"in Read, the same slave has an input", SDO_Server_Table(), 0, {{4, "6"}, {3, "1"}}, 0},
    {"in Read, Add Byte2 beyond the inputs", SDO_Server_Table(), 0, {{6, "4"}}, 863, "3"},
};

// Runs each case against freshly built rows, so an edit can't carry over into the next case.
TEST_F(CANopen_Check, EachFieldOfEachTable) {
    for (const Check_Case& c : check_cases) {
        CANopen_Tables rows;
        // Both sections get a passing row, because the check covers the whole table: a failure can
        // then come only from the cells edited below.
        for (size_t s = 0; s < 2; ++s) rows[s] = {valid_row(c.table, s)};
        // Grid column 0 holds the row number and is not part of a CANopen_Row, so grid column 1 is
        // element 0.
        for (const auto& [col, text] : c.cells) rows[c.section][0][col - 1] = text;
        const platform::Status status = Check_CANopen_Tables(c.table, rows, slaves());
        if (c.text == 0) {
            EXPECT_TRUE(status.ok()) << c.what << ": " << status.message();
        } else {
            // ASSERT leaves the test at an unexpected pass, so the cases after it are not run; a
            // wrong message is only recorded and the loop goes on.
            ASSERT_FALSE(status.ok()) << c.what;
            // The message is put together as table prefix, row number, text and bound. For the Add
            // B2 case it is text 750, "1", text 755, "1".
            EXPECT_EQ(status.message(), Lang_String(c.table.error_row_text) + "1" + Lang_String(c.text) + c.bound)
                << c.what;
        }
    }
}

// Both sections are broken at once, so the result shows the order: the first section's third row
// is reported although the second section already fails in its first row.
TEST_F(CANopen_Check, FirstSectionFirstAndTheRowNumberOfTheFailure) {
    const CANopen_Table& table = PDO_Table();
    CANopen_Tables rows;
    rows[0] = {valid_row(table, 0), valid_row(table, 0), valid_row(table, 0)};
    rows[1] = {valid_row(table, 1)};
    rows[0][2][1] = "0";
    rows[1][0][0] = "5000";
    const platform::Status status = Check_CANopen_Tables(table, rows, slaves());
    EXPECT_EQ(status.message(), Lang_String(750) + "3" + Lang_String(752));
    // With Dimension back at 2 the first section passes, and the check reaches the COB-ID of 5000
    // in the second one. Row numbers start again at 1 there.
    rows[0][2][1] = "2";
    EXPECT_EQ(Check_CANopen_Tables(table, rows, slaves()).message(), Lang_String(750) + "1" + Lang_String(763));
    EXPECT_FALSE(Check_CANopen_Tables(table, rows, {}).ok());
}

// The grid has a number column plus 13 data columns, and a header plus 30 data rows. Blanks alone
// count as an empty key, so row 2 ends the table and the "12" in row 3 is not returned. Other
// cells keep their blanks, as " note " shows.
TEST(CANopen_Rows, TableEndsAtTheFirstBlankKeyCell) {
    GridCells grid(14, 31);
    grid.set_cell(1, 1, "0x181");
    grid.set_cell(13, 1, " note ");
    grid.set_cell(1, 2, "   ");
    grid.set_cell(1, 3, "12");
    const CANopen_Rows rows = Table_Rows(grid);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[0][12], " note ");

    // Writing replaces the whole grid, not just the rows supplied. The short row leaves its
    // remaining cells empty, the old "12" in row 3 is cleared, and the number column is filled
    // down to the last row.
    Put_Table_Rows({{"7", "1"}}, grid);
    EXPECT_EQ(grid.cell(0, 30), "30");
    EXPECT_EQ(grid.cell(1, 1), "7");
    EXPECT_EQ(grid.cell(13, 1), "");
    EXPECT_EQ(grid.cell(1, 3), "");
}

// Compares the exact text, which fixes the attribute names and their order. Empty cells still get
// an attribute, an empty section still gets its element, the leading blank of the COB-ID stays and
// the ampersand is escaped.
TEST(CANopen_File, PDOFileHoldsTheCellsAsTyped) {
    const CANopen_Table& table = PDO_Table();
    CANopen_Tables rows;
    rows[0] = {{" 12", "1", "5", "0", "", "", "", "", "", "", "", "0", "a&b"}};
    platform::XmlDocument doc;
    Write_CANopen_File(table, rows, doc);
    EXPECT_EQ(doc.to_string(),
              "<PROFIBUS_Master_to_PDO_CANopen><Receive_PDO><row COB-ID=\" 12\" Dimension=\"1\" PROFIBUS_ID=\"5\" "
              "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
              "Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"a&amp;b\"/></Receive_PDO>"
              "<Transmit_PDO/></PROFIBUS_Master_to_PDO_CANopen>");
}

// Fills both sections of each table to their data_rows limit, so a reader or writer that stops one
// row early is noticed.
TEST(CANopen_File, FullTablesRoundTripThroughTheFile) {
    Temp_Dir dir;
    for (const CANopen_Table* table : {&PDO_Table(), &SDO_Client_Table(), &SDO_Server_Table()}) {
        CANopen_Tables rows;
        for (size_t s = 0; s < 2; ++s) {
            const CANopen_Section& section = table->sections[s];
            for (int r = 0; r < section.data_rows; ++r) {
                CANopen_Row row = valid_row(*table, s);
                // The last cell is the mnemonic in each of the tables. Numbering it makes the rows
                // distinguishable, so lost or reordered rows break the comparison.
                row.back() = "row " + std::to_string(r);
                rows[s].push_back(row);
            }
        }
        // The rows share their COB-ID or index, so this also shows that the check accepts repeated
        // values.
        ASSERT_TRUE(Check_CANopen_Tables(*table, rows, slaves()).ok()) << table->root;
        const std::string path = dir.file(std::string(table->root) + ".xml");
        ASSERT_TRUE(Save_CANopen_File(*table, rows, path).ok());
        auto loaded = Load_CANopen_File(*table, path);
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        EXPECT_EQ(*loaded, rows) << table->root;
    }
}

// A file that does not exist is a normal start and loads as two empty sections; a file that exists
// but can't be parsed is an error. The missing case has to come first, because dir.write then
// creates a file of the same name.
TEST(CANopen_File, MissingFileGivesEmptyTablesAndADamagedOneAnError) {
    Temp_Dir dir;
    auto missing = Load_CANopen_File(SDO_Server_Table(), dir.file("SDO_Server_Access.xml"));
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE((*missing)[0].empty() && (*missing)[1].empty());
    auto damaged = Load_CANopen_File(SDO_Server_Table(), dir.write("SDO_Server_Access.xml", "<PROFIBUS_Master"));
    EXPECT_FALSE(damaged.ok());
}

TEST(CANopen_File, HandMadeFilesOpenLeniently) {
    // A missing section, a missing attribute, another element name and more rows than the grid has.
    std::string text = "<!-- made by hand --><PROFIBUS_Master_to_SDO_Client_CANopen><SDO_Write>";
    text += "<entry Device_ID=\"3\" Mnemonic=\"x\"/>";
    // Together with the entry element above there are 301 rows for a section that holds 256. The
    // entry takes index 0 and row i goes to index i + 1, so the last one kept, index 255, has
    // Device_ID 254.
    for (int i = 0; i < 300; ++i) text += "<row Device_ID=\"" + std::to_string(i) + "\"/>";
    text += "</SDO_Write></PROFIBUS_Master_to_SDO_Client_CANopen>";
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_string(text).ok());
    // The comment is the document's first node and so its root: nothing is found under it.
    EXPECT_TRUE(Read_CANopen_File(SDO_Client_Table(), doc)[1].empty());

    // Skips the three characters of the comment's end mark, so the text now begins with the real
    // root element.
    ASSERT_TRUE(doc.load_string(text.substr(text.find("-->") + 3)).ok());
    const CANopen_Tables tables = Read_CANopen_File(SDO_Client_Table(), doc);
    EXPECT_TRUE(tables[0].empty());
    ASSERT_EQ(tables[1].size(), 256u);
    // Absent attributes become empty cells, and the row is still padded to the full 12 columns of
    // this section.
    EXPECT_EQ(tables[1][0], (CANopen_Row{"3", "", "", "", "", "", "", "", "", "", "", "x"}));
    EXPECT_EQ(tables[1][255][0], "254");
}

}  // namespace
