/*
 * Covers the rules for the BACnet client's read and write tables, first as single lookups and then
 * through whole grids. The lookups build on each other: an object type yields a code, that code
 * decides which properties are allowed, and both codes decide the data type and byte count. The
 * fixture starts from one valid row per table and spoils a cell at a time to see which message
 * comes back. Further tests send both grids through the XML document and read the network type
 * from pargen.xml.
 */
#include <gtest/gtest.h>

#include "access/bacnet/client_tables.h"
#include "access/bacnet/grid_xml.h"
#include "app/text_table.h"
#include "support/temp_dir.h"

using namespace bacnet_client;
using platform::GridCells;

namespace {

// Names are matched without regard to case or outer blanks, and each table has its own list:
// Analog Input is known for reading and refused for writing. A number is returned as its own code
// if it lies in BACnet's proprietary range, 128 to 1023, so 127 and 1024 fall just outside and
// give -1.
TEST(BACnetClientRules, ObjectTypes) {
    EXPECT_EQ(Check_Object_Type("Accumulator", Read_Table), 1);
    EXPECT_EQ(Check_Object_Type(" analog input ", Read_Table), 4);
    EXPECT_EQ(Check_Object_Type("analog input", Write_Table), -1);
    EXPECT_EQ(Check_Object_Type("Analog Output", Write_Table), 5);
    EXPECT_EQ(Check_Object_Type("Positive Integer Value", Write_Table), 10);
    EXPECT_EQ(Check_Object_Type("300", Read_Table), 300);
    EXPECT_EQ(Check_Object_Type("300", Write_Table), 300);
    EXPECT_EQ(Check_Object_Type("127", Read_Table), -1);
    EXPECT_EQ(Check_Object_Type("1024", Write_Table), -1);
    EXPECT_EQ(Check_Object_Type("Analog Value", Read_Table), -1);
}

// The code column takes results of Check_Object_Type, such as 4 for Analog Input and 1 for
// Accumulator. Present Value gives 100, a proprietary number from 512 to 4194303 gives 200, and
// other accepted properties give small values that depend on the property; -1 means the property
// does not fit that object type or table.
TEST(BACnetClientRules, Properties) {
    const struct {
        const char* property;
        int table;
        int code;
        int expected;
    } cases[] = {
        {"Present Value (85)", Read_Table, 4, 100},
        {"present value (85)", Write_Table, 5, 100},
        {"Object Identifier (75)", Read_Table, 4, 4},
        {"Object Identifier (75)", Write_Table, 5, -1},
        {"Units (117)", Read_Table, 6, -1},
        {"Units (117)", Read_Table, 4, 4},
        {"Scale (187)", Read_Table, 1, 1},
        {"Scale (187)", Read_Table, 4, -1},
        {"PreScale (185)", Read_Table, 1, 5},
        {"Polarity (84)", Read_Table, 7, 1},
        {"Polarity (84)", Read_Table, 4, -1},
        {"Event State (36)", Read_Table, 9, 4},
        {"Status Flags (111)", Read_Table, 9, 1},
        {"Object Type (79)", Read_Table, 9, 2},
        {"Number of States (74)", Read_Table, 3, 4},
        {"Number of States (74)", Read_Table, 4, -1},
        {"512", Read_Table, 4, 200},
        {"4194303", Write_Table, 5, 200},
        {"511", Read_Table, 4, -1},
        {"4194304", Write_Table, 5, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check_Property(c.property, c.table, c.code), c.expected) << c.property << " " << c.code;
}

// Arguments are the codes from the two lookups above: 5 is Analog Output in the write table and
// 100 is Present Value, hence Real with 4 bytes and a refusal of Double. For the proprietary type
// 300 no particular data type is expected, so the expected name is empty.
TEST(BACnetClientRules, DataTypesAndByteCounts) {
    EXPECT_EQ(Check_Data_Type("Real", 5, 100), 4);
    EXPECT_EQ(Check_Data_Type("Double", 5, 100), -1);
    EXPECT_EQ(Aspected_Data_Type_Value(5, 100), "Real");
    EXPECT_EQ(Check_Data_Type("unsigned int", 10, 100), 4);
    EXPECT_EQ(Check_Data_Type("Enumerated", 7, 100), 1);
    EXPECT_EQ(Check_Data_Type("Double", 9, 100), 8);
    EXPECT_EQ(Check_Data_Type("Null", 300, 100), 1);
    EXPECT_EQ(Aspected_Data_Type_Value(300, 100), "");
    // With the proprietary property code 200 the result is 1000, which is no byte count; callers
    // cannot use each positive result as a length.
    EXPECT_EQ(Check_Data_Type("Null", 5, 200), 1000);
    EXPECT_EQ(Check_Num_Byte_Max("Null"), 0);
    EXPECT_EQ(Check_Num_Byte_Max("boolean"), 1);
    EXPECT_EQ(Check_Num_Byte_Max("Double"), 8);
    EXPECT_EQ(Check_Num_Byte_Max("Bit String"), 255);
    EXPECT_EQ(Check_Num_Byte_Max("Object ID"), 4);
    // An unknown name gets the widest limit, 255, and not an error.
    EXPECT_EQ(Check_Num_Byte_Max("whatever"), 255);
    EXPECT_TRUE(Check_IP_Address("0.0.0.0"));
    EXPECT_FALSE(Check_IP_Address("1.2.3"));
    EXPECT_FALSE(Check_IP_Address("1.2.3.4.5"));
    EXPECT_FALSE(Check_IP_Address("1.2.3.256"));
}

// The hint is text for the NByte cell. It stays empty when the object type or the property is
// proprietary or blank, since no length follows from them.
TEST(BACnetClientRules, ReadNByteHints) {
    EXPECT_EQ(Read_NByte_Hint("Analog Input", "Present Value (85)"), "4");
    EXPECT_EQ(Read_NByte_Hint("Binary Output", "Present Value (85)"), "1");
    EXPECT_EQ(Read_NByte_Hint("Large Analog Value", "Present Value (85)"), "8");
    EXPECT_EQ(Read_NByte_Hint("Accumulator", "PreScale (185)"), "5");
    EXPECT_EQ(Read_NByte_Hint("300", "Present Value (85)"), "");
    EXPECT_EQ(Read_NByte_Hint("Analog Input", "600"), "");
    EXPECT_EQ(Read_NByte_Hint("", "Present Value (85)"), "");
}

class BACnetClientTables : public ::testing::Test {
protected:
    BACnetClientTables() : read(read::Col_Count, Data_Rows + 1), write(write::Col_Count, Data_Rows + 1) {}
    void SetUp() override {
        Load_Default_Texts();
        Reset_Grid_Rows(read);
        Reset_Grid_Rows(write);
    }
    // Cell 0 of the list goes to column 1, as column 0 is not part of the row's data. A shorter
    // list leaves the remaining columns as they were.
    void put_read(int r, std::vector<std::string> cells) {
        for (size_t c = 0; c < cells.size(); ++c) read.set_cell(static_cast<int>(c) + 1, r, cells[c]);
    }
    void put_write(int r, std::vector<std::string> cells) {
        for (size_t c = 0; c < cells.size(); ++c) write.set_cell(static_cast<int>(c) + 1, r, cells[c]);
    }
    std::string check(int type = Type_IP) {
        platform::Status s = Check_BACnet_Client_Tables(read, write, type);
        return s ? "" : s.message();
    }
    static std::string read_error(int row, int text) {
        return Lang_String(915) + std::to_string(row) + Lang_String(text);
    }
    // The tail carries the value that would have been accepted, such as "Real" or "4", which some
    // write messages append.
    static std::string write_error(int row, int text, const std::string& tail = "") {
        return Lang_String(924) + std::to_string(row) + Lang_String(text) + tail;
    }

    // Reset before each test, so a test that fills one table leaves the other empty, and an empty
    // table passes the check.
    GridCells read, write;
    // Address, type, instance, property, NByte, poll, max err, position, bit, mnemonic
    const std::vector<std::string> good_read = {
        "10.0.0.5", "Analog Input", "1", "Present Value (85)", "4", "1000", "3", "0", "0", "T"};
    // Address, type, data type, instance, property, priority, NByte, change, timer, poll, max err, ...
    const std::vector<std::string> good_write = {
        "10.0.0.5", "Analog Output", "Real", "2", "Present Value (85)", "1", "4", "Y", "N", "", "0", "0", "0", "V"};
};

// One cell of a valid row is spoiled per case, so the message can be traced to that cell. The
// bounds show in pairs or near misses: a maximum error of 65535 passes while -1 gives 923. Text in
// the position cell is accepted, so that column is not checked here.
TEST_F(BACnetClientTables, ReadRowTestsInOrder) {
    const struct {
        size_t col;  // index into the row's cells (column - 1)
        const char* value;
        int text;
    } cases[] = {
        {0, "10.0.0", 916},    {1, "Analog Value", 918}, {2, "65536", 919}, {3, "Scale (187)", 920}, {4, "256", 921},
        {5, "100000001", 922}, {6, "-1", 923},           {6, "65535", 0},   {7, "junk", 0},          {1, "300", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> row = good_read;
        row[c.col] = c.value;
        put_read(1, row);
        EXPECT_EQ(check(), c.text ? read_error(1, c.text) : "") << c.col << " " << c.value;
    }
}

// Text 936 appends the data type expected for the object, and 932 the permitted byte count. In the
// valid row the empty poll time is fine because OnTimer is N; switching cell 8 to Y makes the same
// empty cell an error.
TEST_F(BACnetClientTables, WriteRowTestsInOrder) {
    const struct {
        size_t col;
        const char* value;
        std::string expected;
    } cases[] = {
        {0, "1.2.3.256", write_error(1, 925)},
        {1, "analog input", write_error(1, 927)},
        {3, "x", write_error(1, 928)},
        {4, "Units (117)", write_error(1, 929)},
        {2, "Double", write_error(1, 936, "Real")},
        {5, "4", write_error(1, 931)},
        {6, "5", write_error(1, 932, "4")},
        {8, "Y", write_error(1, 933)},  // the timer needs a poll time
        {10, "65536", write_error(1, 934)},
        {1, "300", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> row = good_write;
        row[c.col] = c.value;
        put_write(1, row);
        EXPECT_EQ(check(), c.expected) << c.col << " " << c.value;
    }
    // A proprietary object type accepts Boolean, but the byte count is still bounded by the data
    // type: 2 is refused with a limit of 1, matching Check_Num_Byte_Max for a boolean.
    std::vector<std::string> row = good_write;
    row[1] = "300";
    row[2] = "Boolean";
    row[6] = "2";
    put_write(1, row);
    EXPECT_EQ(check(), write_error(1, 932, "1"));
}

// The key is the column whose first empty cell ends the table. For Type_IP and Type_MSTP it is the
// address, and for type 5 it is the object type. An MSTP address may be at most 254, so 255 gives
// 917.
TEST_F(BACnetClientTables, TheNetworkTypeChoosesTheAddressTestAndTheKey) {
    std::vector<std::string> row = good_read;
    row[0] = "254";
    put_read(1, row);
    EXPECT_EQ(check(Type_MSTP), "");
    row[0] = "255";
    put_read(1, row);
    EXPECT_EQ(check(Type_MSTP), read_error(1, 917));
    row[0] = "";
    put_read(1, row);
    // Row 1 now has an object type but no address, and row 2 a bad object type. The same two rows
    // therefore pass or fail depending on which column is the key.
    put_read(2, {"", "Nonsense"});
    EXPECT_EQ(check(Type_IP), "");            // the empty address ends the table
    EXPECT_EQ(check(5), read_error(2, 918));  // no addresses: the object type is the key and row 2 counts
}

TEST_F(BACnetClientTables, FileRoundTrip) {
    put_read(1, good_read);
    put_read(2, good_read);
    // Clearing the key of row 2 ends the table there, although its other cells, and all of row 3,
    // are still filled.
    read.set_cell(Col_Address, 2, "");
    put_read(3, good_read);  // after the end of the table: not written
    put_write(1, good_write);
    platform::XmlDocument doc;
    // With 9 as the fourth argument the document ends in a version comment; with 7, further down,
    // it has none.
    Write_BACnet_Access(read, write, Type_IP, 9, doc);
    EXPECT_EQ(doc.to_string(),
              "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"10.0.0.5\" Object_Type=\"Analog Input\" "
              "Instance=\"1\" Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" MaxError=\"3\" "
              "Position=\"0\" StartBit=\"0\" Mnemonic=\"T\"/></BACnet_Read><BACnet_Write><row "
              "IP_Address_Slave_ID=\"10.0.0.5\" Object_Type=\"Analog Output\" Data_Type=\"Real\" Instance=\"2\" "
              "Property=\"Present Value (85)\" Priority=\"1\" NumByte=\"4\" OnChange=\"Y\" OnTimer=\"N\" "
              "PollTime=\"\" MaxError=\"0\" Position=\"0\" StartBit=\"0\" Mnemonic=\"V\"/></BACnet_Write>"
              "</BACnet_Master_Access><!--SW_VERSION = 1.000-->");

    GridCells read2(read::Col_Count, Data_Rows + 1), write2(write::Col_Count, Data_Rows + 1);
    Reset_Grid_Rows(read2);
    Reset_Grid_Rows(write2);
    Load_BACnet_Access(doc, read2, write2);
    EXPECT_EQ(read2.row_texts(1, 0), read.row_texts(1, 0));
    EXPECT_EQ(read2.cell(Col_Object_Type, 2), "");
    EXPECT_EQ(write2.row_texts(1, 0), write.row_texts(1, 0));

    // Writing into the document used before replaces its whole content, and empty tables still
    // produce their two section elements.
    Write_BACnet_Access(GridCells(read::Col_Count, 3), GridCells(write::Col_Count, 3), Type_IP, 7, doc);
    EXPECT_EQ(doc.to_string(), "<BACnet_Master_Access><BACnet_Read/><BACnet_Write/></BACnet_Master_Access>");
}

TEST_F(BACnetClientTables, MissingSwitchAttributesReadAsNo) {
    platform::XmlDocument doc;
    ASSERT_TRUE(
        doc.load_string("<BACnet_Master_Access><BACnet_Write><row Object_Type=\"Analog Output\"/>"
                        "</BACnet_Write></BACnet_Master_Access>"));
    // OnChange and OnTimer are switches and fall back to N; other missing attributes become empty
    // cells.
    Load_BACnet_Access(doc, read, write);
    EXPECT_EQ(write.row_texts(1, 1),
              (std::vector<std::string>{"", "Analog Output", "", "", "", "", "", "N", "N", "", "", "", "", ""}));
}

// No value and zero are different answers: a missing file or missing element gives nullopt, while
// an element whose text is no number gives 0.
TEST(BACnetMasterType, FromPargen) {
    Temp_Dir dir;
    EXPECT_EQ(Read_BACnet_Master_Type(dir.file("pargen.xml")), std::nullopt);
    dir.write("pargen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
    EXPECT_EQ(Read_BACnet_Master_Type(dir.file("pargen.xml")), 1);
    dir.write("pargen.xml", "<Par_Gen><BACnet_Master_Type>x</BACnet_Master_Type></Par_Gen>");
    EXPECT_EQ(Read_BACnet_Master_Type(dir.file("pargen.xml")), 0);
    dir.write("pargen.xml", "<Par_Gen><Profi_ID>2</Profi_ID></Par_Gen>");
    EXPECT_EQ(Read_BACnet_Master_Type(dir.file("pargen.xml")), std::nullopt);
}

}  // namespace
