// What a table window's check accepts is what the device image holds: every
// checked number of every access table goes through the window's check and,
// when accepted, through the window's writer and the image builder; the image
// must then hold the number the text stands for.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "access/bacnet/bdt_table.h"
#include "access/bacnet/set_access_check.h"
#include "access/can/can_frame_table.h"
#include "access/canopen/canopen_tables.h"
#include "access/iec61850/iec61850_variables.h"
#include "access/lorawan/lorawan_access.h"
#include "access/mqtt/mqtt_topics.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/trim.h"
#include "compiler/device_compiler.h"
#include "compiler/image_bytes.h"
#include "compiler/tables/bacnet_image.h"
#include "compiler/tables/canopen_image.h"
#include "compiler/tables/iec61850_image.h"
#include "compiler/tables/lorawan_image.h"
#include "compiler/tables/mqtt_image.h"
#include "profibus/net_profi_file.h"
#include "profibus/rule_files.h"
#include "profibus/slave_list.h"
#include "support/temp_dir.h"

using platform::GridCells;
using platform::XmlDocument;

namespace {

using Bytes = std::vector<uint8_t>;
using Value = std::optional<int64_t>;  // none: the text is no number, or no entry was compiled

// Goes from the highest byte down: 81 01 gives 1 * 256 + 0x81 = 385. The result is not
// sign-extended, so a stored FF FF reads as 65535 and does not match an accepted "-1". Reading
// past the end throws, because at() checks the index.
int64_t Little_Endian(const Bytes& bytes, size_t at, int width) {
    int64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v * 256 + bytes.at(at + static_cast<size_t>(i));
    return v;
}

// The two readings of a number text: the shared integer conversion, and the
// decimal one of the fields whose reading is named decimal.
enum class Reading { Integer, Decimal };

// One text with its meaning under each reading. The two differ for the hexadecimal forms, which
// the decimal reading takes as no number.
struct Tricky_Text {
    std::string text;
    Value integer;
    Value decimal;
};

// Gives upper-case digits without a prefix, so 385 becomes "181"; the callers put "0x", "$" or "x"
// in front.
std::string Hex(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", v);
    return buffer;
}

// Texts built around a number the field accepts, with what each stands for.
std::vector<Tricky_Text> Tricky_Texts(int v) {
    // For v = 16 the texts include "16", "0x10", "$10", " 16" and "0016", which is still 16 and
    // not octal. A leading blank is allowed, a trailing one is not. The fixed numbers at the end
    // sit around the limits of one byte, two bytes and a signed 32-bit integer, where a value that
    // is cut to its field would change.
    const std::string d = std::to_string(v);
    const Value none;
    return {
        {d, v, v},
        {"0x" + Hex(v), v, none},
        {"$" + Hex(v), v, none},
        {"x" + Hex(v), v, none},
        {" " + d, v, v},
        {d + " ", none, none},
        {"+" + d, v, v},
        {"-0", 0, 0},
        {"00" + d, v, v},
        {d + ".0", none, none},
        {"", none, none},
        {"4294967296", none, none},
        {"2147483648", none, none},
        {"-1", -1, -1},
        {"255", 255, 255},
        {"256", 256, 256},
        {"65535", 65535, 65535},
        {"65536", 65536, 65536},
        {"70000", 70000, 70000},
    };
}

// One checked number of one table, reduced to two functions on its text. The main test needs
// nothing else, so a new table joins in by supplying these two, whatever its grids and files look
// like.
struct Field {
    std::string name;
    // Picks which of the two meanings in Tricky_Text the image must hold.
    Reading reading;
    int valid;        // a value the check accepts
    Value no_number;  // what a text that is no number counts as, where the check may pass it
    // Puts the text into an otherwise valid row and returns the verdict of the window's check.
    std::function<bool(const std::string&)> accepted;
    // Puts the text into the same row, writes it with the window's writer, builds the image and
    // reads the number back from it. It gives no value when the row did not reach the image.
    std::function<Value(const std::string&)> compiled;
};

// ---- LoRaWAN ----------------------------------------------------------------

struct LoRa_Row {
    // Selects the grid, and with it which set of column numbers col belongs to.
    bool uplink;
    int col;
    std::string text;
};

// Given both to the window's check and to the image header, so that the two judge a row by the
// same payload limit.
constexpr int LoRa_Payload = 242;

struct LoRa_Grids {
    GridCells up, down;
    // Fills row 1 of both grids with valid values, so a refusal can be put down to the one cell
    // under test.
    explicit LoRa_Grids(const LoRa_Row& r) {
        Setup_LoRa_Columns(up, down);
        Apply_LoRa_FPort_Layout(up, down, false);
        Reset_LoRa_Rows(up);
        Reset_LoRa_Rows(down);
        using namespace lorawan;
        up.set_cell(Up_StartByte, 1, "0");
        up.set_cell(Up_NumByte, 1, "1");
        up.set_cell(Up_OnTimer, 1, "Y");
        up.set_cell(Up_Time, 1, "30");
        up.set_cell(Up_FPort, 1, "1");
        down.set_cell(Down_StartByte, 1, "0");
        down.set_cell(Down_NumByte, 1, "1");
        down.set_cell(Down_FPort, 1, "1");
        (r.uplink ? up : down).set_cell(r.col, 1, r.text);
    }
};

// col is the grid column, offset and width are the place of the number in a 32-byte entry. Row 1
// becomes the first entry, so the start of the table plus the offset is its address in the image.
Field LoRa_Field(const std::string& name, bool uplink, int col, int valid, size_t offset, int width) {
    // Byte offsets of the uplink and downlink tables within the LoRaWAN image.
    const size_t table = uplink ? 1024 : 4096;
    return {name,
            Reading::Decimal,
            valid,
            std::nullopt,
            [=](const std::string& text) {
                // New grids for every text, so that nothing of an earlier text can remain in them.
                LoRa_Grids g({uplink, col, text});
                return static_cast<bool>(Check_LoRa_Access(g.up, g.down, LoRa_Payload));
            },
            [=](const std::string& text) -> Value {
                LoRa_Grids g({uplink, col, text});
                XmlDocument doc;
                Write_LoRa_Access(g.up, g.down, doc);
                tables::LoRaWAN_Tables t;
                // Stands for the layout whose FPort is not fixed, so that the FPort column counts;
                // 0 would be the fixed one.
                t.Header.FPort_Mode = 1;
                t.Header.Max_Payload_Size = LoRa_Payload;
                // EXPECT and not ASSERT, because the ASSERT macros return without a value and
                // cannot be used in a function that returns one.
                EXPECT_TRUE(tables::Read_LoRaWAN_Access(doc, "LoRaWAN_SetAccess.xml", t));
                // Nothing was compiled from the row. This is different from a compiled 0, and the
                // comparison in the main test keeps the two apart.
                if ((uplink ? t.Uplink : t.Downlink).empty()) return std::nullopt;
                auto image = tables::Write_LoRaWAN_Tables(t, 0x88000, tables::LoRaWAN_Image_Size);
                EXPECT_TRUE(image);
                return Little_Endian(*image, table + offset, width);
            }};
}

// ---- BACnet objects and broadcast table -------------------------------------

constexpr int BACnet_Slave = 3;
// More than 256, so that the positions 255 and 256 lie within the slave and a position that needs
// two bytes can be compared. 65535 lies far outside.
constexpr int BACnet_Bytes = 300;

// The BACnet tables image of a project holding one saved file (the objects
// file, or the broadcast table with the BBMD on).
std::optional<Bytes> BACnet_Image(const std::string& file_name, const XmlDocument& doc) {
    // The document is saved under the name its caller gives, next to a slave list made here. The
    // other of the two BACnet files does not exist in the directory.
    Temp_Dir dir;
    EXPECT_TRUE(doc.save_file(dir.file(file_name)));
    // The slave that the objects belong to.
    dir.write("Net_Profi.xml", "<NETWORK_PROFIBUS><Device><ID>" + std::to_string(BACnet_Slave) + "</ID><Num_Inp>" +
                                   std::to_string(BACnet_Bytes) + "</Num_Inp><Num_Out>" + std::to_string(BACnet_Bytes) +
                                   "</Num_Out></Device></NETWORK_PROFIBUS>");
    // The broadcast table is switched on only when it is the file under test.
    auto input = Load_BACnet_Image_Input(dir.file("Net_Profi.xml"), dir.file("BACnet_SetAccess.xml"),
                                         dir.file("BACnet_BDT.xml"), file_name == "BACnet_BDT.xml", false);
    EXPECT_TRUE(input);
    auto image = Build_BACnet_Tables_Image(*input);
    EXPECT_TRUE(image) << image.message();
    // The failure is already recorded at this point; returning nothing avoids reading an image
    // that does not exist.
    if (!image) return std::nullopt;
    return image->bytes;
}

// The cells of a valid object row as texts. A test replaces one or more of them before the row
// goes into the grid.
struct BACnet_Object {
    std::string type = "Integer Value", unit = "0", position = "0", bit = "", length = "2";
};

// Takes a setter instead of a column, because a field may need more than its own cell changed:
// Start Bit has a meaning for the binary type and so sets the type as well.
Field BACnet_Field(const std::string& name, int valid, Value no_number, size_t offset, int width,
                   std::function<void(BACnet_Object&, const std::string&)> set) {
    // Shared by the check and the compile step, so both see the same row. The write grid stays
    // empty.
    auto grids = [set](const std::string& text, GridCells& read, GridCells& write) {
        using namespace bacnet_objects;
        BACnet_Object o;
        set(o, text);
        read.set_cell(Col_Data_Type, 1, o.type);
        read.set_cell(Col_Eng_Unit, 1, o.unit);
        read.set_cell(Col_Position, 1, o.position);
        read.set_cell(Col_Start_Bit, 1, o.bit);
        read.set_cell(Col_Length, 1, o.length);
        (void)write;
    };
    return {name,
            Reading::Decimal,
            valid,
            no_number,
            [=](const std::string& text) {
                using namespace bacnet_objects;
                // Rows are numbered from 1, which is why the grid gets one row more than
                // Data_Rows.
                GridCells read(Col_Count, Data_Rows + 1), write(Col_Count, Data_Rows + 1);
                grids(text, read, write);
                return static_cast<bool>(Check_BACnet_Objects(read, write, BACnet_Bytes, BACnet_Bytes));
            },
            [=](const std::string& text) -> Value {
                using namespace bacnet_objects;
                GridCells read(Col_Count, Data_Rows + 1), write(Col_Count, Data_Rows + 1);
                grids(text, read, write);
                Device slave;
                slave.ID = BACnet_Slave;
                Create_Rule_Lists(slave, 7);
                slave.BACnet_Object_Read_List = BACnet_Rules_From_Rows(read);
                // The writer took no rule from the grid, so there is no entry to read.
                if (slave.BACnet_Object_Read_List->empty()) return std::nullopt;
                XmlDocument doc;
                Write_Rule_File({slave}, 7, doc, {});
                const std::optional<Bytes> image = BACnet_Image("BACnet_SetAccess.xml", doc);
                if (!image) return std::nullopt;
                // The entry of the first read object starts at byte 256 of the image.
                return Little_Endian(*image, 256 + offset, width);
            }};
}

Field BDT_Port_Field() {
    // Gives a row whose address and mask are valid, so that the port alone decides.
    auto grid_of = [](const std::string& text, GridCells& grid) {
        using namespace bdt;
        Reset_BDT_Rows(grid);
        grid.set_cell(Col_IP_Address, 1, "10.0.0.1");
        grid.set_cell(Col_SubNet_Mask, 1, "255.0.0.0");
        grid.set_cell(Col_Port, 1, text);
    };
    // 47808 is the usual BACnet/IP port. It is above 32767, so it also shows that the two bytes
    // are taken as unsigned.
    return {"broadcast table Port",
            Reading::Decimal,
            47808,
            std::nullopt,
            [=](const std::string& text) {
                GridCells grid(bdt::Col_Count, bdt::Data_Rows + 1);
                grid_of(text, grid);
                return static_cast<bool>(Check_BDT_Rows(grid));
            },
            [=](const std::string& text) -> Value {
                GridCells grid(bdt::Col_Count, bdt::Data_Rows + 1);
                grid_of(text, grid);
                XmlDocument doc;
                Write_BDT_File(grid, doc);
                const std::optional<Bytes> image = BACnet_Image("BACnet_BDT.xml", doc);
                if (!image) return std::nullopt;
                // The port of the first row is the 16-bit number at byte 2 of the image.
                return Little_Endian(*image, 2, 2);
            }};
}

// ---- CAN frames ---------------------------------------------------------------

constexpr int CAN_Slave = 5;

// The file name and the number 0x0102 must agree with the GSD file that CAN_Image writes, which
// has the same name and Ident_Number.
Device CAN_Slave_Device() {
    Device d;
    d.ID = CAN_Slave;
    d.Nome_GDS = "S.GSD";
    d.Index_N = 0x0102;
    d.Num_Inp = 16;
    d.Num_Out = 16;
    return d;
}

// The frame grid with one valid row, then the column under test.
void Fill_Frame_Row(GridCells& grid, const CAN_Frame_Table& table, int col, const std::string& text) {
    grid.set_cell(CAN_Frame_CobID_Col, 1, "385");
    // The 11-bit form ends at 2047, so the larger CobID texts are beyond what this row allows.
    grid.set_cell(CAN_Frame_Type_Col, 1, "2.0A (11 bits)");
    grid.set_cell(CAN_Frame_Dimension_Col, 1, "4");
    grid.set_cell(table.time_col, 1, "100");
    // A negative column means that the table has no send type, so there is no cell to fill.
    if (table.type_send_col >= 0) grid.set_cell(table.type_send_col, 1, "On Timer");
    grid.set_cell(col, 1, text);
}

// The frame table image of a project whose one slave holds the grid's frames.
std::optional<Bytes> CAN_Image(const GridCells& grid, bool send) {
    // The frames travel as they would in a project: from the grid into the device, from there into
    // Net_Profi.xml, and then through a compiler that is given nothing but the directory.
    Device slave = CAN_Slave_Device();
    if (send) {
        Take_Send_Frames(grid, slave);
    } else {
        Take_Rec_Frames(grid, slave);
    }
    Temp_Dir dir;
    std::filesystem::create_directories(dir.file("bin"));
    dir.write("pargen.xml",
              "<Par_Gen><Profi_ID>1</Profi_ID><Profi_Baud>7</Profi_Baud><CAN_Baud>4</CAN_Baud></Par_Gen>");
    // Must lie under the name and carry the number that the device states in Nome_GDS and Index_N.
    dir.write("GSD_File/S.GSD", "#Profibus_DP\nIdent_Number = 0x0102\n");
    XmlDocument net;
    Write_Net_Profi({slave}, 12, net);
    EXPECT_TRUE(net.save_file(dir.file("Net_Profi.xml")));
    Device_Compiler compiler(dir.path(), 12);
    // Leaves out the other table images, since the CAN bank is the one examined.
    compiler.set_table_images({});
    const platform::Status status = compiler.Create_Bank_CAN();
    EXPECT_TRUE(status) << status.message();
    // A zero at this place in the general record is taken to mean that no frame table was
    // compiled.
    if (!status || compiler.state().General_Record.get_u32(36) == 0) return std::nullopt;
    return compiler.state().can;
}

// The default mask of -1 keeps all bits. CobID passes 0x7FFFFFFF instead, because the top bit of
// that word tells the 29-bit form from the 11-bit one and is not part of the number.
Field CAN_Field(const std::string& name, bool send, int col, int valid, size_t offset, int width, int64_t mask = -1) {
    // The functions below keep a reference to this table, so the object behind it has to outlive
    // the Field.
    const CAN_Frame_Table& table = send ? Send_Frame_Table() : Rec_Frame_Table();
    return {name,
            Reading::Integer,
            valid,
            std::nullopt,
            [=, &table](const std::string& text) {
                GridCells grid(table.col_count(), CAN_Frame_Rows + 1);
                Fill_Frame_Row(grid, table, col, text);
                return static_cast<bool>(Check_CAN_Frames(grid, table));
            },
            [=, &table](const std::string& text) -> Value {
                GridCells grid(table.col_count(), CAN_Frame_Rows + 1);
                Fill_Frame_Row(grid, table, col, text);
                const std::optional<Bytes> image = CAN_Image(grid, send);
                if (!image) return std::nullopt;
                return Little_Endian(*image, offset, width) & mask;
            }};
}

// ---- CANopen --------------------------------------------------------------------

constexpr int CANopen_Slave = 4;
// Above 256 for the same reason as the BACnet size: positions on both sides of the one-byte limit
// must exist.
constexpr int CANopen_Slave_Bytes = 300;

// The order is used as an index into the list of file names in CANopen_Field; a new value needs
// its file at the same place there.
enum class CANopen_File { SDO_Server, SDO_Client, PDO };

// What the fields of one section have in common: where its rows are saved, a valid row to start
// from, and where its entries begin in the image.
struct CANopen_Case {
    CANopen_File file;
    int section;
    CANopen_Row row;  // a valid row, texts of columns 1 on
    // In bytes from the start of the image, not in entries.
    size_t table_start;
};

// SDO_Server is the fall-through case, so a new enumerator would get that table until it has a
// branch of its own.
const CANopen_Table& Table_Of(CANopen_File f) {
    return f == CANopen_File::PDO          ? PDO_Table()
           : f == CANopen_File::SDO_Client ? SDO_Client_Table()
                                           : SDO_Server_Table();
}

Device CANopen_Device() {
    Device d;
    d.ID = CANopen_Slave;
    d.Num_Inp = CANopen_Slave_Bytes;
    d.Num_Out = CANopen_Slave_Bytes;
    return d;
}

// Used by the check and by the compile step, so both get the same row. Columns count from 1 and
// the texts from 0: column 5 is the text at index 4. A column outside the row throws.
CANopen_Tables CANopen_Rows_With(const CANopen_Case& c, int col, const std::string& text) {
    CANopen_Tables rows;
    CANopen_Row row = c.row;
    row.at(static_cast<size_t>(col - 1)) = text;
    // The table ends at the first row whose first column is blank, as the window takes it.
    if (!Is_Blank(row[0])) rows[static_cast<size_t>(c.section)].push_back(row);
    return rows;
}

// The text goes through three steps after the check: it is saved to a file, loaded again and
// built. A difference in any of them shows up as a wrong number in the image.
Field CANopen_Field(const std::string& name, const CANopen_Case& c, int col, int valid, size_t offset, int width) {
    return {
        name,
        Reading::Integer,
        valid,
        std::nullopt,
        [=](const std::string& text) {
            return static_cast<bool>(
                Check_CANopen_Tables(Table_Of(c.file), CANopen_Rows_With(c, col, text), {CANopen_Device()}));
        },
        [=](const std::string& text) -> Value {
            Temp_Dir dir;
            XmlDocument net;
            Write_Net_Profi({CANopen_Device()}, 8, net);
            EXPECT_TRUE(net.save_file(dir.file("Net_Profi.xml")));
            const std::string files[] = {dir.file("SDO_Server.xml"), dir.file("SDO_Client.xml"), dir.file("PDO.xml")};
            const CANopen_Tables rows = CANopen_Rows_With(c, col, text);
            // A blank first column leaves the section without a row, so no number is compiled.
            // Reading the image would give the 0 of an empty entry instead.
            if (rows[static_cast<size_t>(c.section)].empty()) return std::nullopt;
            // Saves just the file under test. The other two are missing, and their tables stay
            // empty.
            EXPECT_TRUE(Save_CANopen_File(Table_Of(c.file), rows, files[static_cast<int>(c.file)]));
            auto input = Load_CANopen_Image_Input(dir.file("Net_Profi.xml"), files[0], files[1], files[2]);
            EXPECT_TRUE(input) << input.message();
            auto image = Build_CANopen_Tables_Image(*input);
            EXPECT_TRUE(image) << image.message();
            if (!image) return std::nullopt;
            // The row is the first of its section, so its entry lies at the start of that table.
            return Little_Endian(image->bytes, c.table_start + offset, width);
        }};
}

// ---- IEC 61850 ------------------------------------------------------------------

constexpr int IEC_Slave = 6;

// Valid texts for one variable. Start Bit stays blank, as the type "Int" is accepted without one.
struct IEC_Row {
    std::string type = "Int", length = "2", read_only = "N", position = "0", bit = "";
};

void Fill_IEC_Row(GridCells& grid, const IEC_Row& r) {
    using namespace iec61850;
    Setup_IEC61850_Columns(grid);
    Reset_IEC61850_Rows(grid);
    grid.set_cell(Col_Name, 1, "V");
    grid.set_cell(Col_Type, 1, r.type);
    grid.set_cell(Col_Length, 1, r.length);
    grid.set_cell(Col_ReadOnly, 1, r.read_only);
    grid.set_cell(Col_Position, 1, r.position);
    grid.set_cell(Col_StartBit, 1, r.bit);
    grid.set_cell(Col_Conversion, 1, "None");
    grid.set_cell(Col_MoltFactor, 1, "None");
}

// The byte counts are parameters because the Read Only test needs different numbers of inputs and
// outputs to tell which of them a position was held against.
bool IEC_Accepted(const IEC_Row& r, int nbyte_in, int nbyte_out) {
    GridCells grid;
    Fill_IEC_Row(grid, r);
    return static_cast<bool>(Check_IEC61850_Variables(grid, nbyte_in, nbyte_out, '.'));
}

// The variable entry of the compiled row, or nothing when no row was taken.
std::optional<Bytes> IEC_Entry(const IEC_Row& r) {
    // Compiles one variable along the whole path: grid, rules of the slave, rule file, variables,
    // image.
    GridCells grid;
    Fill_IEC_Row(grid, r);
    Device slave;
    slave.ID = IEC_Slave;
    Create_Rule_Lists(slave, 14);
    slave.IEC61850_Server_List = IEC61850_Rules_From_Rows(grid);
    XmlDocument doc;
    Write_Rule_File({slave}, 14, doc, {});
    auto variables = tables::Read_IEC61850_Variables(doc, "IEC61850_Variables.xml", {{IEC_Slave, 16, 16}}, '.');
    EXPECT_TRUE(variables) << variables.message();
    // Covers a row that was not taken as well as a failed reading, which has been reported above.
    if (!variables || variables->empty()) return std::nullopt;
    tables::TIEC61850 t;
    t.Variables = *variables;
    auto image = tables::Write_IEC61850_Tables(t, 0x88400, Tables_Capacity);
    EXPECT_TRUE(image);
    // Comes to 54 bytes, a 2-byte field followed by 13 of 4 bytes. If the fixed part of the image
    // changes, this number must follow, or the test reads a shifted entry.
    constexpr size_t Header = 2 + 13 * 4;  // no TLS and no known certificates
    return Bytes(image->begin() + Header, image->begin() + Header + 32);
}

// minus is what the image adds to the number. A position is stored with the slave in the upper
// half: for slave 6 and position 16 that is 6 * 65536 + 16 = 393232, and taking off 393216 gives
// back 16. Fields stored plainly pass 0.
Field IEC_Field(const std::string& name, int valid, size_t offset, int64_t minus,
                std::function<void(IEC_Row&, const std::string&)> set) {
    return {name,
            Reading::Integer,
            valid,
            std::nullopt,
            [=](const std::string& text) {
                IEC_Row r;
                set(r, text);
                return IEC_Accepted(r, 100, 100);
            },
            [=](const std::string& text) -> Value {
                IEC_Row r;
                set(r, text);
                const std::optional<Bytes> entry = IEC_Entry(r);
                if (!entry) return std::nullopt;
                return Little_Endian(*entry, offset, 4) - minus;
            }};
}

// ---- MQTT -----------------------------------------------------------------------

constexpr int MQTT_Slave = 2;
constexpr int MQTT_Bytes = 300;

// Both grids are laid out, but just the one under test gets a row; the other stays as reset.
struct MQTT_Grids {
    GridCells pub, sub;
    MQTT_Grids(bool publish, int col, const std::string& text) {
        using namespace mqtt;
        Setup_MQTT_Columns(pub, sub);
        Set_MQTT_Layout(pub, sub, false);
        Reset_MQTT_Rows(pub);
        Reset_MQTT_Rows(sub);
        // The Pub_ column names serve for either grid from here on, which is right only while the
        // two enumerations agree on them. The static_assert below holds that.
        GridCells& g = publish ? pub : sub;
        g.set_cell(Pub_Topic, 1, "t");
        g.set_cell(Pub_QoS, 1, "0");
        g.set_cell(Pub_DataType, 1, "String");
        g.set_cell(Pub_Dimension, 1, "10");
        g.set_cell(Pub_Position, 1, "0");
        // The template is the one shared cell whose column is not assumed to be the same in both
        // grids.
        g.set_cell(publish ? int(Pub_Template) : int(Sub_Template), 1, "$VALUE$");
        // A publish rule needs something that sends it; here that is the timer with a valid time.
        if (publish) {
            pub.set_cell(Pub_OnTimer, 1, "Y");
            pub.set_cell(Pub_Time, 1, "100");
        }
        // Last, so that the text under test replaces the valid one.
        g.set_cell(col, 1, text);
    }
};
static_assert(int(mqtt::Pub_Topic) == int(mqtt::Sub_Topic) && int(mqtt::Pub_QoS) == int(mqtt::Sub_QoS) &&
              int(mqtt::Pub_DataType) == int(mqtt::Sub_DataType) &&
              int(mqtt::Pub_Dimension) == int(mqtt::Sub_Dimension) &&
              int(mqtt::Pub_Position) == int(mqtt::Sub_Position));

// Works like IEC_Field: minus takes off the slave number that the image keeps above a position,
// which is 2 * 65536 = 131072 for this slave.
Field MQTT_Field(const std::string& name, bool publish, int col, int valid, size_t offset, int width,
                 int64_t minus = 0) {
    return {name,
            Reading::Integer,
            valid,
            std::nullopt,
            [=](const std::string& text) {
                MQTT_Grids g(publish, col, text);
                return static_cast<bool>(Check_MQTT_Topics(g.pub, g.sub, MQTT_Bytes, MQTT_Bytes, 15));
            },
            [=](const std::string& text) -> Value {
                MQTT_Grids g(publish, col, text);
                Device slave;
                slave.ID = MQTT_Slave;
                Create_Rule_Lists(slave, 15);
                slave.MQTT_Publish_List = MQTT_Publish_From_Rows(g.pub);
                slave.MQTT_Subscribe_List = MQTT_Subscribe_From_Rows(g.sub);
                // Asks the list of the direction under test, since the other one is empty in
                // either case.
                if ((publish ? slave.MQTT_Publish_List->size() : slave.MQTT_Subscribe_List->size()) == 0)
                    return std::nullopt;
                XmlDocument rules, pargen;
                Write_Rule_File({slave}, 15, rules, {});
                // Without settings of its own the fixed part has the size that the entry offsets
                // below count on.
                EXPECT_TRUE(pargen.load_string("<Par_Gen/>"));
                tables::TMQTT m;
                tables::Read_MQTT_ParGen(pargen.root(), m);
                EXPECT_TRUE(tables::Read_MQTT_Set_Topic(rules, "MQTT_Set_Topic.xml", {{MQTT_Slave, 16, 16}}, m));
                auto image = tables::Write_MQTT_Tables(m, 0x88000, Tables_Capacity);
                EXPECT_TRUE(image);
                // The fixed part ends at 174; a lone subscribe rule's entry follows
                // its topic filter descriptor, the filter "t" and its QoS.
                const size_t entry = publish ? 174 : 174 + 12 + 2 + 4;
                return Little_Endian(*image, entry + offset, width) - minus;
            }};
}

// The row texts below start at column 1, and the column numbers in the list must match them. A
// column added to a saved table shifts the numbers behind it.
std::vector<Field> Checked_Fields() {
    using namespace lorawan;
    using namespace mqtt;
    // Index, SubIndex, NByte and slave come first, so Address B1 is column 5.
    const CANopen_Row server_row = {"8192", "10", "4", std::to_string(CANopen_Slave), "0", "1", "2", "3", "m"};
    // Device ID in front and Poll Time before the slave move Address B1 to column 7.
    const CANopen_Row client_read = {"12", "8193", "10", "4", "100", std::to_string(CANopen_Slave),
                                     "0",  "1",    "2",  "3", "m"};
    // The additional "N" for On Change moves Address B1 one further, to column 8.
    const CANopen_Row client_write = {"12", "8193", "10", "4", "100", "N", std::to_string(CANopen_Slave),
                                      "0",  "1",    "2",  "3", "m"};
    // The eight addresses take columns 4 to 11, which makes the time column 12.
    CANopen_Row pdo_rx = {"385", "8", std::to_string(CANopen_Slave), "0", "1", "2", "3", "4", "5", "6", "7",
                          "100", "m"};
    CANopen_Row pdo_tx = pdo_rx;
    // Goes in before the mnemonic at the end, so the columns up to the time keep their numbers and
    // Send Time is column 12 too.
    pdo_tx.insert(pdo_tx.end() - 1, "N");
    // Where each table starts in the image: 512, 512, 256, 256, 128, 128 entries of 32 bytes.
    const CANopen_Case server{CANopen_File::SDO_Server, 0, server_row, 0};
    // 1024 entries lie before this table: 1024 * 32 = 32768, or 0x8000.
    const CANopen_Case client_r{CANopen_File::SDO_Client, 0, client_read, 1024 * 32};
    const CANopen_Case client_w{CANopen_File::SDO_Client, 1, client_write, 1280 * 32};
    const CANopen_Case rx{CANopen_File::PDO, 0, pdo_rx, 1536 * 32};
    const CANopen_Case tx{CANopen_File::PDO, 1, pdo_tx, 1664 * 32};

    // Turns a member of the row into the setter that the field functions expect. Fields that need
    // a second cell changed write their own setter instead.
    auto object = [](std::string BACnet_Object::*member) {
        return [member](BACnet_Object& o, const std::string& text) { o.*member = text; };
    };
    auto iec = [](std::string IEC_Row::*member) {
        return [member](IEC_Row& r, const std::string& text) { r.*member = text; };
    };

    // The last numbers of an entry are the valid value, the offset and the width in the image.
    // "SDO server Index" for example is column 1, accepts 8192 and is read from bytes 4 and 5. The
    // valid value also gives the texts their digits, so it has to be one that the check accepts in
    // that row.
    return {
        LoRa_Field("LoRaWAN uplink Start Byte", true, Up_StartByte, 16, 0, 2),
        LoRa_Field("LoRaWAN uplink Num. Byte", true, Up_NumByte, 16, 2, 2),
        LoRa_Field("LoRaWAN uplink Time", true, Up_Time, 100, 8, 4),
        LoRa_Field("LoRaWAN uplink FPort", true, Up_FPort, 16, 5, 1),
        LoRa_Field("LoRaWAN downlink Start Byte", false, Down_StartByte, 16, 0, 2),
        LoRa_Field("LoRaWAN downlink Num. Byte", false, Down_NumByte, 16, 2, 2),
        LoRa_Field("LoRaWAN downlink FPort", false, Down_FPort, 16, 5, 1),

        BACnet_Field("BACnet object Eng. Unit", 95, std::nullopt, 4, 2, object(&BACnet_Object::unit)),
        BACnet_Field("BACnet object Position", 16, std::nullopt, 0, 4, object(&BACnet_Object::position)),
        BACnet_Field("BACnet object Length", 4, 0, 6, 1, object(&BACnet_Object::length)),
        BACnet_Field("BACnet object Start Bit", 4, std::nullopt, 14, 1,
                     [](BACnet_Object& o, const std::string& text) {
                         o.type = "Binary Input";
                         o.bit = text;
                     }),
        BDT_Port_Field(),

        CAN_Field("CAN receive CobID", false, CAN_Frame_CobID_Col, 385, 0, 4, 0x7FFFFFFF),
        CAN_Field("CAN receive Dimension", false, CAN_Frame_Dimension_Col, 4, 14, 1),
        CAN_Field("CAN receive TimeOut", false, Rec_Frame_Table().time_col, 100, 8, 4),
        CAN_Field("CAN send CobID", true, CAN_Frame_CobID_Col, 385, 0, 4, 0x7FFFFFFF),
        CAN_Field("CAN send Dimension", true, CAN_Frame_Dimension_Col, 4, 14, 1),
        CAN_Field("CAN send Timer Send", true, Send_Frame_Table().time_col, 100, 4, 4),

        CANopen_Field("SDO server Index", server, 1, 8192, 4, 2),
        CANopen_Field("SDO server SubIndex", server, 2, 10, 6, 1),
        CANopen_Field("SDO server NByte", server, 3, 4, 28, 1),
        CANopen_Field("SDO server Address B1", server, 5, 16, 20, 2),
        CANopen_Field("SDO client read Device ID", client_r, 1, 12, 7, 1),
        CANopen_Field("SDO client read Index", client_r, 2, 8193, 4, 2),
        CANopen_Field("SDO client read SubIndex", client_r, 3, 10, 6, 1),
        CANopen_Field("SDO client read NByte", client_r, 4, 4, 28, 1),
        CANopen_Field("SDO client read Poll Time", client_r, 5, 100, 8, 4),
        CANopen_Field("SDO client read Address B1", client_r, 7, 16, 20, 2),
        CANopen_Field("SDO client write Poll Time", client_w, 5, 100, 8, 4),
        CANopen_Field("SDO client write Address B1", client_w, 8, 16, 20, 2),
        CANopen_Field("Receive PDO COB-ID", rx, 1, 385, 0, 4),
        CANopen_Field("Receive PDO Dimension", rx, 2, 8, 28, 1),
        CANopen_Field("Receive PDO Address B1", rx, 4, 16, 12, 2),
        CANopen_Field("Receive PDO TimeOut", rx, 12, 100, 8, 4),
        CANopen_Field("Transmit PDO COB-ID", tx, 1, 385, 0, 4),
        CANopen_Field("Transmit PDO Send Time", tx, 12, 100, 8, 4),

        IEC_Field("IEC 61850 Position", 16, 8, int64_t{IEC_Slave} * 65536, iec(&IEC_Row::position)),
        IEC_Field("IEC 61850 Length", 4, 16, 0, iec(&IEC_Row::length)),
        IEC_Field("IEC 61850 Start Bit", 4, 12, 0,
                  [](IEC_Row& r, const std::string& text) {
                      r.type = "Digital (Bit)";
                      r.length = "1";
                      r.bit = text;
                  }),

        MQTT_Field("MQTT publish Dimension", true, Pub_Dimension, 16, 37, 2),
        MQTT_Field("MQTT publish Position", true, Pub_Position, 16, 33, 4, int64_t{MQTT_Slave} * 65536),
        MQTT_Field("MQTT publish Time", true, Pub_Time, 100, 41, 4),
        MQTT_Field("MQTT subscribe Dimension", false, Sub_Dimension, 16, 4, 4),
        MQTT_Field("MQTT subscribe Position", false, Sub_Position, 16, 0, 4, int64_t{MQTT_Slave} * 65536),
    };
}

// The model type is shared by the whole program, so it is set before each test and put back
// afterwards.
class Checked_Values : public testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        Set_Model_Type_For_Test(15);
    }
    void TearDown() override { Set_Model_Type_For_Test(built_model_); }
    // Read while the fixture is constructed, which happens before SetUp changes the type, so it
    // holds the value to restore.
    const int built_model_ = Model_Type();
};

// For every field and every text the check accepts, the image must hold the number the text stands
// for. A refused text is left alone, so the check may be stricter than the table of meanings, but
// not looser.
TEST_F(Checked_Values, WhatTheCheckAcceptsIsWhatTheImageHolds) {
    for (const Field& field : Checked_Fields()) {
        SCOPED_TRACE(field.name);
        // Without this a check that refuses everything would pass, as no text would be compared.
        ASSERT_TRUE(field.accepted(std::to_string(field.valid)));
        for (const Tricky_Text& t : Tricky_Texts(field.valid)) {
            if (!field.accepted(t.text)) continue;
            // With v = 16, "$10" must give 16 in an integer field, while a decimal field has no
            // number for it and must therefore refuse it.
            Value expected = field.reading == Reading::Integer ? t.integer : t.decimal;
            // Only an empty text may stand for a value of its own; any other text that
            // is no number must be refused.
            if (!expected && t.text.empty()) expected = field.no_number;
            // A missing value equals only another missing value, so a text that compiled to 0 does
            // not pass for one that compiled to nothing.
            EXPECT_EQ(field.compiled(t.text), expected) << "\"" << t.text << "\"";
        }
    }
}

// The texts of choice columns: whichever form the check holds a text for is
// the form the image gets.
TEST_F(Checked_Values, ChoiceTextsMeanTheSameToTheCheckAndTheImage) {
    const CAN_Frame_Table& rec = Rec_Frame_Table();
    for (const std::string type : {"2.0A (11 bits)", "2.0a (11 BITS)", " 2.0A (11 bits) ", "2.0B (29 bits)",
                                   "2.0b (29 bits)", " 2.0B (29 bits)", "2.0B(29 bits)", "CAN"}) {
        SCOPED_TRACE("CAN type \"" + type + "\"");
        // 2048 passes only as a 29-bit identifier, 2047 in either form.
        for (const std::string cob_id : {"2048", "2047"}) {
            GridCells grid(rec.col_count(), CAN_Frame_Rows + 1);
            Fill_Frame_Row(grid, rec, CAN_Frame_CobID_Col, cob_id);
            grid.set_cell(CAN_Frame_Type_Col, 1, type);
            // Refusing a type text is allowed; what is tested is that an accepted one means the
            // same on both sides.
            if (!Check_CAN_Frames(grid, rec)) continue;
            const std::optional<Bytes> image = CAN_Image(grid, false);
            ASSERT_TRUE(image);
            // Byte 3 holds the top bits of the little-endian CobID, and 0x80 there marks the
            // 29-bit form.
            EXPECT_EQ(image->at(3) & 0x80, cob_id == "2048" ? 0x80 : 0x00) << cob_id;
            // Once 2048 has been accepted, the type is known to be the 29-bit form. Going on to
            // 2047 would then expect a clear bit, which holds only for a type that refused 2048.
            break;
        }
    }

    // The Length a type allows is the Length the image keeps.
    for (const std::string type : {"Int", "Float", "FLOAT", " Float ", "Digital (Bit)", "digital (bit)", "Real"}) {
        for (const std::string length : {"1", "2", "4"}) {
            SCOPED_TRACE("IEC 61850 type \"" + type + "\", Length " + length);
            // Start Bit is "0" so that the bit types have one. The "N" and the position 0 leave
            // the type and the Length as the things being judged.
            const IEC_Row row{type, length, "N", "0", "0"};
            // The check decides which lengths go with a type; no list of the permitted pairs is
            // kept here.
            if (!IEC_Accepted(row, 100, 100)) continue;
            const std::optional<Bytes> entry = IEC_Entry(row);
            ASSERT_TRUE(entry);
            // Length is the 32-bit number at byte 16 of the entry. If the image read the type
            // differently from the check, a length fixed by the type would differ here.
            EXPECT_EQ(Little_Endian(*entry, 16, 4), std::stoi(length));
        }
    }

    // Position 5 fits only the 10 input bytes, 50 only the 100 output bytes.
    for (const std::string read_only : {"Y", "y", " Y", "N", ""}) {
        SCOPED_TRACE("IEC 61850 Read Only \"" + read_only + "\"");
        // With 10 inputs and 1 output, position 5 is within the inputs alone. If the check accepts
        // it, it has taken the row as read-only, and the number at byte 20 must be 1.
        const IEC_Row in_bytes{"Int", "1", read_only, "5", ""};
        if (IEC_Accepted(in_bytes, 10, 1)) {
            EXPECT_EQ(Little_Endian(*IEC_Entry(in_bytes), 20, 4), 1);
        }
        // The reverse case: with 10 inputs and 100 outputs, position 50 is within the outputs
        // alone, so accepting it means that the row is writable and byte 20 must hold 0.
        const IEC_Row out_bytes{"Int", "1", read_only, "50", ""};
        if (IEC_Accepted(out_bytes, 10, 100)) {
            EXPECT_EQ(Little_Endian(*IEC_Entry(out_bytes), 20, 4), 0);
        }
    }

    // The window lays out its FPort column as the image header says.
    for (const std::string fport : {"Variable", " Variable ", "VARIABLE", "variable", "Fixed", " Fixed", ""}) {
        SCOPED_TRACE("LoRa_FPort \"" + fport + "\"");
        XmlDocument pargen;
        ASSERT_TRUE(pargen.load_string("<Par_Gen><LoRa_FPort>" + fport + "</LoRa_FPort></Par_Gen>"));
        tables::LoRaWAN_Header header;
        ASSERT_TRUE(tables::Read_LoRaWAN_ParGen(pargen.root(), header));
        // The window keeps a yes or no and the header a mode, where 0 is the fixed one. Both read
        // the same element, so they have to agree for each spelling.
        EXPECT_EQ(Read_LoRa_Bounds(pargen.root()).FPortFixed, header.FPort_Mode == 0);
    }
}

// Flag texts a hand-edited file may hold, with whether a flag so written is set.
// One slave with the rules of a rule file, as the slave list reads them; every
// row of the file must be the slave's.
std::vector<Device> Slave_With_Rules(const XmlDocument& doc, int id, int model, const char* file_name) {
    Device slave;
    slave.ID = id;
    // The rule reader works on a list of devices and hands each row to the one with its ID, so the
    // single slave is put in a list.
    std::vector<Device> devices = {slave};
    // Comes before the reading, which fills the lists created here.
    Create_Rule_Lists(devices[0], model);
    std::vector<Unowned_Rule_Row> unowned;
    EXPECT_TRUE(Read_Rule_File(doc, model, file_name, devices, unowned));
    // A row left over would have another ID than the slave, and the flags compared later would
    // then be missing for the wrong reason.
    EXPECT_TRUE(unowned.empty());
    return devices;
}

// A spelling and whether it counts as set. Blanks around the letter and its case do not matter,
// but "YES" and "1" are not set.
struct Flag_Text {
    std::string text;
    bool set;
};
const Flag_Text Flag_Texts[] = {{"Y", true},  {"y", true}, {" Y ", true},  {"Y ", true}, {"\ty", true}, {"N", false},
                                {"n", false}, {"", false}, {"YES", false}, {"1", false}, {"X", false},  {"Y Y", false}};

// A LoRaWAN check-box cell shows ticked exactly when the image takes its flag
// as set, after loading and after its row was moved, and what the window then
// writes back compiles as it is shown.
TEST_F(Checked_Values, LoRaWANFlagsShowAsTheImageTakesThem) {
    using namespace lorawan;
    // Ties a grid column to its attribute in the file and its bit in the compiled rule.
    struct Flag_Column {
        bool uplink;
        int col;
        const char* attribute;
        uint8_t bit;  // 0 for Enable: the rule is compiled or not
    };
    const Flag_Column columns[] = {{true, Up_Enable, "Enable", 0},
                                   {true, Up_OnChange, "OnChange", 1},
                                   {true, Up_OnCMD, "OnCMD", 2},
                                   {true, Up_OnTimer, "OnTimer", 4},
                                   {false, Down_Enable, "Enable", 0}};
    // What the image takes from a file: whether the row is compiled, and its flag.
    auto compiled = [](const XmlDocument& doc, const Flag_Column& c) {
        tables::LoRaWAN_Tables t;
        // Set like in the field test, so that the rule of 4 bytes is read under the same payload
        // limit.
        t.Header.Max_Payload_Size = LoRa_Payload;
        EXPECT_TRUE(tables::Read_LoRaWAN_Access(doc, "LoRaWAN_SetAccess.xml", t));
        const std::vector<tables::LoRaWAN_Entry>& rules = c.uplink ? t.Uplink : t.Downlink;
        // Enable leaves no bit behind; its effect is whether the rule exists.
        if (c.bit == 0) return !rules.empty();
        return !rules.empty() && (rules[0].Flags & c.bit) != 0;
    };
    for (const Flag_Column& c : columns) {
        for (const Flag_Text& f : Flag_Texts) {
            SCOPED_TRACE(std::string(c.attribute) + " \"" + f.text + "\"");
            // The row has no Enable unless that is the flag under test. The other columns still
            // expect a compiled rule, so a missing Enable must count as enabled.
            const std::string row =
                R"(<row StartByte="0" NumByte="4" Time="60" )" + std::string(c.attribute) + "=\"" + f.text + "\"/>";
            XmlDocument doc;
            ASSERT_TRUE(doc.load_string(c.uplink ? "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + row +
                                                       "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>"
                                                 : "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink>" + row +
                                                       "</LoRaWAN_Downlink></LoRaWAN_Set_Access>"));
            // Settles first what the image makes of the text. The later comparisons with f.set
            // rest on this, so the test ends here if it fails.
            ASSERT_EQ(compiled(doc, c), f.set);

            GridCells up, down;
            Setup_LoRa_Columns(up, down);
            Reset_LoRa_Rows(up);
            Reset_LoRa_Rows(down);
            ASSERT_EQ(Load_LoRa_Access(doc, up, down), 0);
            GridCells& grid = c.uplink ? up : down;
            EXPECT_EQ(grid.check_state(c.col, 1), f.set);
            XmlDocument saved;
            Write_LoRa_Access(up, down, saved);
            // Compiles the file the window wrote without an edit: opening and saving alone must
            // not change a flag.
            EXPECT_EQ(compiled(saved, c), f.set) << "saved unchanged";

            // Insert Row moves the row down by its check states.
            Grid_Insert_Row_Check(1, grid, true);
            // Row 1 is now the inserted one and the loaded rule is in row 2.
            EXPECT_EQ(grid.check_state(c.col, 2), f.set) << "moved";
            // Takes the inserted row out again, so the rule is back in row 1 before it is saved.
            Grid_Delete_Row_Check(1, grid, true);
            Write_LoRa_Access(up, down, saved);
            EXPECT_EQ(compiled(saved, c), f.set) << "saved after a move";
        }
    }
}

// An MQTT publish flag shows ticked, in the slave's tables and in the view,
// exactly when the image takes it as set; the Time is checked exactly when
// the image sends the rule on its timer.
TEST_F(Checked_Values, MQTTFlagsShowAndCheckAsTheImageTakesThem) {
    using namespace mqtt;
    struct Flag_Column {
        int col;
        const char* attribute;
        uint32_t bit;  // 0 for Retained, which has a byte of its own
    };
    // The bits match those of the LoRaWAN flags: 1 on change, 2 on command, 4 on the timer.
    const Flag_Column columns[] = {{Pub_Retained, "Retained", 0},
                                   {Pub_OnChange, "OnChange", 1},
                                   {Pub_OnCMD, "OnCMD", 2},
                                   {Pub_OnTimer, "OnTimer", 4}};
    auto compiled = [](const XmlDocument& doc, const Flag_Column& c) {
        tables::TMQTT m;
        EXPECT_TRUE(tables::Read_MQTT_Set_Topic(doc, "MQTT_Set_Topic.xml", {{MQTT_Slave, 16, 16}}, m));
        // A flag can be read only from a rule that was compiled, so a lost row counts as not set.
        if (m.Publish_Data.size() != 1) return false;
        const tables::TMQTT_Publish_Data& p = m.Publish_Data[0];
        return c.bit == 0 ? p.Retained == 1 : (p.Options & c.bit) != 0;
    };
    for (const Flag_Column& c : columns) {
        for (const Flag_Text& f : Flag_Texts) {
            SCOPED_TRACE(std::string(c.attribute) + " \"" + f.text + "\"");
            // Time is 0 on purpose: it is acceptable until the rule is sent on its timer, which
            // the check further down makes use of.
            std::string attributes = R"(Topic="t" Retained="N" QoS="0" DataType="String" Dimension="10" )"
                                     R"(Position="0" Template="$VALUE$" Time="0" Mnemonic="m")";
            const std::string flag = std::string(c.attribute) + "=\"" + f.text + "\"";
            // Retained is already in the text and an attribute may appear only once in an element,
            // so it is replaced; 12 is the length of Retained="N". The other flags are absent and
            // can be appended.
            if (c.bit == 0) {
                attributes.replace(attributes.find(R"(Retained="N")"), 12, flag);
            } else {
                attributes += " " + flag;
            }
            XmlDocument doc;
            ASSERT_TRUE(doc.load_string("<MQTT_Set_Topic><MQTT_Publish><row ID_PROFIBUS=\"" +
                                        std::to_string(MQTT_Slave) + "\" " + attributes +
                                        "/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"));
            ASSERT_EQ(compiled(doc, c), f.set);

            // The slave's tables, primed from the rules the slave list read.
            std::vector<Device> devices = Slave_With_Rules(doc, MQTT_Slave, 15, "MQTT_Set_Topic.xml");
            GridCells pub, sub;
            Setup_MQTT_Columns(pub, sub);
            Set_MQTT_Layout(pub, sub, false);
            Reset_MQTT_Rows(pub);
            Reset_MQTT_Rows(sub);
            ASSERT_EQ(Put_MQTT_Rules(pub, sub, *devices[0].MQTT_Publish_List, {}), 0);
            EXPECT_EQ(pub.check_state(c.col, 1), f.set);
            // Runs for the timer flag alone, since that is the one that makes the Time matter.
            if (c.col == Pub_OnTimer) {
                EXPECT_EQ(static_cast<bool>(Check_MQTT_Topics(pub, sub, MQTT_Bytes, MQTT_Bytes, 15)), !f.set)
                    << "a Time of 0 is refused exactly when the rule is sent on its timer";
            }
            // Takes the rules back from the grid, so the file saved next shows what the check
            // boxes held and not what was loaded.
            devices[0].MQTT_Publish_List = MQTT_Publish_From_Rows(pub);
            XmlDocument saved;
            Write_Rule_File(devices, 15, saved, {});
            EXPECT_EQ(compiled(saved, c), f.set) << "saved by the slave list";

            // The view of the saved file.
            GridCells view_pub, view_sub;
            Setup_MQTT_Columns(view_pub, view_sub);
            // The view uses the other layout, so the flag columns are tested under both.
            Set_MQTT_Layout(view_pub, view_sub, true);
            Reset_MQTT_Rows(view_pub);
            Reset_MQTT_Rows(view_sub);
            ASSERT_TRUE(Load_MQTT_View(view_pub, view_sub, doc, "MQTT_Set_Topic.xml"));
            EXPECT_EQ(view_pub.check_state(c.col, 1), f.set) << "view";
        }
    }
}

// An IEC 61850 variable's Enable, Swap and SwapWord flags (set by exactly "Y")
// and its Read Only flag (set by "Y" trimmed, in any letter case) show ticked,
// in the slave's table and in the view, exactly when the image takes them as
// set; an enabled row is checked and counted towards the slave list's limit,
// and one that is not is neither.
TEST_F(Checked_Values, IEC61850FlagsShowCheckAndCountAsTheImageTakesThem) {
    using namespace iec61850;
    struct Flag_Column {
        int col;
        const char* attribute;
        uint32_t option;  // 0 for Enable, which decides whether the row is compiled at all; 8 for Read Only
    };
    const Flag_Column columns[] = {
        {Col_Enable, "Enable", 0}, {Col_Swap, "Swap", 1}, {Col_SwapWord, "SwapWord", 2}, {Col_ReadOnly, "ReadOnly", 8}};
    for (const Flag_Column& c : columns) {
        for (const Flag_Text& any_case : Flag_Texts) {
            // Read Only goes by the shared table; the other flags are set by the exact text "Y".
            // So " Y " sets Read Only but not Swap, Swap Word or Enable.
            const Flag_Text f{any_case.text, c.option == 8 ? any_case.set : any_case.text == "Y"};
            SCOPED_TRACE(std::string(c.attribute) + " \"" + f.text + "\"");
            std::string attributes = R"(Enable="Y" Name="V" Type="Int" Length="2" ReadOnly="N" Position="0" )"
                                     R"(StartBit="" Conversion="None" MultiplicationFactor="None" Swap="N" )"
                                     R"(SwapWord="N" Mnemonic="m")";
            // Enable starts as "Y" so that the row is compiled while another flag is tested; the
            // others start as "N".
            const std::string old_flag = std::string(c.attribute) + (c.option == 0 ? "=\"Y\"" : "=\"N\"");
            // The blank in front makes the search match a whole attribute name. Enable stands
            // first and has no blank before it: the search then finds nothing, and npos + 1 wraps
            // to 0, which is its place. It must therefore stay the first attribute.
            attributes.replace(attributes.find(" " + old_flag) + 1, old_flag.size(),
                               std::string(c.attribute) + "=\"" + f.text + "\"");
            XmlDocument doc;
            ASSERT_TRUE(doc.load_string("<IEC61850_Variables><row ID_PROFIBUS=\"" + std::to_string(IEC_Slave) + "\" " +
                                        attributes + "/></IEC61850_Variables>"));
            auto variables = tables::Read_IEC61850_Variables(doc, "IEC61850_Variables.xml", {{IEC_Slave, 16, 16}}, '.');
            ASSERT_TRUE(variables) << variables.message();
            // Enable shows in the number of variables, Read Only in a member of its own and the
            // two swaps as bits of Options.
            const bool compiled_set = c.option == 0   ? variables->size() == 1
                                      : c.option == 8 ? variables->size() == 1 && (*variables)[0].Read_Only == 1
                                                      : variables->size() == 1 && ((*variables)[0].Options & c.option);
            EXPECT_EQ(compiled_set, f.set) << "image";

            std::vector<Device> devices = Slave_With_Rules(doc, IEC_Slave, 14, "IEC61850_Variables.xml");
            // The slave list keeps a row that is not enabled, while the image drops it. Otherwise
            // opening and saving a project would lose such rows.
            ASSERT_EQ(devices[0].IEC61850_Server_List->size(), 1u);
            GridCells grid;
            Setup_IEC61850_Columns(grid);
            Reset_IEC61850_Rows(grid);
            ASSERT_EQ(Put_IEC61850_Rules(grid, *devices[0].IEC61850_Server_List), 0);
            EXPECT_EQ(grid.check_state(c.col, 1), f.set) << "the slave's table";

            GridCells view;
            Setup_IEC61850_Columns(view);
            Reset_IEC61850_Rows(view);
            ASSERT_TRUE(Load_IEC61850_View(view, doc, "IEC61850_Variables.xml"));
            EXPECT_EQ(view.check_state(c.col, 1), f.set) << "view";

            if (c.option == 0) {
                // A position past the slave's bytes is refused exactly when the row is enabled.
                grid.set_cell(Col_Position, 1, "99");
                // The slave has 10 bytes each way here, so position 99 cannot fit; a row that is
                // not enabled passes because its cells are not held against the slave.
                EXPECT_EQ(static_cast<bool>(Check_IEC61850_Variables(grid, 10, 10, '.')), !f.set) << "check";
                devices[0].IEC61850_Server_List->assign(51, (*devices[0].IEC61850_Server_List)[0]);
                // A value returned means that the list was refused. The 51 rules are alike, so
                // they are over the limit together when enabled and count as none when not.
                EXPECT_EQ(check_IDs(devices, 14).has_value(), f.set) << "51 rules over the limit of 50";
            }
        }
    }
}

}  // namespace
