/*
 * Exercises the builder that turns saved CANopen rows and a slave list into one image of fixed
 * size, and the loader that reads both from XML files. Rows are written as attribute maps, laid
 * out in the column order of a section, put into a CANopen_Image_Input and built, and the
 * resulting entries are compared byte by byte at fixed offsets. The layout case and the load case
 * share sample_input, so a change to its rows touches both. The other cases cover input without
 * rows, cells that stop the build, the row limit of a table and files that the loader refuses.
 */
#include "compiler/tables/canopen_image.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/xml_document.h"
#include "profibus/net_profi_file.h"
#include "support/temp_dir.h"

namespace {

using platform::Result;
using Attributes = std::map<std::string, std::string>;
using Bytes = std::vector<uint8_t>;

// A saved row: every column of the section, the named ones filled.
CANopen_Row row_of(const CANopen_Section& section, const Attributes& values) {
    // Starts at column 1, so the cell of column c ends up at index c - 1 and column 0 has no cell.
    // An attribute name that the section does not have is dropped without notice: a misspelt name
    // in a test shows up as an empty cell, not as a failure here.
    CANopen_Row row;
    for (size_t c = 1; c < section.columns.size(); ++c) {
        auto it = values.find(section.columns[c].attribute);
        row.push_back(it == values.end() ? "" : it->second);
    }
    return row;
}

// s is the section within the table: 0 is SDO read or receive PDO, 1 is SDO write or transmit PDO.
// The section decides the order of the cells, so a row must go into the input array at the same
// index it was made with.
CANopen_Row server_row(int s, const Attributes& values) { return row_of(SDO_Server_Table().sections[s], values); }
CANopen_Row client_row(int s, const Attributes& values) { return row_of(SDO_Client_Table().sections[s], values); }
CANopen_Row pdo_row(int s, const Attributes& values) { return row_of(PDO_Table().sections[s], values); }

// The offset counts bytes, not entries, and offset + 32 must not pass the end of the image, since
// nothing is checked here.
Bytes entry_at(const Bytes& image, size_t offset) {
    return Bytes(image.begin() + static_cast<long>(offset), image.begin() + static_cast<long>(offset + 32));
}

// Positions are 0xFFFF and not 0, because 0 is a real place, the first byte of a slave. The other
// fields of an empty entry are 0.
const Bytes kEmptyEntry = {
    0,    0,    0,    0,                             // COB-ID
    0,    0,    0,    0,                             // index, subindex, node
    0,    0,    0,    0,                             // time
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // eight positions: no byte
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  //
    0,    0,    0,    0,                             // size, mode, slave, reserved
};

// Slave 5 has 4 input and 2 output bytes; slave 9 is not in the saved list.
CANopen_Image_Input sample_input() {
    CANopen_Image_Input in;
    // The three numbers are ID, Num_Inp and Num_Out, the order that the load test relies on as
    // well.
    in.slaves = {{5, 4, 2}};
    // The row of slave 9 leaves its addresses blank, and a blank address stops the build once it
    // is read. The second row wants 2 bytes, so the text "word" in its Address_B3 must stay unread
    // too.
    in.sdo_server[0] = {
        server_row(0, {{"Index", "5"}, {"PROFIBUS_ID", "9"}}),  // skipped before anything else is read
        server_row(0, {{"Index", "$2000"},
                       {"SubIndex", "1"},
                       {"NByte", "2"},
                       {"PROFIBUS_ID", "5"},
                       {"Address_B1", "0"},
                       {"Address_B2", "3"},
                       {"Address_B3", "word"}}),
    };
    // Positions of a server write are held against the 2 output bytes: 1 and 0 fit, 2 is one past
    // the end and -1 lies before the start. The two misfits become 0xFFFF and do not stop the
    // build, unlike a text that is no number.
    in.sdo_server[1] = {server_row(1, {{"Index", "0x2001"},
                                       {"SubIndex", "0"},
                                       {"NByte", "4"},
                                       {"PROFIBUS_ID", "5"},
                                       {"Address_B1", "1"},
                                       {"Address_B2", "2"},
                                       {"Address_B3", "0"},
                                       {"Address_B4", "-1"}})};
    // Position 3 exists among the 4 inputs but not among the 2 outputs, so this row shows that a
    // client write takes its data from the inputs. A poll time of 100000 does not fit 16 bits,
    // which tests the upper half of that field.
    in.sdo_client[1] = {client_row(1, {{"Device_ID", "3"},
                                       {"Index", "$1017"},
                                       {"SubIndex", "2"},
                                       {"NByte", "1"},
                                       {"Poll_Time", "100000"},
                                       {"On_Change", "Y"},
                                       {"PROFIBUS_ID", "5"},
                                       {"Address_B1", "3"}})};
    // $80000181 is above the largest signed 32-bit number, so the COB-ID has to be read as
    // unsigned. With Dimension 2 the text in Address_B3 is not needed.
    in.pdo[1] = {pdo_row(1, {{"COB-ID", "$80000181"},
                             {"Dimension", "2"},
                             {"PROFIBUS_ID", "5"},
                             {"Address_B1", "1"},
                             {"Address_B2", "0"},
                             {"Address_B3", "word"},
                             {"Send_Time", "50"},
                             {"On_Change", "N"}})};
    return in;
}

// The tables lie one behind the other: 512 entries for each SDO server table, 256 for each SDO
// client table and 128 for each PDO table. At 32 bytes an entry they start at 0, 0x4000, 0x8000,
// 0xA000, 0xC000 and 0xD000. A change to one capacity moves every table behind it.
TEST(CANopenImage, SixTablesOfFixedSizeWithTheRowsFirstAndEmptyEntriesAfter) {
    Result<CANopen_Tables_Image> image = Build_CANopen_Tables_Image(sample_input());
    ASSERT_TRUE(image.ok()) << image.message();
    const Bytes& b = image->bytes;
    ASSERT_EQ(b.size(), 57344u);
    // The counts follow the order of the tables. The first is 1 although two rows went in, because
    // the row of the unknown slave is not counted.
    EXPECT_EQ(image->counts, (std::array<uint32_t, 6>{1, 1, 0, 1, 0, 1}));

    // SDO server read, entry 0 (the row of slave 9 left no gap).
    EXPECT_EQ(entry_at(b, 0), (Bytes{
                                  0,    0,    0,    0,     // 0: no COB-ID
                                  0x00, 0x20,              // 4: Index 0x2000
                                  0x01,                    // 6: SubIndex
                                  0x00,                    // 7: no node
                                  0,    0,    0,    0,     // 8: no poll time
                                  0xFF, 0xFF, 0xFF, 0xFF,  // 12..18: unused by SDOs
                                  0xFF, 0xFF, 0xFF, 0xFF,  //
                                  0x00, 0x00,              // 20: byte 1 at input 0
                                  0x03, 0x00,              // 22: byte 2 at input 3
                                  0xFF, 0xFF, 0xFF, 0xFF,  // 24, 26: NByte 2, bytes 3 and 4 unread
                                  0x02,                    // 28: NByte
                                  0x00,                    // 29: mode read
                                  0x05,                    // 30: slave
                                  0x00,                    // 31
                              }));
    // Two rows were given for this table, so a filled entry here would mean that the skipped one
    // was still written.
    EXPECT_EQ(entry_at(b, 32), kEmptyEntry);

    // SDO server write at 0x4000: positions are places in the 2 output bytes.
    EXPECT_EQ(entry_at(b, 0x4000), (Bytes{
                                       0,    0,    0,    0,     // 0
                                       0x01, 0x20,              // 4: Index 0x2001
                                       0x00, 0x00,              // 6, 7
                                       0,    0,    0,    0,     // 8
                                       0xFF, 0xFF, 0xFF, 0xFF,  // 12..18
                                       0xFF, 0xFF, 0xFF, 0xFF,  //
                                       0x01, 0x00,              // 20: output 1
                                       0xFF, 0xFF,              // 22: 2 is not below 2 outputs
                                       0x00, 0x00,              // 24: output 0
                                       0xFF, 0xFF,              // 26: -1 is no place
                                       0x04,                    // 28: NByte
                                       0x01,                    // 29: write, no On_Change here
                                       0x05, 0x00,              // 30, 31
                                   }));

    EXPECT_EQ(entry_at(b, 0x8000), kEmptyEntry);  // SDO client read: no rows

    // SDO client write at 0xA000.
    EXPECT_EQ(entry_at(b, 0xA000), (Bytes{
                                       0,    0,    0,    0,     // 0
                                       0x17, 0x10,              // 4: Index 0x1017
                                       0x02,                    // 6: SubIndex
                                       0x03,                    // 7: CANopen node 3
                                       0xA0, 0x86, 0x01, 0x00,  // 8: poll time 100000
                                       0xFF, 0xFF, 0xFF, 0xFF,  // 12..18
                                       0xFF, 0xFF, 0xFF, 0xFF,  //
                                       0x03, 0x00,              // 20: input 3
                                       0xFF, 0xFF, 0xFF, 0xFF,  // 22..26: NByte 1
                                       0xFF, 0xFF,              //
                                       0x01,                    // 28: NByte
                                       0x03,                    // 29: write on change
                                       0x05, 0x00,              // 30, 31
                                   }));

    EXPECT_EQ(entry_at(b, 0xC000), kEmptyEntry);  // receive PDO: no rows

    // Transmit PDO at 0xD000.
    EXPECT_EQ(entry_at(b, 0xD000), (Bytes{
                                       0x81, 0x01, 0x00, 0x80,  // 0: COB-ID 0x80000181, all 32 bits
                                       0,    0,    0,    0,     // 4..7
                                       0x32, 0x00, 0x00, 0x00,  // 8: Send_Time 50
                                       0x01, 0x00,              // 12: byte 1 at input 1
                                       0x00, 0x00,              // 14: byte 2 at input 0
                                       0xFF, 0xFF, 0xFF, 0xFF,  // 16..26: Dimension 2
                                       0xFF, 0xFF, 0xFF, 0xFF,  //
                                       0xFF, 0xFF, 0xFF, 0xFF,  //
                                       0x02,                    // 28: Dimension
                                       0x01,                    // 29: transmit, not on change
                                       0x05, 0x00,              // 30, 31
                                   }));
    // The last entry of the last table: the filling with empty entries has to reach the very end
    // of the image.
    EXPECT_EQ(entry_at(b, 57344 - 32), kEmptyEntry);
}

TEST(CANopenImage, AThreeByteObjectTakesTwoBytePositions) {
    // Bytes 3 and 4 are placed only for objects of four bytes or more.
    CANopen_Image_Input in;
    in.slaves = {{5, 4, 2}};
    // The four addresses all lie within the 4 input bytes, so the 0xFFFF expected for bytes 3 and
    // 4 can come only from NByte being 3, not from a position out of range.
    in.sdo_server[0] = {server_row(0, {{"Index", "0x2002"},
                                       {"SubIndex", "0"},
                                       {"NByte", "3"},
                                       {"PROFIBUS_ID", "5"},
                                       {"Address_B1", "0"},
                                       {"Address_B2", "1"},
                                       {"Address_B3", "2"},
                                       {"Address_B4", "3"}})};
    Result<CANopen_Tables_Image> image = Build_CANopen_Tables_Image(in);
    ASSERT_TRUE(image.ok()) << image.message();
    const Bytes entry = entry_at(image->bytes, 0);
    // Bytes 20 to 27 are the four 16-bit positions and byte 28 is NByte, which stays 3 although
    // two positions are filled.
    EXPECT_EQ(Bytes(entry.begin() + 20, entry.begin() + 29),
              (Bytes{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 3}));
}

TEST(CANopenImage, WithoutRowsEveryEntryIsEmpty) {
    // The braces give an input with no slaves and no rows, which has to build like any other.
    Result<CANopen_Tables_Image> image = Build_CANopen_Tables_Image({});
    ASSERT_TRUE(image.ok());
    ASSERT_EQ(image->bytes.size(), 57344u);
    // Stops at the first entry that differs; the printed offset tells which table it belongs to.
    for (size_t offset = 0; offset < image->bytes.size(); offset += 32)
        ASSERT_EQ(entry_at(image->bytes, offset), kEmptyEntry) << offset;
    EXPECT_EQ(image->counts, (std::array<uint32_t, 6>{}));
}

// Each case changes a valid receive PDO row and builds it alone. The order of reading matters: a
// row of an unknown slave is dropped before its COB-ID is parsed, and Address_B2 is parsed only
// when Dimension reaches 2.
TEST(CANopenImage, AValueThatIsReadAndDoesNotFitStopsTheBuild) {
    struct Case {
        const char* name;
        Attributes change;
        const char* message;  // empty: the build succeeds
    };
    const Attributes good = {
        {"COB-ID", "$181"}, {"Dimension", "1"}, {"PROFIBUS_ID", "5"}, {"Address_B1", "0"}, {"TimeOut", "1000"}};
    // The first message is given in full, with file, section and row number; the others leave out
    // that prefix. The limits follow the width of the field: 32 unsigned bits for TimeOut, one
    // byte for Dimension.
    const Case cases[] = {
        {"word in COB-ID", {{"COB-ID", "abc"}}, "PDO_Access.xml, Receive_PDO row 1: COB-ID \"abc\" is not a number"},
        {"negative time", {{"TimeOut", "-1"}}, "TimeOut -1 is out of range 0 to 4294967295"},
        {"empty address", {{"Address_B1", ""}}, "Address_B1 \"\" is not a number"},
        {"dimension over a byte", {{"Dimension", "256"}}, "Dimension 256 is out of range 0 to 255"},
        {"word in PROFIBUS_ID", {{"PROFIBUS_ID", "x"}}, "PROFIBUS_ID \"x\" is not a number"},
        {"unknown slave, bad values", {{"PROFIBUS_ID", "7"}, {"COB-ID", "abc"}}, ""},
        {"address 2 not needed", {{"Address_B2", "word"}}, ""},
        {"address 2 needed", {{"Dimension", "2"}, {"Address_B2", "word"}}, "Address_B2 \"word\" is not a number"},
    };
    for (const Case& c : cases) {
        Attributes values = good;
        // Replaces a value of the good row or adds one it lacks, such as Address_B2.
        for (const auto& [k, v] : c.change) values[k] = v;
        CANopen_Image_Input in;
        in.slaves = {{5, 4, 2}};
        in.pdo[0] = {pdo_row(0, values)};
        Result<CANopen_Tables_Image> image = Build_CANopen_Tables_Image(in);
        if (*c.message == 0) {
            EXPECT_TRUE(image.ok()) << c.name << ": " << image.message();
        } else {
            ASSERT_FALSE(image.ok()) << c.name;
            // Looks for the text anywhere in the message, which is why a case may name just the
            // part about its cell.
            EXPECT_NE(image.message().find(c.message), std::string::npos) << c.name << ": " << image.message();
        }
    }
}

// Holds the limit from both sides: 128 rows fill the 4096 bytes of the receive table and pass, and
// one more is refused instead of running into the transmit table behind it.
TEST(CANopenImage, MoreRowsThanTheTableHoldsAreRefused) {
    CANopen_Image_Input in;
    in.slaves = {{5, 4, 2}};
    const CANopen_Row row =
        pdo_row(0, {{"COB-ID", "1"}, {"Dimension", "1"}, {"PROFIBUS_ID", "5"}, {"Address_B1", "0"}, {"TimeOut", "0"}});
    in.pdo[0].assign(128, row);
    EXPECT_TRUE(Build_CANopen_Tables_Image(in).ok());
    in.pdo[0].push_back(row);
    Result<CANopen_Tables_Image> image = Build_CANopen_Tables_Image(in);
    ASSERT_FALSE(image.ok());
    // Rows are counted from 1, so the first one too many is row 129. This input names no file, and
    // the message still says PDO_Access.xml.
    EXPECT_EQ(image.message(), "PDO_Access.xml, Receive_PDO row 129: the table holds at most 128 rows");
}

// Sends the sample through real files and expects the same rows back. Nothing is built, so a
// failure here lies in saving or loading.
TEST(CANopenImage, LoadReadsTheSavedSlavesAndAccessFiles) {
    Temp_Dir dir;
    Device slave;
    slave.ID = 5;
    slave.Num_Inp = 4;
    slave.Num_Out = 2;
    platform::XmlDocument net;
    Write_Net_Profi({slave}, 8, net);
    ASSERT_TRUE(net.save_file(dir.file("Net_Profi.xml"), platform::FileAccess::Normal).ok());
    const CANopen_Image_Input sample = sample_input();
    ASSERT_TRUE(Save_CANopen_File(SDO_Server_Table(), sample.sdo_server, dir.file("SDO_Server_Access.xml")).ok());
    ASSERT_TRUE(Save_CANopen_File(PDO_Table(), sample.pdo, dir.file("PDO_Access.xml")).ok());

    // No SDO client file: its tables stay empty.
    Result<CANopen_Image_Input> input =
        Load_CANopen_Image_Input(dir.file("Net_Profi.xml"), dir.file("SDO_Server_Access.xml"),
                                 dir.file("SDO_Client_Access.xml"), dir.file("PDO_Access.xml"));
    ASSERT_TRUE(input.ok()) << input.message();
    ASSERT_EQ(input->slaves.size(), 1u);
    EXPECT_EQ(input->slaves[0].ID, 5);
    EXPECT_EQ(input->slaves[0].Num_Inp, 4);
    EXPECT_EQ(input->slaves[0].Num_Out, 2);
    // The row of slave 9 comes back too, and so does the "word" cell: the loader keeps the texts
    // as they are, and skipping or refusing them is left to the build.
    EXPECT_EQ(input->sdo_server, sample.sdo_server);
    EXPECT_EQ(input->pdo, sample.pdo);
    EXPECT_TRUE(input->sdo_client[0].empty() && input->sdo_client[1].empty());
    EXPECT_EQ(input->pdo_file, dir.file("PDO_Access.xml"));
}

// The loader holds this section to 30 rows, well below the 128 that the image table takes, so a
// long file is refused before a build sees it.
TEST(CANopenImage, LoadRefusesASectionLongerThanItsWindowAndADamagedFile) {
    Temp_Dir dir;
    std::string pdo = "<PDO_Access><Receive_PDO>";
    // Makes 31 rows, one over the limit. The cells other than the slave are missing, yet the error
    // expected below is about the number of rows.
    for (int i = 0; i < 31; ++i) pdo += "<row PROFIBUS_ID=\"5\"/>";
    pdo += "</Receive_PDO><Transmit_PDO/></PDO_Access>";
    dir.write("PDO_Access.xml", pdo);
    // The text breaks off inside SDO_Read and so is not well-formed XML.
    dir.write("SDO_Server_Access.xml", "<SDO_Server_Access><SDO_Read>");
    // No such file is written. A missing file counts as empty, so the errors below come from the
    // one file that exists.
    const std::string none = dir.file("none.xml");

    Result<CANopen_Image_Input> input = Load_CANopen_Image_Input(none, none, none, dir.file("PDO_Access.xml"));
    ASSERT_FALSE(input.ok());
    EXPECT_NE(input.message().find("Receive_PDO holds more than 30 rows"), std::string::npos) << input.message();

    input = Load_CANopen_Image_Input(none, dir.file("SDO_Server_Access.xml"), none, none);
    EXPECT_FALSE(input.ok());
}

}  // namespace
