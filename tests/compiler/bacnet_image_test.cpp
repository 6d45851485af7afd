#include "compiler/tables/bacnet_image.h"

#include <gtest/gtest.h>

#include "access/bacnet/bdt_table.h"
#include "access/bacnet/set_access_check.h"
#include "app/text_table.h"
#include "platform/xml_document.h"
#include "profibus/rule_files.h"
#include "support/temp_dir.h"

namespace {

using platform::GridCells;
using platform::Result;
using Bytes = std::vector<uint8_t>;

BACnet_Object_Row object(const std::string& type, const std::string& mnemonic, const std::string& position = "0") {
    return {type, "62", "5", position, "0", "4", "N", mnemonic};
}

// An input whose object rows belong to slave 5, with room for every Position used here.
BACnet_Image_Input Slave_5_Input() {
    BACnet_Image_Input in;
    in.slaves = {{5, 1000, 1000}};
    return in;
}

// Net_Profi.xml of the project in dir with one slave of this address.
std::string Net_Profi_With(const Temp_Dir& dir, int id) {
    return dir.write("Net_Profi.xml",
                     "<NETWORK_PROFIBUS><Device><ID>" + std::to_string(id) +
                         "</ID><Num_Inp>100</Num_Inp><Num_Out>100</Num_Out></Device></NETWORK_PROFIBUS>");
}

Bytes slice(const Bytes& image, size_t offset, size_t size) {
    return Bytes(image.begin() + static_cast<long>(offset), image.begin() + static_cast<long>(offset + size));
}

bool all_zero(const Bytes& image, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (image[i] != 0) return false;
    return true;
}

constexpr size_t Objects = 256;
constexpr size_t Short_Names = Objects + 16 * 2047;  // 33008: the name area with 2047 objects
constexpr size_t Long_Names = Objects + 16 * 1023;   // 16624: with 1023 objects

// One object row (Eng. Unit 95, Position 0, slave 5), as the objects window's
// check takes it from its cells (a missing value as an empty cell) and as the
// image builds it.
bool Objects_Check_Accepts(bool write, const std::string& type, const std::optional<std::string>& bit,
                           const std::optional<std::string>& length) {
    GridCells read(bacnet_objects::Col_Count, bacnet_objects::Data_Rows + 1);
    GridCells written(bacnet_objects::Col_Count, bacnet_objects::Data_Rows + 1);
    GridCells& grid = write ? written : read;
    grid.set_cell(bacnet_objects::Col_Data_Type, 1, type);
    grid.set_cell(bacnet_objects::Col_Eng_Unit, 1, "95");
    grid.set_cell(bacnet_objects::Col_Position, 1, "0");
    grid.set_cell(bacnet_objects::Col_Start_Bit, 1, bit.value_or(""));
    grid.set_cell(bacnet_objects::Col_Length, 1, length.value_or(""));
    return Check_BACnet_Objects(read, written, 10, 10).ok();
}

Result<BACnet_Tables_Image> Object_Image(bool write, const std::string& type, const std::optional<std::string>& bit,
                                         const std::optional<std::string>& length) {
    BACnet_Object_Row row = object(type, "m");
    row.Eng_Unit = "95";
    row.Bit = bit;
    row.Length = length;
    BACnet_Image_Input in = Slave_5_Input();
    (write ? in.write_rows : in.read_rows) = {row};
    return Build_BACnet_Tables_Image(in);
}

// One broadcast row, as the table's check takes it from its cells (a missing
// attribute as an empty cell) and as the image builds it.
bool BDT_Check_Accepts(const BACnet_BDT_Row& row) {
    GridCells grid(bdt::Col_Count, bdt::Data_Rows + 1);
    grid.set_cell(bdt::Col_Enable, 1, row.Enable.value_or(""));
    grid.set_cell(bdt::Col_IP_Address, 1, row.IP_Address.value_or(""));
    grid.set_cell(bdt::Col_SubNet_Mask, 1, row.SubNet_Mask.value_or(""));
    grid.set_cell(bdt::Col_Port, 1, row.Port.value_or(""));
    return Check_BDT_Rows(grid).ok();
}

Result<BACnet_Tables_Image> BDT_Image(const BACnet_BDT_Row& row) {
    BACnet_Image_Input in = Slave_5_Input();
    in.bdt_rows = {row};
    return Build_BACnet_Tables_Image(in);
}

TEST(BACnetImage, OneObjectGivesItsEntryNameAndCount) {
    BACnet_Image_Input in = Slave_5_Input();
    in.read_rows = {{"Analog Input", "62", "5", "3", "0", "4", "Y", "T1"}};
    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
    ASSERT_TRUE(image.ok()) << image.message();
    const Bytes& b = image->bytes;
    ASSERT_EQ(b.size(), 67840u);
    EXPECT_TRUE(all_zero(b, 0, Objects));  // no BDT read
    EXPECT_EQ(slice(b, Objects, 16), (Bytes{
                                         0x03, 0x00, 0x00, 0x00,  // 0: Position 3
                                         0x3E, 0x00,              // 4: Eng_Unit 62
                                         0x04,                    // 6: Length
                                         0x02,                    // 7: read object, swapped
                                         0xF1, 0x77, 0x05, 0x00,  // 8: names base 0x577F0 + 1
                                         0x01, 0x00,              // 12: row 1
                                         0x00,                    // 14: Bit
                                         0x05,                    // 15: slave 5
                                     }));
    EXPECT_TRUE(all_zero(b, Objects + 16, Short_Names));
    EXPECT_EQ(slice(b, Short_Names, 4), (Bytes{0x00, 'T', '1', 0x00}));
    EXPECT_TRUE(all_zero(b, Short_Names + 4, b.size()));
    std::array<uint32_t, 18> counts{};
    counts[0] = 1;
    EXPECT_EQ(image->object_counts, counts);
}

TEST(BACnetImage, ObjectsAreGroupedByTypeReadRowsFirst) {
    BACnet_Image_Input in = Slave_5_Input();
    in.read_rows = {object("Binary Input", "BI"), object("ANALOG input", "AI"), object("analog value", "")};
    in.write_rows = {object("Analog Value", "AV"), object("Analog Thing", "xx"), object("Analog Out", "AO")};
    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
    ASSERT_TRUE(image.ok()) << image.message();
    const Bytes& b = image->bytes;
    struct Expected {
        uint8_t flags;
        uint32_t name_address;
        uint16_t row_number;
    };
    const uint32_t base = 0x577F0;
    // Names are packed in the order the objects are placed.
    const Expected expected[] = {
        {0, base + 1, 2},   // Analog Input, read row 2: "AI"
        {1, base + 4, 6},   // Analog Out, write row 3 after 3 read rows: "AO"
        {0, base + 7, 1},   // Binary Input, read row 1: "BI"
        {0, base, 3},       // Analog Value, read row 3: the empty name
        {1, base + 10, 4},  // Analog Value, write row 1: "AV"
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Bytes e = slice(b, Objects + 16 * i, 16);
        EXPECT_EQ(e[7], expected[i].flags) << i;
        EXPECT_EQ(e[8] | e[9] << 8 | e[10] << 16 | e[11] << 24, expected[i].name_address) << i;
        EXPECT_EQ(e[12] | e[13] << 8, expected[i].row_number) << i;
    }
    EXPECT_TRUE(all_zero(b, Objects + 16 * 5, Short_Names));  // the unknown type is not placed
    EXPECT_EQ(slice(b, Short_Names, 14), (Bytes{0, 'A', 'I', 0, 'A', 'O', 0, 'B', 'I', 0, 'A', 'V', 0, 0}));
    std::array<uint32_t, 18> counts{};
    counts[0] = counts[1] = counts[2] = 1;
    counts[12] = 2;
    EXPECT_EQ(image->object_counts, counts);
}

TEST(BACnetImage, NamesAreCutToTheNameLengthOneByteEach) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    BACnet_Image_Input in = Slave_5_Input();
    in.read_rows = {object("Analog Input", forty), object("Analog Input", "\xC3\x84\xE2\x82\xAC")};  // "Ä€"

    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
    ASSERT_TRUE(image.ok());
    const std::string zero(1, '\0');
    // 16 characters, then the low bytes of U+00C4 and U+20AC.
    Bytes names = slice(image->bytes, Short_Names, 1 + 17 + 3);
    EXPECT_EQ(std::string(names.begin(), names.end()), zero + forty.substr(0, 16) + zero + "\xC4\xAC" + zero);

    in.long_object_names = true;
    image = Build_BACnet_Tables_Image(in);
    ASSERT_TRUE(image.ok());
    ASSERT_EQ(image->bytes.size(), 67840u);
    // 1023 objects: names base 0x537F0; the second name follows 32 characters and a 0.
    EXPECT_EQ(slice(image->bytes, Objects + 16 + 8, 4), (Bytes{0x12, 0x38, 0x05, 0x00}));  // 0x537F0 + 34
    names = slice(image->bytes, Long_Names, 1 + 33);
    EXPECT_EQ(std::string(names.begin(), names.end()), zero + forty.substr(0, 32) + zero);
    EXPECT_TRUE(all_zero(image->bytes, Long_Names + 0x8800, image->bytes.size()));
}

TEST(BACnetImage, BDTEntriesHoldTheAddressesAsNumbers) {
    BACnet_Image_Input in = Slave_5_Input();
    in.bdt_rows = {{"y", "192.168.1.10", "255.255.255.0", "47808"},
                   {"N", "not an address", "", "abc"},
                   {std::nullopt, std::nullopt, "10.0.0.1", std::nullopt}};
    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
    ASSERT_TRUE(image.ok()) << image.message();
    const Bytes& b = image->bytes;
    EXPECT_EQ(slice(b, 0, 36), (Bytes{
                                   0x01, 0x00, 0xC0, 0xBA,  // enabled, reserved, port 47808
                                   0x0A, 0x01, 0xA8, 0xC0,  // 192.168.1.10, lowest byte first
                                   0x00, 0xFF, 0xFF, 0xFF,  // 255.255.255.0
                                   0x00, 0x00, 0x00, 0x00,  // disabled; a port that is no number is 0
                                   0x00, 0x00, 0x00, 0x00,  // an address that does not decode is 0
                                   0x00, 0x00, 0x00, 0x00,  //
                                   0x00, 0x00, 0x00, 0x00,  // nothing given
                                   0x00, 0x00, 0x00, 0x00,  //
                                   0x01, 0x00, 0x00, 0x0A,  // 10.0.0.1
                               }));
    EXPECT_TRUE(all_zero(b, 36, Objects));
}

TEST(BACnetImage, ValuesThatCannotBeStoredStopTheBuild) {
    struct Case {
        const char* name;
        BACnet_Object_Row row;
        const char* message;  // empty: the build succeeds
    };
    const Case cases[] = {
        {"word unit",
         {"Analog Input", "x", "5", "0", "0", "4", "N", "m"},
         "BACnet_SetAccess.xml, BACnet_in_Read row 1: Eng_Unit \"x\" is not a number"},
        {"no owner", {"Analog Input", "62", std::nullopt, "0", "0", "4", "N", "m"}, "ID_PROFIBUS is missing"},
        {"owner over a byte",
         {"Analog Input", "62", "256", "0", "0", "4", "N", "m"},
         "ID_PROFIBUS 256 is out of range"},
        {"negative position", {"Analog Input", "62", "5", "-1", "0", "4", "N", "m"}, "Position -1 is out of range"},
        {"length over a byte", {"Analog Input", "62", "5", "0", "0", "300", "N", "m"}, "Length 300 is out of range"},
        {"no data type", {std::nullopt, "62", "5", "0", "0", "4", "N", "m"}, "Data_Type is missing"},
        {"no mnemonic", {"Analog Input", "62", "5", "0", "0", "4", "N", std::nullopt}, "Mnemonic is missing"},
        {"word length is 0", {"Analog Input", "62", "5", "0", "x", " 4", std::nullopt, "m"}, ""},
        {"unknown type is not read", {"Nothing", "x", "x", "x", "x", "x", "x", std::nullopt}, ""},
    };
    for (const Case& c : cases) {
        BACnet_Image_Input in = Slave_5_Input();
        in.read_rows = {c.row};
        Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
        if (*c.message == 0) {
            EXPECT_TRUE(image.ok()) << c.name << ": " << image.message();
        } else {
            ASSERT_FALSE(image.ok()) << c.name;
            EXPECT_NE(image.message().find(c.message), std::string::npos) << c.name << ": " << image.message();
        }
    }
}

// A hand-edited file reaches the image without the objects window's check:
// the image refuses what the check refuses, and compiles what it accepts as
// the check took it. Length and Start Bit are held as the row's data type
// asks (a binary object its Start Bit 0-7, any other its Length 0-255, empty
// for 0); the other field of the row is not checked there and still reads as 0
// when it is no number.
TEST(BACnetImage, StartBitAndLengthAreHeldAsTheWindowChecksThem) {
    Load_Default_Texts();
    const std::optional<std::string> none;
    struct Case {
        bool write;
        std::string type;
        std::optional<std::string> bit, length;
        const char* refused;  // the image's message; empty: compiled
        uint8_t image_bit = 0, image_length = 0;
    } cases[] = {
        {false, "Integer Value", "0", "2", "", 0, 2},
        {false, "Integer Value", "0", " 4", "", 0, 4},
        {false, "Integer Value", "0", "", "", 0, 0},
        {false, "Integer Value", "x", "4", "", 0, 4},
        {false, "Integer Value", "0", "x", "BACnet_in_Read row 1: Length \"x\" is not a number"},
        {false, "Integer Value", "0", "0x4", "Length \"0x4\" is not a number"},
        {false, "Integer Value", "0", "4.0", "Length \"4.0\" is not a number"},
        {false, "Integer Value", "0", "4 ", "Length \"4 \" is not a number"},
        {false, "Integer Value", "0", "256", "Length 256 is out of range 0 to 255"},
        {false, "Integer Value", "0", "-1", "Length -1 is out of range 0 to 255"},
        {true, "Analog Out", "0", "$4", "BACnet_in_Write row 1: Length \"$4\" is not a number"},
        {false, "Binary Input", "7", "x", "", 7, 0},
        {false, "Binary Input", "8", "1", "BACnet_in_Read row 1: Bit 8 is out of range 0 to 7"},
        {false, "Binary Input", "x", "1", "Bit \"x\" is not a number"},
        {false, "Binary Input", "", "1", "Bit \"\" is not a number"},
        {false, "Binary Input", none, "1", "Bit is missing"},
        {true, "Binary Out", "0x1", "1", "BACnet_in_Write row 1: Bit \"0x1\" is not a number"},
        {true, "Binary Out", "3", "1", "", 3, 1},
        // Only the write table's binary type takes a Start Bit there.
        {true, "Binary Input", "9", "1", "", 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " Bit " + c.bit.value_or("(none)") + " Length " + c.length.value_or("(none)"));
        EXPECT_EQ(Objects_Check_Accepts(c.write, c.type, c.bit, c.length), *c.refused == 0);
        Result<BACnet_Tables_Image> image = Object_Image(c.write, c.type, c.bit, c.length);
        if (*c.refused != 0) {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.message().rfind("BACnet_SetAccess.xml, BACnet_in_", 0), 0u) << image.message();
            EXPECT_NE(image.message().find(c.refused), std::string::npos) << image.message();
            continue;
        }
        ASSERT_TRUE(image.ok()) << image.message();
        EXPECT_EQ(image->bytes[Objects + 14], c.image_bit);
        EXPECT_EQ(image->bytes[Objects + 6], c.image_length);
    }
}

// The image places an object by its data type in any letter case; the check
// takes the type alike, so a row is held to the Start Bit or the Length, and
// to the Length bounds of its type, that the object it becomes has.
TEST(BACnetImage, DataTypesAreMatchedAlikeByTheCheckAndTheImage) {
    Load_Default_Texts();
    constexpr int None = -1, Analog_Input = 0, Binary_Input = 2, Binary_Out = 3, Integer_Value = 8;
    struct Case {
        bool write;
        std::string type, bit, length;
        const char* refused;  // the image's message; empty: compiled
        int placed = None;    // the object type it is placed as
        uint8_t image_bit = 0, image_length = 0;
    } cases[] = {
        {false, "BINARY INPUT", "", "1", "BACnet_in_Read row 1: Bit \"\" is not a number"},
        {false, "binary input", "5", "x", "", Binary_Input, 5, 0},
        {false, "Binary Input", "5", "8", "", Binary_Input, 5, 8},
        {true, "binary OUT", "8", "1", "BACnet_in_Write row 1: Bit 8 is out of range 0 to 7"},
        {true, "BINARY OUT", "2", "", "", Binary_Out, 2, 0},
        {false, "Analog Input", "0", "4", "", Analog_Input, 0, 4},
        {false, "Analog Input", "0", "5", "BACnet_in_Read row 1: Length 5 is out of range 1 to 4"},
        {false, "ANALOG INPUT", "0", "5", "BACnet_in_Read row 1: Length 5 is out of range 1 to 4"},
        {false, "analog input", "0", "", "Length 0 is out of range 1 to 4"},
        {false, "Large Analog Value", "0", "9", "Length 9 is out of range 1 to 8"},
        {false, "access door", "0", "2", "Length 2 is out of range 1 to 1"},
        {false, "INTEGER VALUE", "0", "6", "", Integer_Value, 0, 6},
        // The write table bounds no type's Length.
        {true, "Analog Value", "0", "9", "", 12, 0, 9},
        // A text that names no type once upper-cased is a Length row, and no object.
        {false, " Binary Input", "x", "2", "", None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.write ? "write \"" : "read \"") + c.type + "\" Bit " + c.bit + " Length " + c.length);
        EXPECT_EQ(Objects_Check_Accepts(c.write, c.type, c.bit, c.length), *c.refused == 0);
        Result<BACnet_Tables_Image> image = Object_Image(c.write, c.type, c.bit, c.length);
        if (*c.refused != 0) {
            ASSERT_FALSE(image.ok());
            EXPECT_NE(image.message().find(c.refused), std::string::npos) << image.message();
            continue;
        }
        ASSERT_TRUE(image.ok()) << image.message();
        std::array<uint32_t, 18> counts{};
        if (c.placed != None) counts[static_cast<size_t>(c.placed)] = 1;
        EXPECT_EQ(image->object_counts, counts);
        if (c.placed == None) continue;
        EXPECT_EQ(image->bytes[Objects + 14], c.image_bit);
        EXPECT_EQ(image->bytes[Objects + 6], c.image_length);
    }
}

// The broadcast table's check holds an enabled row with an address to an IP
// address and a subnet mask of four decimal parts 0 to 255 and a Port 0 to
// 65535; the image refuses the same rows, naming the field, and stores what
// the check accepted. A row the check passes over keeps the old reading (what
// does not decode is 0).
TEST(BACnetImage, TheBroadcastRowIsHeldAsTheWindowChecksIt) {
    Load_Default_Texts();
    const std::optional<std::string> none;
    constexpr uint32_t Ten = 0x0A000001, Mask8 = 0xFF000000;  // 10.0.0.1, 255.0.0.0
    struct Case {
        BACnet_BDT_Row row;
        const char* refused;  // the image's message after "BACnet_BDT.xml, BACnet_BDT row 1: "; empty: compiled
        uint32_t image_ip = 0, image_mask = 0;
        uint16_t image_port = 0;
    } cases[] = {
        {{"Y", "10.0.0.1", "255.0.0.0", "47808"}, "", Ten, Mask8, 47808},
        {{"y", "10.0.0.1", "255.0.0.0", " 47808"}, "", Ten, Mask8, 47808},
        {{"Y", "10.0.0.1", "255.0.0.0", "abc"}, "Port \"abc\" is not a number"},
        {{"Y", "10.0.0.1", "255.0.0.0", "0xBAC0"}, "Port \"0xBAC0\" is not a number"},
        {{"y", "10.0.0.1", "255.0.0.0", ""}, "Port \"\" is not a number"},
        {{"Y", "10.0.0.1", "255.0.0.0", none}, "Port is missing"},
        {{"Y", "10.0.0.1", "255.0.0.0", "65536"}, "Port 65536 is out of range 0 to 65535"},
        {{"Y", "192.168.1.10", "255.255.255.0", "1"}, "", 0xC0A8010A, 0xFFFFFF00, 1},
        {{"y", "0.0.0.0", "255.255.255.255", "1"}, "", 0, 0xFFFFFFFF, 1},
        {{"Y", "1.2.3", "255.0.0.0", "1"}, "IP_Address \"1.2.3\" is not an IPv4 address"},
        {{"Y", "1.2.3.4.5", "255.0.0.0", "1"}, "IP_Address \"1.2.3.4.5\" is not an IPv4 address"},
        {{"y", "1.2.3.256", "255.0.0.0", "1"}, "IP_Address \"1.2.3.256\" is not an IPv4 address"},
        {{"Y", "a.b.c.d", "255.0.0.0", "1"}, "IP_Address \"a.b.c.d\" is not an IPv4 address"},
        {{"Y", " 10.0.0.1", "255.0.0.0", "1"}, "IP_Address \" 10.0.0.1\" is not an IPv4 address"},
        {{"Y", "10.0.0.1 ", "255.0.0.0", "1"}, "IP_Address \"10.0.0.1 \" is not an IPv4 address"},
        {{"Y", "10.0.0.1", "255.255.0", "1"}, "SubNet_Mask \"255.255.0\" is not an IPv4 address"},
        {{"Y", "10.0.0.1", "", "1"}, "SubNet_Mask \"\" is not an IPv4 address"},
        {{"Y", "10.0.0.1", none, "1"}, "SubNet_Mask is missing"},
        {{"Y", "1.2.3", "x", "abc"}, "IP_Address \"1.2.3\" is not an IPv4 address"},
        {{"N", "10.0.0.1", "255.0.0.0", "abc"}, "", Ten, Mask8, 0},
        {{"N", "1.2.3", "255.0.0.0", "1"}, "", 0, Mask8, 1},
        {{none, "1.2.3", "x", "abc"}, ""},
        {{"Y", " ", "x", "abc"}, ""},
        {{"Y", none, "255.0.0.0", "abc"}, "", 0, Mask8, 0},
    };
    for (const Case& c : cases) {
        const BACnet_BDT_Row& row = c.row;
        SCOPED_TRACE(row.Enable.value_or("(none)") + " \"" + row.IP_Address.value_or("(none)") + "\" \"" +
                     row.SubNet_Mask.value_or("(none)") + "\" Port " + row.Port.value_or("(none)"));
        EXPECT_EQ(BDT_Check_Accepts(row), *c.refused == 0);
        Result<BACnet_Tables_Image> image = BDT_Image(row);
        if (*c.refused != 0) {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.message(), std::string("BACnet_BDT.xml, BACnet_BDT row 1: ") + c.refused);
            continue;
        }
        ASSERT_TRUE(image.ok()) << image.message();
        const Bytes& b = image->bytes;
        EXPECT_EQ(b[2] | b[3] << 8, c.image_port);
        EXPECT_EQ(uint32_t{b[4]} | uint32_t{b[5]} << 8 | uint32_t{b[6]} << 16 | uint32_t{b[7]} << 24, c.image_ip);
        EXPECT_EQ(uint32_t{b[8]} | uint32_t{b[9]} << 8 | uint32_t{b[10]} << 16 | uint32_t{b[11]} << 24, c.image_mask);
    }

    // The row named is the row of the file.
    BACnet_Image_Input in = Slave_5_Input();
    in.bdt_rows = {{"Y", "10.0.0.1", "255.0.0.0", "1"}, {"Y", "10.0.0.2", "255.0.0.300", "1"}};
    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.message(), "BACnet_BDT.xml, BACnet_BDT row 2: SubNet_Mask \"255.0.0.300\" is not an IPv4 address");
}

TEST(BACnetImage, MoreObjectsOrBDTRowsThanTheImageHoldsAreRefused) {
    for (bool long_names : {false, true}) {
        const size_t room = long_names ? 1023 : 2047;
        BACnet_Image_Input in = Slave_5_Input();
        in.long_object_names = long_names;
        in.write_rows.assign(room, object("Binary Value", std::string(40, 'n')));
        EXPECT_TRUE(Build_BACnet_Tables_Image(in).ok()) << long_names;
        in.write_rows.push_back(object("Binary Value", "n"));
        Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
        ASSERT_FALSE(image.ok());
        EXPECT_EQ(image.message(), "BACnet_SetAccess.xml, BACnet_in_Write row " + std::to_string(room + 1) +
                                       ": the image holds at most " + std::to_string(room) + " objects");
    }
    BACnet_Image_Input in = Slave_5_Input();
    in.bdt_rows.assign(11, {"Y", "1.2.3.4", "255.0.0.0", "1"});
    EXPECT_FALSE(Build_BACnet_Tables_Image(in).ok());
}

TEST(BACnetImage, LoadTakesEveryElementAsARowAndTheBDTOnlyForABBMD) {
    Temp_Dir dir;
    const std::string objects = dir.write("BACnet_SetAccess.xml",
                                          "<BACnet_to_Modbus><!--SW_VERSION = 1.201-->"
                                          "<BACnet_in_Read><row Data_Type=\"Analog Input\" Mnemonic=\"a\"/>"
                                          "<!-- note --><other/><row Data_Type=\"Binary Input\"/></BACnet_in_Read>"
                                          "<BACnet_in_Write><row Swap=\"Y\"/></BACnet_in_Write></BACnet_to_Modbus>");
    const std::string bdt = dir.write("BACnet_BDT.xml",
                                      "<BACnet_BDT><row Enable=\"Y\" IP_Address=\"1.2.3.4\" SubNet_Mask=\"255.0.0.0\" "
                                      "Port=\"47808\" Mnemonic=\"peer\"/></BACnet_BDT>");

    Result<BACnet_Image_Input> input = Load_BACnet_Image_Input(dir.file("Net_Profi.xml"), objects, bdt, false, true);
    ASSERT_TRUE(input.ok()) << input.message();
    ASSERT_EQ(input->read_rows.size(), 3u);  // elements count, comments do not
    EXPECT_EQ(input->read_rows[0].Mnemonic, "a");
    EXPECT_EQ(input->read_rows[1].Data_Type, std::nullopt);
    EXPECT_EQ(input->read_rows[2].Data_Type, "Binary Input");
    EXPECT_EQ(input->read_rows[2].Mnemonic, std::nullopt);
    ASSERT_EQ(input->write_rows.size(), 1u);
    EXPECT_EQ(input->write_rows[0].Swap, "Y");
    EXPECT_TRUE(input->bdt_rows.empty());  // BBMD off: the BDT file is not read
    EXPECT_TRUE(input->long_object_names);

    input = Load_BACnet_Image_Input(dir.file("Net_Profi.xml"), objects, bdt, true, false);
    ASSERT_TRUE(input.ok());
    ASSERT_EQ(input->bdt_rows.size(), 1u);
    EXPECT_EQ(input->bdt_rows[0].Port, "47808");

    const std::string none = dir.file("none.xml");
    input = Load_BACnet_Image_Input(none, none, none, true, false);
    ASSERT_TRUE(input.ok());
    Result<BACnet_Tables_Image> empty = Build_BACnet_Tables_Image(*input);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->bytes, Bytes(67840, 0));

    dir.write("broken.xml", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>");
    input = Load_BACnet_Image_Input(none, dir.file("broken.xml"), none, false, false);
    ASSERT_FALSE(input.ok());
    EXPECT_NE(input.message().find("the element BACnet_in_Write is missing"), std::string::npos) << input.message();
}

// The network window writes every attribute of a rule, an empty Start Bit or
// Length as an empty text, and refuses a file whose row lacks one. The image
// refuses that file too, instead of reading the missing value as 0.
TEST(BACnetImage, ARowWithoutItsBitOrLengthIsRefusedAsTheNetworkWindowRefusesIt) {
    struct Case {
        const char* attributes;
        const char* refused;  // the image's message; empty: compiled
    } cases[] = {
        {R"(Data_Type="Integer Value" Bit="0")", "Length is missing"},
        {R"(Data_Type="Binary Input" Bit="3")", "Length is missing"},
        {R"(Data_Type="Analog Input" Length="4")", "Bit is missing"},
        {R"(Data_Type="Binary Input" Length="")", "Bit is missing"},
        {R"(Data_Type="Binary Input" Bit="3" Length="")", ""},
        {R"(Data_Type="Integer Value" Bit="" Length="")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        Temp_Dir dir;
        const std::string file = dir.write(
            "BACnet_SetAccess.xml", std::string("<BACnet_to_Modbus><BACnet_in_Read><row ") + c.attributes +
                                        R"( Eng_Unit="95" ID_PROFIBUS="5" Position="0" Swap="N" Mnemonic="m"/>)" +
                                        "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.load_file(file).ok());
        Device slave;
        slave.ID = 5;
        Create_Rule_Lists(slave, 7);
        std::vector<Device> devices{slave};
        std::vector<Unowned_Rule_Row> unowned;
        EXPECT_EQ(Read_Rule_File(doc, 7, "BACnet_SetAccess.xml", devices, unowned).ok(), *c.refused == 0);

        Result<BACnet_Image_Input> input =
            Load_BACnet_Image_Input(Net_Profi_With(dir, 5), file, dir.file("BACnet_BDT.xml"), false, false);
        ASSERT_TRUE(input.ok()) << input.message();
        Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(*input);
        if (*c.refused != 0) {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.message(), file + ", BACnet_in_Read row 1: " + c.refused);
        } else {
            ASSERT_TRUE(image.ok()) << image.message();
            EXPECT_EQ(image->bytes[Objects + 6], 0);  // the empty Length
        }
    }

    // A rule with an empty Start Bit and Length is written with both, and compiles.
    Device slave;
    slave.ID = 5;
    Create_Rule_Lists(slave, 7);
    slave.BACnet_Object_Read_List->push_back({"Binary Value", "95", "0", "", "", "N", "m"});
    platform::XmlDocument doc;
    Write_Rule_File({slave}, 7, doc, {});
    const platform::XmlNode row = doc.root().child("BACnet_in_Read").element_at(0);
    EXPECT_EQ(row.attribute("Bit"), "");
    EXPECT_EQ(row.attribute("Length"), "");
    Temp_Dir dir;
    ASSERT_TRUE(doc.save_file(dir.file("BACnet_SetAccess.xml")).ok());
    Result<BACnet_Image_Input> input = Load_BACnet_Image_Input(Net_Profi_With(dir, 5), dir.file("BACnet_SetAccess.xml"),
                                                               dir.file("BACnet_BDT.xml"), false, false);
    ASSERT_TRUE(input.ok()) << input.message();
    EXPECT_TRUE(Build_BACnet_Tables_Image(*input).ok());
}

TEST(BACnetImage, TheNetworkWindowsRuleFileCompiles) {
    Device slave;
    slave.ID = 7;
    Create_Rule_Lists(slave, 7);
    slave.BACnet_Object_Read_List->push_back({"Binary Input", "95", "2", "3", "1", "Y", "Door"});
    slave.BACnet_Object_Write_List->push_back({"Binary Out", "95", "0", "0", "1", "N", "Lamp"});
    platform::XmlDocument doc;
    Write_Rule_File({slave}, 7, doc, {});
    Temp_Dir dir;
    ASSERT_TRUE(doc.save_file(dir.file("BACnet_SetAccess.xml")).ok());

    Result<BACnet_Image_Input> input = Load_BACnet_Image_Input(Net_Profi_With(dir, 7), dir.file("BACnet_SetAccess.xml"),
                                                               dir.file("BACnet_BDT.xml"), true, false);
    ASSERT_TRUE(input.ok()) << input.message();
    Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(*input);
    ASSERT_TRUE(image.ok()) << image.message();
    EXPECT_EQ(slice(image->bytes, Objects, 32), (Bytes{
                                                    0x02, 0x00, 0x00, 0x00,  // Binary Input (type 2): Position 2
                                                    0x5F, 0x00,              // Eng_Unit 95
                                                    0x01,                    // Length
                                                    0x02,                    // read object, swapped
                                                    0xF1, 0x77, 0x05, 0x00,  // names base + 1: "Door"
                                                    0x01, 0x00,              // read row 1
                                                    0x03,                    // Bit
                                                    0x07,                    // slave 7
                                                    0x00, 0x00, 0x00, 0x00,  // Binary Out (type 3): Position 0
                                                    0x5F, 0x00,              // Eng_Unit 95
                                                    0x01,                    // Length
                                                    0x01,                    // write object, not swapped
                                                    0xF6, 0x77, 0x05, 0x00,  // after "Door" and its 0: "Lamp"
                                                    0x02, 0x00,              // after the one read row
                                                    0x00,                    // Bit
                                                    0x07,                    // slave 7
                                                }));
}

// A row belongs to the slave its ID_PROFIBUS names, read alike by the slave
// list and the image: a row the list gives to a slave compiles for that slave;
// a row of no slave is kept aside by the list (so OK does not cut it) and
// refused by the image, naming the file, the row and the slave.
TEST(BACnetImage, ARowOfNoSlaveIsKeptByTheSlaveListAndRefusedByTheImage) {
    struct Case {
        std::optional<std::string> id;
        int owner;            // the slave the row belongs to; 0: none
        const char* refused;  // what the image says after "<file>, BACnet_in_Write row 2: "
    } cases[] = {
        {"5", 5, ""},
        {" 5", 5, ""},
        {"005", 5, ""},
        {"3", 3, ""},
        {"9", 0, "ID_PROFIBUS 9 names no slave of Net_Profi.xml"},
        {"0", 0, "ID_PROFIBUS 0 names no slave of Net_Profi.xml"},
        {"0x05", 0, "ID_PROFIBUS \"0x05\" is not a number"},
        {"5 ", 0, "ID_PROFIBUS \"5 \" is not a number"},
        {"-1", 0, "ID_PROFIBUS -1 is out of range 0 to 255"},
        {"300", 0, "ID_PROFIBUS 300 is out of range 0 to 255"},
        {"", 0, "ID_PROFIBUS \"\" is not a number"},
        {"abc", 0, "ID_PROFIBUS \"abc\" is not a number"},
        {std::nullopt, 0, "ID_PROFIBUS is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.value_or("(missing)"));
        const std::string id = c.id ? " ID_PROFIBUS=\"" + *c.id + "\"" : "";
        const std::string row = R"(<row Data_Type="Analog Out" Eng_Unit="95")" + id +
                                R"( Position="0" Bit="" Length="4" Swap="N" Mnemonic="m"/>)";
        const std::string own = R"(<row Data_Type="Analog Out" Eng_Unit="95" ID_PROFIBUS="3" Position="0" Bit="" )"
                                R"(Length="4" Swap="N" Mnemonic="own"/>)";
        Temp_Dir dir;
        const std::string file = dir.write("BACnet_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + own +
                                                                       "</BACnet_in_Read><BACnet_in_Write>" + own +
                                                                       row + "</BACnet_in_Write></BACnet_to_Modbus>");
        dir.write("Net_Profi.xml",
                  "<NETWORK_PROFIBUS><Device><ID>3</ID><Num_Inp>10</Num_Inp><Num_Out>10</Num_Out></Device>"
                  "<Device><ID>5</ID><Num_Inp>10</Num_Inp><Num_Out>10</Num_Out></Device></NETWORK_PROFIBUS>");

        // The slave list.
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.load_file(file).ok());
        std::vector<Device> devices(2);
        devices[0].ID = 3;
        devices[1].ID = 5;
        for (Device& d : devices) Create_Rule_Lists(d, 7);
        std::vector<Unowned_Rule_Row> unowned;
        ASSERT_TRUE(Read_Rule_File(doc, 7, file, devices, unowned).ok());
        EXPECT_EQ(devices[1].BACnet_Object_Write_List->size(), c.owner == 5 ? 1u : 0u);
        EXPECT_EQ(devices[0].BACnet_Object_Write_List->size(), c.owner == 3 ? 2u : 1u);
        ASSERT_EQ(unowned.size(), c.owner ? 0u : 1u);
        if (!c.owner) {
            EXPECT_EQ(unowned[0].row, 2u);
        }

        // The image.
        Result<BACnet_Image_Input> input =
            Load_BACnet_Image_Input(dir.file("Net_Profi.xml"), file, dir.file("BACnet_BDT.xml"), false, false);
        ASSERT_TRUE(input.ok()) << input.message();
        Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(*input);
        if (c.owner) {
            ASSERT_TRUE(image.ok()) << image.message();
            EXPECT_EQ(image->bytes[Objects + 2 * 16 + 15], c.owner);  // the third object, of the row under test
        } else {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.message(), file + ", BACnet_in_Write row 2: " + c.refused);
        }
    }
}

// An object lies inside its slave's input bytes (read table) or output bytes
// (write table) for the image exactly when the objects window's check lets it
// pass: what the check refuses after a module change lowered the slave's
// bytes never reaches the converter.
TEST(BACnetImage, AnObjectFitsItsSlavesBytesForTheImageAsForTheCheck) {
    constexpr int In_Bytes = 4, Out_Bytes = 2;
    struct Case {
        bool write;
        const char* type;
        const char* position;
        const char* bit;
        const char* length;
        bool fits;
    } cases[] = {
        {false, "Analog Input", "0", "", "4", true},
        {false, "Analog Input", "2", "", "2", true},
        {false, "Analog Input", "2", "", "4", false},  // bytes 2 to 5
        {false, "Analog Input", "4", "", "1", false},
        {false, "Binary Input", "3", "5", "8", true},  // a binary object takes no byte past its Position
        {false, "Binary Input", "4", "0", "1", false},
        {false, "Binary Value", "3", "", "", true},  // Length 0
        {false, "Binary Value", "4", "", "", false},
        {false, "Integer Value", "3", "", "2", false},
        {false, "Integer Value", "0", "", "4", true},
        {true, "Analog Out", "0", "", "2", true},
        {true, "Analog Out", "1", "", "2", false},
        {true, "Binary Out", "1", "0", "4", true},
        {true, "Binary Out", "2", "0", "1", false},
        {true, "Large Analog Value", "0", "", "8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.write ? "write " : "read ") + c.type + ", Position " + c.position + ", Length " +
                     c.length);
        GridCells read(bacnet_objects::Col_Count, bacnet_objects::Data_Rows + 1);
        GridCells written(bacnet_objects::Col_Count, bacnet_objects::Data_Rows + 1);
        GridCells& grid = c.write ? written : read;
        grid.set_cell(bacnet_objects::Col_Data_Type, 1, c.type);
        grid.set_cell(bacnet_objects::Col_Eng_Unit, 1, "95");
        grid.set_cell(bacnet_objects::Col_Position, 1, c.position);
        grid.set_cell(bacnet_objects::Col_Start_Bit, 1, c.bit);
        grid.set_cell(bacnet_objects::Col_Length, 1, c.length);
        ASSERT_EQ(Check_BACnet_Objects(read, written, In_Bytes, Out_Bytes).ok(), c.fits);

        BACnet_Image_Input in;
        in.slaves = {{5, In_Bytes, Out_Bytes}};
        (c.write ? in.write_rows : in.read_rows) = {{c.type, "95", "5", c.position, c.bit, c.length, "N", "m"}};
        Result<BACnet_Tables_Image> image = Build_BACnet_Tables_Image(in);
        EXPECT_EQ(image.ok(), c.fits) << image.message();
        if (!c.fits && !image.ok()) {
            const std::string bytes = c.write ? "2 output bytes of slave 5" : "4 input bytes of slave 5";
            EXPECT_NE(image.message().find(bytes), std::string::npos) << image.message();
        }
    }
}

}  // namespace
