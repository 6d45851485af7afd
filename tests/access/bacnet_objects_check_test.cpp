/*
 * Verifies the check of BACnet object rows against the number of input and output bytes, the
 * length proposed for a write type, and the view that lists the rows of several slaves. The
 * fixture holds one grid per direction; put fills the five cells the check depends on, and check
 * returns the message, empty on success. The read table is tested before the write table, so a
 * write error shows up only once the read rows pass. Loading the view fills the same kind of grid
 * from the XML rule file.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <set>

#include "access/bacnet/grid_xml.h"
#include "access/bacnet/set_access_check.h"
#include "app/text_table.h"
#include "profibus/rule_files.h"

using namespace bacnet_objects;
using platform::GridCells;

namespace {

// Holds the cells as typed, not as numbers, so that cases can contain empty or unreadable values.
// A default Row has an empty type and so ends a table at once.
struct Row {
    std::string type, unit, position, bit, length;
};

class BACnetObjectsCheck : public ::testing::Test {
protected:
    BACnetObjectsCheck() : read(Col_Count, Data_Rows + 1), write(Col_Count, Data_Rows + 1) {}
    // The texts are reloaded for each test because one of them overwrites the whole table. The
    // grids are not reset here; the view tests do that where they need it.
    void SetUp() override { Load_Default_Texts(); }

    static void put(GridCells& grid, int r, const Row& row) {
        grid.set_cell(Col_Data_Type, r, row.type);
        grid.set_cell(Col_Eng_Unit, r, row.unit);
        grid.set_cell(Col_Position, r, row.position);
        grid.set_cell(Col_Start_Bit, r, row.bit);
        grid.set_cell(Col_Length, r, row.length);
    }
    // Four bytes each way is the default, which makes 3 the highest valid Position and the number
    // appended to text 434.
    std::string check(int n_in = 4, int n_out = 4) {
        platform::Status s = Check_BACnet_Objects(read, write, n_in, n_out);
        return s ? "" : s.message();
    }
    static std::string error(int row, int text, const std::string& tail = "") {
        return Lang_String(432) + std::to_string(row) + Lang_String(text) + tail;
    }

    GridCells read, write;
};

// The bound by type is tested before the fit into the input bytes: Analog Input at 0 with length 5
// gives 937, though it also overruns 4 bytes. With length 4 at Position 2 the type is satisfied,
// but 2 + 4 = 6 exceeds 4 and gives 436. Binary Input at Position 3 passes with length 8, as its
// length is not counted in bytes.
TEST_F(BACnetObjectsCheck, ReadRows) {
    const struct {
        Row row;
        std::string expected;  // empty: accepted
    } cases[] = {
        {{"Binary Input", "0", "3", "5", "8"}, ""},  // a bit object takes no byte beyond Position
        {{"Binary Input", "0", "3", "", "1"}, error(1, 435)},
        {{"Analog Input", "62", "2", "", "4"}, error(1, 436)},
        {{"Analog Input", "62", "0", "", "4"}, ""},
        {{"Analog Input", "62", "0", "", "5"}, error(1, 937)},
        {{"Positive Integer Value", "0", "0", "", "0"}, error(1, 938)},
        {{"Large Analog Value", "0", "0", "", "9"}, error(1, 939)},
        {{"Integer Value", "0", "0", "", "6"}, error(1, 436)},  // no bound by type, but it overruns
        {{"Binary Value", "0", "0", "", ""}, ""},               // no Length: L = 0
        {{"Integer Value", "0", "1", "", "-3"}, "Error row 1!! [BACnet in Read] Length must be between 0 and 255"},
        {{"Analog Value", "0", "0", "", "5"},
         "Error row 1!! [BACnet in Read] Length with variable \"Analog Value\" must be between 1 and 4"},
        {{"Life Safety Point", "0", "0", "", "3"},
         "Error row 1!! [BACnet in Read] Length with variable \"Life Safety Point\" must be between 1 and 2"},
        {{"Access Door", "0", "0", "", "2"},
         "Error row 1!! [BACnet in Read] Length with variable \"Access Door\" must be between 1 and 1"},
        {{"Accumulator", "0", "0", "", "4"}, ""},
        {{"Analog Input", "65535", "0", "", "2"}, ""},
        {{"Analog Input", "65536", "0", "", "2"}, error(1, 433)},
        {{"Analog Input", "abc", "0", "", "2"}, error(1, 433)},
        {{"Analog Input", "0", "4", "", "1"}, error(1, 434, "3")},
        {{"Analog Input", "0", "x", "", "1"}, error(1, 434, "3")},
    };
    for (const auto& c : cases) {
        put(read, 1, c.row);
        EXPECT_EQ(check(), c.expected) << c.row.type << " L=" << c.row.length;
    }
}

// Each text is replaced by its own number, so a message shows which entries it was made from. Any
// wording fixed in the code would break the pattern.
TEST_F(BACnetObjectsCheck, EveryLengthMessageIsATextThatALanguageFileReplaces) {
    auto& texts = Lang_Strings();
    for (size_t n = 0; n < texts.size(); ++n) texts[n] = "#" + std::to_string(n) + ";";
    const struct {
        bool in_write;
        Row row;
    } cases[] = {
        {false, {"Analog Value", "0", "0", "", "5"}},      {false, {"Multi State Input", "0", "0", "", "5"}},
        {false, {"Multi State Value", "0", "0", "", "0"}}, {false, {"Life Safety Point", "0", "0", "", "3"}},
        {false, {"Life Safety Zone", "0", "0", "", "3"}},  {false, {"Access Door", "0", "0", "", "2"}},
        {false, {"Accumulator", "0", "0", "", "5"}},       {false, {"Integer Value", "0", "0", "", "-1"}},
        {true, {"Analog Out", "0", "0", "", "-1"}},
    };
    std::set<std::string> messages;
    for (const auto& c : cases) {
        // The table not under test gets a default Row, so exactly one table can produce the
        // message.
        put(read, 1, c.in_write ? Row{} : c.row);
        put(write, 1, c.in_write ? c.row : Row{});
        const std::string message = check();
        // "Error row " (432), the row number, then one whole text of the table.
        EXPECT_TRUE(std::regex_match(message, std::regex("#432;1#[0-9]+;"))) << c.row.type << ": " << message;
        messages.insert(message);
    }
    // Two cases sharing one text would collapse in the set and make it smaller than the list of
    // cases.
    EXPECT_EQ(messages.size(), std::size(cases));  // each names its own type or table
}

// Length 4 at Position 0 just fills the four output bytes and 5 overruns them, giving 440 where
// the read table would name a bound by type. The write table has its own texts: 437 for the unit,
// 439 for a missing bit.
TEST_F(BACnetObjectsCheck, WriteRowsHaveNoLengthBoundByType) {
    put(write, 1, {"Analog Out", "0", "0", "", "4"});
    EXPECT_EQ(check(), "");
    put(write, 1, {"Analog Out", "0", "0", "", "5"});
    EXPECT_EQ(check(), error(1, 440));
    put(write, 1, {"Binary Out", "0", "1", "", ""});
    EXPECT_EQ(check(), error(1, 439));
    put(write, 1, {"Analog Out", "70000", "0", "", "1"});
    EXPECT_EQ(check(), error(1, 437));
}

// The highest Position is the byte count minus one, so zero bytes give -1 and even Position 0 is
// refused. With 4 input bytes the read row passes and the write row is reached.
TEST_F(BACnetObjectsCheck, ASlaveWithoutBytesHoldsNoObjectAndTheReadTableGoesFirst) {
    put(read, 1, {"Analog Input", "0", "0", "", "1"});
    put(write, 1, {"Analog Out", "0", "0", "", "1"});
    EXPECT_EQ(check(0, 0), error(1, 434, "-1"));
    EXPECT_EQ(check(4, 0), error(1, 438, "-1"));
}

// A type of blanks counts as empty, which hides the bad row 2. Once row 1 is filled, row 2 is read
// and its unit is reported before its Position of 99.
TEST_F(BACnetObjectsCheck, TheTableEndsAtTheFirstBlankDataType) {
    put(read, 1, {"  ", "", "", "", ""});
    put(read, 2, {"Analog Input", "abc", "99", "", "99"});
    EXPECT_EQ(check(), "");
    put(read, 1, {"Analog Input", "0", "0", "", "1"});
    EXPECT_EQ(check(), error(2, 433));
}

// Case does not matter, and an unknown type gives no value, so a caller can tell it from a length.
TEST_F(BACnetObjectsCheck, ChoosingAWriteTypeSetsItsLength) {
    EXPECT_EQ(BACnet_Write_Length_For("Large Analog Value"), "8");
    EXPECT_EQ(BACnet_Write_Length_For("Multi State Output"), "4");
    EXPECT_EQ(BACnet_Write_Length_For("binary out"), "1");
    EXPECT_EQ(BACnet_Write_Length_For("Access Door"), "1");
    EXPECT_EQ(BACnet_Write_Length_For("Something"), std::nullopt);
    EXPECT_EQ(BACnet_Read_Data_Types().size(), 13u);
    EXPECT_EQ(BACnet_Write_Data_Types().size(), 10u);
}

TEST_F(BACnetObjectsCheck, ViewShowsEverySlavesRowsWithTheirAddress) {
    std::vector<Device> slaves(2);
    slaves[0].ID = 3;
    slaves[1].ID = 12;
    // The lists are reached through pointers, so they have to be created before rules can be
    // added.
    for (Device& d : slaves) Create_Rule_Lists(d, 7);
    TBACnet_Rule rule;
    rule.DataType = "Analog Input";
    rule.EngUnit = "62";
    rule.Position = "1";
    rule.StartBit = "0";
    rule.Length = "2";
    rule.Swap = "Y";
    rule.Mnemonic = "Temp";
    slaves[0].BACnet_Object_Read_List->push_back(rule);
    rule.Mnemonic = "Level";
    slaves[1].BACnet_Object_Read_List->push_back(rule);
    rule.DataType = "Analog Out";
    slaves[1].BACnet_Object_Write_List->push_back(rule);
    platform::XmlDocument doc;
    Write_Rule_File(slaves, 7, doc, {});

    Reset_Grid_Rows(read);
    Reset_Grid_Rows(write);
    // A rule carries no address of its own. The view takes it from the slave, 3 or 12, places it
    // between unit and position, and puts the second slave's rows directly below those of the
    // first.
    Load_BACnet_Objects_View(doc, read, write);
    EXPECT_EQ(read.row_texts(1, 0),
              (std::vector<std::string>{"1", "Analog Input", "62", "3", "1", "0", "2", "Y", "Temp"}));
    EXPECT_EQ(read.cell(Col_PROFIBUS_Device, 2), "12");
    EXPECT_EQ(read.cell(Col_Mnemonic, 2), "Level");
    EXPECT_EQ(read.cell(Col_Data_Type, 3), "");
    EXPECT_EQ(write.cell(Col_Data_Type, 1), "Analog Out");
}

// The document has Data_Rows + 6 read rows, six more than fit, and the surplus is ignored. In the
// first row the missing Swap reads as N while the other missing attributes stay empty.
TEST_F(BACnetObjectsCheck, ViewTakesMissingAttributesAsEmptyAndStopsAtTheGridsLastRow) {
    std::string xml = "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Binary Value\"/>";
    for (int i = 0; i < Data_Rows + 5; ++i) xml += "<row Data_Type=\"Analog Input\" Swap=\"N\"/>";
    xml += "</BACnet_in_Read></BACnet_to_Modbus>";
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_string(xml));
    Reset_Grid_Rows(read);
    Load_BACnet_Objects_View(doc, read, write);
    EXPECT_EQ(read.row_texts(1, 1), (std::vector<std::string>{"Binary Value", "", "", "", "", "", "N", ""}));
    EXPECT_EQ(read.cell(Col_Data_Type, Data_Rows), "Analog Input");
    EXPECT_EQ(write.cell(Col_Data_Type, 1), "");  // no write section: an empty grid
}

}  // namespace
