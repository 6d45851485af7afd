/*
 * Checks how the slave list is written to and read from its XML, and the same for the two watchdog
 * texts of the options. The slave tests get their XML from the writer through written() or by hand
 * from minimal_device(), and pass it through read_text(), so document and status are handled in
 * one place. An optional value that is missing or unreadable takes a default, while a bad required
 * value or a count beyond an array stops the load with a message naming file, slave and element.
 * The model number decides whether CAN frames take part.
 */
#include "profibus/net_profi_file.h"

#include <gtest/gtest.h>

#include "platform/xml_document.h"

namespace {

using platform::Status;
using platform::XmlDocument;

// Goes into messages and the error's file field; the tests hand over parsed documents and open
// nothing there.
constexpr const char* kFile = "/proj/Net_Profi.xml";

// One GSD module and one hand-typed module with two configuration bytes.
Device small_slave() {
    Device d;
    d.ID = 3;
    d.ID_Modbus = 4;
    d.Nome_GDS = "ABC0815.gsd";
    d.Model_N = "Valve";
    d.Vendor_N = "Acme";
    d.Index_N = 2069;
    d.Prm_Data_Len = 2;
    d.Prm_Data = {0, 16};
    // Differs from Prm_Data in its second value, so that swapping the two lists would show.
    d.Prm_Data_Modify = {0, 17};
    d.Num_Inp = 2;
    d.Num_Out = 1;
    d.Mod_Sel.push_back(TModulo{7, "", 0, {}});
    // Manual_Module_Reference marks the hand-typed module; it carries a name and configuration
    // bytes, the GSD module before it just a reference.
    TModulo manual{Manual_Module_Reference, "Own", 2, {}};
    manual.Data_Conf_Mod[0] = 0x10;
    manual.Data_Conf_Mod[1] = 0x20;
    d.Mod_Sel.push_back(manual);
    TModulo_Prm_Data block;
    block.Len_User_Prm_Data = 1;
    block.User_Prm_Data[0] = 9;
    // One block per entry of Mod_Sel, in the same order: the GSD module's block has one byte, the
    // other is empty.
    d.Prm_Data_Module = {block, TModulo_Prm_Data{}};
    d.TO_Modbus = 1000;
    d.Use_Usr_PRM_Manually = true;
    d.Len_Usr_PRM_Manually = 2;
    d.Data_Usr_PRM_Manually[0] = 255;
    d.Data_Usr_PRM_Manually[1] = 1;
    d.Reset_Data_PROFI = 1;
    d.Send_in_Broadcast = true;
    return d;
}

std::string written(const std::vector<Device>& devices, int model) {
    XmlDocument doc;
    Write_Net_Profi(devices, model, doc);
    return doc.to_string();
}

Status read_text(const std::string& xml, int model, std::vector<Device>& out) {
    XmlDocument doc;
    // A text that does not parse fails here, so a bad status from the reader can be told from a
    // slip in the test's XML.
    EXPECT_TRUE(doc.load_string(xml).ok()) << xml;
    return Read_Net_Profi(doc, model, kFile, out);
}

std::vector<Device> read_ok(const std::string& xml, int model) {
    std::vector<Device> out;
    Status s = read_text(xml, model, out);
    EXPECT_TRUE(s.ok()) << s.message();
    return out;
}

// A device element holding only the required values.
std::string minimal_device(const std::string& extra = "", const std::string& mod_sel = "<Mod_Sel/>") {
    // Leaves the optional elements out, so a test adds just those it is about; `mod_sel` is a
    // parameter because Mod_Sel itself is required.
    return "<Device><ID>9</ID><Name_GSD>x.gsd</Name_GSD><Model_N>M</Model_N><Vendor_N>V</Vendor_N>"
           "<Index_N>1</Index_N><Num_Inp>0</Num_Inp><Num_Out>0</Num_Out>" +
           mod_sel + extra + "</Device>";
}

Device read_one(const std::string& device_xml, int model = 0) {
    auto devices = read_ok("<NETWORK_PROFIBUS>" + device_xml + "</NETWORK_PROFIBUS>", model);
    EXPECT_EQ(devices.size(), 1u);
    // An empty Device stands in when nothing was read, so the test reports failures instead of
    // indexing an empty vector.
    return devices.empty() ? Device{} : devices[0];
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match. A text that is not there fails the test, since the case would
    // otherwise run on unchanged XML.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(NetProfiFile, WritesTheExactElementTree) {
    // Flags are written as 0 or 1, bytes in decimal (0x10 as 16), and an empty list as an empty
    // element. The two modules show both forms: the GSD module has length 0 and no bytes, the
    // hand-typed one has its name, length and bytes.
    EXPECT_EQ(written({small_slave()}, 0),
              "<NETWORK_PROFIBUS><Device><ID>3</ID><ID_Modbus>4</ID_Modbus><Enable_Sync>0</Enable_Sync>"
              "<Enable_Freeze>0</Enable_Freeze><Reset_Data_PROFI>1</Reset_Data_PROFI>"
              "<Reset_Data_Modbus>0</Reset_Data_Modbus><TO_Modbus>1000</TO_Modbus>"
              "<Use_Usr_PRM_Manually>1</Use_Usr_PRM_Manually><Len_Usr_PRM_Manually>2</Len_Usr_PRM_Manually>"
              "<Data_Usr_PRM_Manually><Byte_PRM>255</Byte_PRM><Byte_PRM>1</Byte_PRM></Data_Usr_PRM_Manually>"
              "<Name_GSD>ABC0815.gsd</Name_GSD><Model_N>Valve</Model_N><Vendor_N>Acme</Vendor_N>"
              "<Index_N>2069</Index_N><Prm_Data_Len>2</Prm_Data_Len><Prm_Data><Prm>0</Prm><Prm>16</Prm></Prm_Data>"
              "<Prm_Data_Modify><Prm>0</Prm><Prm>17</Prm></Prm_Data_Modify><Num_Inp>2</Num_Inp><Num_Out>1</Num_Out>"
              "<Mod_Sel><Module><Refer>7</Refer><Desc_Mod/><Len_Conf_Mod>0</Len_Conf_Mod><Data_Conf_Mod/></Module>"
              "<Module><Refer>268435455</Refer><Desc_Mod>Own</Desc_Mod><Len_Conf_Mod>2</Len_Conf_Mod>"
              "<Data_Conf_Mod><Byte_Conf>16</Byte_Conf><Byte_Conf>32</Byte_Conf></Data_Conf_Mod></Module></Mod_Sel>"
              "<Mod_Sel_Prm><Module><Len_Data_Prm>1</Len_Data_Prm><Data_Prm><Data>9</Data></Data_Prm></Module>"
              "<Module><Len_Data_Prm>0</Len_Data_Prm><Data_Prm/></Module></Mod_Sel_Prm>"
              "<Min_Slave_Intervall>0</Min_Slave_Intervall><Mod_Conf_readed_from_Dev>0</Mod_Conf_readed_from_Dev>"
              "<Send_in_Broadcast>1</Send_in_Broadcast></Device></NETWORK_PROFIBUS>");
    EXPECT_EQ(written({}, 0), "<NETWORK_PROFIBUS/>");
    EXPECT_TRUE(read_ok(written({}, 0), 0).empty());
}

TEST(NetProfiFile, RoundTripsEveryModelsSlaves) {
    Device can = small_slave();
    can.Num_Rec_Frames_CAN = 2;
    can.Def_Rec_Frame_CAN[0] = {"100", "2.0A (11 bits)", "8", "500", "Speed", {"1", "2", "0", "0", "0", "0", "0", "0"}};
    can.Def_Rec_Frame_CAN[1].Cob_ID = "101";
    can.Num_Send_Frames_CAN = 1;
    can.Def_Send_Frame_CAN[0] = {
        "200", "2.0B (29 bits)", "2", "On Timer", "100", "Out", {"2", "1", "", "", "", "", "", ""}};

    for (int model : {0, 3, 7, 11, 12, 14, 15, 17}) {
        SCOPED_TRACE(model);
        // CAN frames go in just for models that store them; for another model the reader drops
        // them and the comparison would fail.
        Device a = Model_Has_CAN_Frames(model) ? can : small_slave();
        Device b = small_slave();
        b.ID = 5;
        // The second slave has empty lists, while its Prm_Data_Len stays 2: length and list have
        // their own elements and are read independently.
        b.Mod_Sel.clear();
        b.Prm_Data_Module.clear();
        b.Prm_Data.clear();
        Create_Rule_Lists(a, model);
        Create_Rule_Lists(b, model);
        const std::vector<Device> devices = {a, b};
        EXPECT_EQ(read_ok(written(devices, model), model), devices);
    }
}

TEST(NetProfiFile, CanElementsBelongToModels11And12Only) {
    Device d = small_slave();
    d.Num_Rec_Frames_CAN = 1;
    d.Def_Rec_Frame_CAN[0].Cob_ID = "5";
    const std::string with_can = written({d}, 11);
    EXPECT_NE(with_can.find("<Num_Rec_Frames_CAN>1</Num_Rec_Frames_CAN>"), std::string::npos);
    // Not one CAN element is written for model 0, although the slave holds a frame.
    EXPECT_EQ(written({d}, 0).find("CAN"), std::string::npos);
    // Read in another model, the frames are ignored and so dropped at the next save.
    const Device other = read_ok(with_can, 0)[0];
    EXPECT_EQ(other.Num_Rec_Frames_CAN, 0);
    EXPECT_EQ(other.Def_Rec_Frame_CAN[0].Cob_ID, "");
}

TEST(NetProfiFile, MissingOptionalValuesTakeTheirDefaults) {
    // The second module has no reference at all and reads as 0. ID_Modbus falls back to the
    // slave's ID, 9, and TO_Modbus to 1000.
    const Device d = read_one(minimal_device("", "<Mod_Sel><Module><Refer>3</Refer></Module><Module/></Mod_Sel>"));
    EXPECT_EQ(d.ID, 9);
    EXPECT_EQ(d.ID_Modbus, 9);
    EXPECT_EQ(d.TO_Modbus, 1000);
    EXPECT_EQ(d.Ena_Sync, 0);
    EXPECT_EQ(d.Reset_Data_Modbus, 0);
    EXPECT_FALSE(d.Use_Usr_PRM_Manually);
    EXPECT_EQ(d.Len_Usr_PRM_Manually, 0);
    EXPECT_EQ(d.Data_Usr_PRM_Manually, (std::array<uint8_t, User_Prm_Bytes>{}));
    EXPECT_TRUE(d.Prm_Data.empty());
    EXPECT_EQ(d.Prm_Data_Len, 0);
    ASSERT_EQ(d.Mod_Sel.size(), 2u);
    EXPECT_EQ(d.Mod_Sel[0].Riferimanto, 3);
    EXPECT_EQ(d.Mod_Sel[1].Riferimanto, 0);
    // No Mod_Sel_Prm: one empty block per module.
    EXPECT_EQ(d.Prm_Data_Module, std::vector<TModulo_Prm_Data>(2));
    EXPECT_FALSE(d.Mod_Conf_readed_from_Slave);
    EXPECT_FALSE(d.Send_in_Broadcast);
    EXPECT_FALSE(d.BACnet_Object_Read_List.has_value());

    // A value that is no number counts as missing. A number too large for its byte is cut instead:
    // 257 is 0x101 and leaves 1.
    const Device bad =
        read_one(minimal_device("<ID_Modbus>x</ID_Modbus><TO_Modbus></TO_Modbus>"
                                "<Reset_Data_PROFI>257</Reset_Data_PROFI>"));
    EXPECT_EQ(bad.ID_Modbus, 9);
    EXPECT_EQ(bad.TO_Modbus, 1000);
    EXPECT_EQ(bad.Reset_Data_PROFI, 1);  // the low eight bits
}

TEST(NetProfiFile, OnlyTheText1SetsAFlag) {
    // The text is compared as it stands, without trimming or number parsing, so even " 1" and "01"
    // mean off.
    for (const char* text : {"true", " 1", "1 ", "01", "", "Y"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_one(minimal_device(std::string("<Use_Usr_PRM_Manually>") + text + "</Use_Usr_PRM_Manually>"))
                         .Use_Usr_PRM_Manually);
    }
    EXPECT_TRUE(read_one(minimal_device("<Send_in_Broadcast>1</Send_in_Broadcast>")).Send_in_Broadcast);
}

TEST(NetProfiFile, ModulesByReferenceAndByHand) {
    // 268435455 is the mark of a hand-typed module. One less is an ordinary GSD reference, so its
    // description and bytes are dropped on reading.
    const Device d = read_one(
        minimal_device("",
                       "<Mod_Sel><Module>7</Module>"
                       "<Module><Refer>268435454</Refer><Desc_Mod>junk</Desc_Mod><Len_Conf_Mod>3</Len_Conf_Mod>"
                       "<Data_Conf_Mod><Byte_Conf>1</Byte_Conf></Data_Conf_Mod></Module>"
                       "<Module><Refer>268435455</Refer><Desc_Mod>Mine</Desc_Mod><Len_Conf_Mod>2</Len_Conf_Mod>"
                       "<Data_Conf_Mod><Byte_Conf>300</Byte_Conf><Byte_Conf>abc</Byte_Conf><Byte_Conf>5</Byte_Conf>"
                       "</Data_Conf_Mod></Module></Mod_Sel>"));
    ASSERT_EQ(d.Mod_Sel.size(), 3u);
    EXPECT_EQ(d.Mod_Sel[0], (TModulo{7, "", 0, {}}));          // the older form: the reference as own text
    EXPECT_EQ(d.Mod_Sel[1], (TModulo{268435454, "", 0, {}}));  // a GSD module keeps nothing else
    const TModulo& m = d.Mod_Sel[2];
    EXPECT_EQ(m.Riferimanto, 268435455);
    EXPECT_EQ(m.Desc_Mod, "Mine");
    EXPECT_EQ(m.Len_Conf_Mod, 2);
    // The byte count read does not follow Len_Conf_Mod; a byte keeps its low eight bits.
    EXPECT_EQ(m.Data_Conf_Mod[0], 44);
    EXPECT_EQ(m.Data_Conf_Mod[1], 0);
    EXPECT_EQ(m.Data_Conf_Mod[2], 5);
}

TEST(NetProfiFile, ListsOfNumbersAndModuleBlocks) {
    // One unreadable entry empties the whole Prm_Data list, unlike a configuration byte, which
    // turns to 0 by itself. Hex is accepted: 0x10 reads as 16.
    const Device d = read_one(minimal_device(
        "<Prm_Data><Prm>1</Prm><Prm>x</Prm></Prm_Data><Prm_Data_Modify><Prm>1</Prm><Prm>0x10</Prm></Prm_Data_Modify>"
        "<Mod_Sel_Prm><Module><Len_Data_Prm>1</Len_Data_Prm><Data_Prm><Data>4</Data></Data_Prm></Module>"
        "<Module><Len_Data_Prm>z</Len_Data_Prm><Data_Prm/></Module>"
        "<Module><Len_Data_Prm>0</Len_Data_Prm><Data_Prm/></Module></Mod_Sel_Prm>",
        "<Mod_Sel><Module>1</Module><Module>2</Module></Mod_Sel>"));
    EXPECT_TRUE(d.Prm_Data.empty());
    EXPECT_EQ(d.Prm_Data_Modify, (std::vector<int32_t>{1, 16}));
    // The reader does not match the two module lists.
    EXPECT_EQ(d.Mod_Sel.size(), 2u);
    ASSERT_EQ(d.Prm_Data_Module.size(), 3u);
    EXPECT_EQ(d.Prm_Data_Module[0].Len_User_Prm_Data, 1);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[0], 4);
    EXPECT_EQ(d.Prm_Data_Module[1].Len_User_Prm_Data, 0);

    // A block without Data_Prm gives one empty block per module.
    const Device lacking = read_one(
        minimal_device("<Mod_Sel_Prm><Module><Len_Data_Prm>1</Len_Data_Prm><Data_Prm><Data>4</Data></Data_Prm></Module>"
                       "<Module><Len_Data_Prm>1</Len_Data_Prm></Module></Mod_Sel_Prm>",
                       "<Mod_Sel><Module>1</Module><Module>2</Module><Module>3</Module></Mod_Sel>"));
    // The good first block is discarded as well, and the number of blocks comes from the three
    // modules, not from the two blocks in the file.
    EXPECT_EQ(lacking.Prm_Data_Module, std::vector<TModulo_Prm_Data>(3));
}

// The text goes in unescaped, so it may itself hold elements, which frame_list relies on.
std::string children(const char* name, int count, const char* text) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string("<") + name + ">" + text + "</" + name + ">";
    return out;
}

std::string frame_list(const char* name, const char* frame, int count) {
    return std::string("<") + name + ">" + children(frame, count, "<Cob_ID>1</Cob_ID>") + "</" + name + ">";
}

std::string manual_module(const std::string& len, int bytes) {
    // The stated length and the real number of bytes are separate arguments, so a case can spoil
    // one and leave the other valid.
    return "<Module><Refer>268435455</Refer><Len_Conf_Mod>" + len + "</Len_Conf_Mod><Data_Conf_Mod>" +
           children("Byte_Conf", bytes, "2") + "</Data_Conf_Mod></Module>";
}

std::string prm_block(const std::string& len, int bytes) {
    return "<Module><Len_Data_Prm>" + len + "</Len_Data_Prm><Data_Prm>" + children("Data", bytes, "1") +
           "</Data_Prm></Module>";
}

TEST(NetProfiFile, FixedArraysTakeNoMoreThanTheyHold) {
    // Each list filled to the brim reads whole.
    const Device full = read_one(
        minimal_device("<Len_Usr_PRM_Manually>237</Len_Usr_PRM_Manually><Data_Usr_PRM_Manually>" +
                           children("Byte_PRM", 237, "7") + "</Data_Usr_PRM_Manually><Mod_Sel_Prm>" +
                           prm_block("245", 245) + "</Mod_Sel_Prm><Num_Rec_Frames_CAN>50</Num_Rec_Frames_CAN>" +
                           frame_list("Def_Rec_Frames_CAN", "Def_Rec_Frame_CAN", 50),
                       "<Mod_Sel>" + manual_module("21", 21) + "</Mod_Sel>"),
        11);
    // These are the largest counts that load: 237, 21, 245 and 50. The last element of each list
    // is checked too. Model 11 is needed for the frames to be read at all.
    EXPECT_EQ(full.Len_Usr_PRM_Manually, 237);
    EXPECT_EQ(full.Data_Usr_PRM_Manually[236], 7);
    EXPECT_EQ(full.Mod_Sel[0].Len_Conf_Mod, 21);
    EXPECT_EQ(full.Mod_Sel[0].Data_Conf_Mod[20], 2);
    ASSERT_EQ(full.Prm_Data_Module.size(), 1u);
    EXPECT_EQ(full.Prm_Data_Module[0].Len_User_Prm_Data, 245);
    EXPECT_EQ(full.Prm_Data_Module[0].User_Prm_Data[244], 1);
    EXPECT_EQ(full.Num_Rec_Frames_CAN, 50);
    EXPECT_EQ(full.Def_Rec_Frame_CAN[49].Cob_ID, "1");

    // One more than an array holds, or a count outside it, would be cut by the
    // next save: the load stops and names the file, the slave, the element and the count.
    struct Case {
        std::string extra, mod_sel;
        int model;
        // Both are searched for in the message, the element behind a quotation mark and the count
        // behind "holds ".
        std::string element, count;
    };
    // Left open: a case adds a second, bad module and the closing tag, so the message has to say
    // module 2.
    const std::string two_modules = "<Mod_Sel><Module><Refer>7</Refer></Module>";
    // Stated count and real list are limited separately, so 50 stated frames with 51 elements
    // still stop the load, and a negative count does as well. Where the element text goes on with
    // "of module 2" it includes the closing quotation mark of the name, as the search adds just
    // the opening one. Modules count from 1.
    const std::vector<Case> cases = {
        {"<Len_Usr_PRM_Manually>238</Len_Usr_PRM_Manually>", "<Mod_Sel/>", 0, "Len_Usr_PRM_Manually", "238"},
        {"<Len_Usr_PRM_Manually>-1</Len_Usr_PRM_Manually>", "<Mod_Sel/>", 0, "Len_Usr_PRM_Manually", "-1"},
        {"<Data_Usr_PRM_Manually>" + children("Byte_PRM", 238, "7") + "</Data_Usr_PRM_Manually>", "<Mod_Sel/>", 0,
         "Data_Usr_PRM_Manually", "238"},
        {"", two_modules + manual_module("22", 2) + "</Mod_Sel>", 0, "Len_Conf_Mod\" of module 2", "22"},
        {"", two_modules + manual_module("-4", 2) + "</Mod_Sel>", 0, "Len_Conf_Mod\" of module 2", "-4"},
        {"", two_modules + manual_module("2", 22) + "</Mod_Sel>", 0, "Data_Conf_Mod\" of module 2", "22"},
        {"<Mod_Sel_Prm>" + prm_block("0", 0) + prm_block("246", 1) + "</Mod_Sel_Prm>", "<Mod_Sel/>", 0,
         "Len_Data_Prm\" of module 2", "246"},
        {"<Mod_Sel_Prm>" + prm_block("0", 0) + prm_block("1", 246) + "</Mod_Sel_Prm>", "<Mod_Sel/>", 0,
         "Data_Prm\" of module 2", "246"},
        {"<Num_Rec_Frames_CAN>51</Num_Rec_Frames_CAN>" + frame_list("Def_Rec_Frames_CAN", "Def_Rec_Frame_CAN", 51),
         "<Mod_Sel/>", 11, "Num_Rec_Frames_CAN", "51"},
        {"<Num_Rec_Frames_CAN>50</Num_Rec_Frames_CAN>" + frame_list("Def_Rec_Frames_CAN", "Def_Rec_Frame_CAN", 51),
         "<Mod_Sel/>", 11, "Def_Rec_Frames_CAN", "51"},
        {"<Num_Send_Frames_CAN>60</Num_Send_Frames_CAN>", "<Mod_Sel/>", 12, "Num_Send_Frames_CAN", "60"},
        {"<Num_Send_Frames_CAN>-1</Num_Send_Frames_CAN>", "<Mod_Sel/>", 12, "Num_Send_Frames_CAN", "-1"},
        {"<Num_Send_Frames_CAN>3</Num_Send_Frames_CAN>" + frame_list("Def_Send_Frames_CAN", "Def_Send_Frame_CAN", 70),
         "<Mod_Sel/>", 12, "Def_Send_Frames_CAN", "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + " " + c.count);
        std::vector<Device> out;
        const Status s =
            read_text("<NETWORK_PROFIBUS>" + minimal_device(c.extra, c.mod_sel) + "</NETWORK_PROFIBUS>", c.model, out);
        ASSERT_FALSE(s.ok());
        const std::string& m = s.message();
        EXPECT_NE(m.find(kFile), std::string::npos) << m;
        EXPECT_NE(m.find("slave 1 (ID 9)"), std::string::npos) << m;
        EXPECT_NE(m.find("\"" + c.element), std::string::npos) << m;
        EXPECT_NE(m.find("holds " + c.count), std::string::npos) << m;
    }

    // The writer never writes more bytes than an array holds, whatever a count says.
    Device big = small_slave();
    big.Len_Usr_PRM_Manually = 300;
    // Counts beyond the arrays are cut on writing: 40 configuration bytes to 21, 1000 parameter
    // bytes to 245, 70 frames to 50. Negative counts write an empty list.
    big.Mod_Sel[1].Len_Conf_Mod = 40;
    big.Prm_Data_Module[0].Len_User_Prm_Data = 1000;
    big.Prm_Data_Module[1].Len_User_Prm_Data = -3;
    big.Num_Rec_Frames_CAN = 70;
    big.Num_Send_Frames_CAN = -1;
    XmlDocument doc;
    Write_Net_Profi({big}, 12, doc);
    const auto device = doc.root().element_at(0);
    EXPECT_EQ(device.child("Data_Usr_PRM_Manually").element_count(), 245u);
    EXPECT_EQ(device.child("Mod_Sel").element_at(1).child("Data_Conf_Mod").element_count(), 21u);
    EXPECT_EQ(device.child("Mod_Sel_Prm").element_at(0).child("Data_Prm").element_count(), 245u);
    EXPECT_EQ(device.child("Mod_Sel_Prm").element_at(1).child("Data_Prm").element_count(), 0u);
    EXPECT_EQ(device.child("Def_Rec_Frames_CAN").element_count(), 50u);
    EXPECT_EQ(device.child("Def_Send_Frames_CAN").element_count(), 0u);
}

TEST(NetProfiFile, CanFramesByCountAndPosition) {
    // Numbers the frames from 1 in Cob_ID, so a frame read into the wrong place is noticed.
    auto frames = [](const char* name, const char* frame, int count, const std::string& inner) {
        return std::string("<") + name + ">" +
               [&] {
                   std::string out;
                   for (int i = 0; i < count; ++i)
                       out += std::string("<") + frame + "><Cob_ID>" + std::to_string(i + 1) + "</Cob_ID>" + inner +
                              "</" + frame + ">";
                   return out;
               }() +
               "</" + name + ">";
    };
    // The receive list has more frames than its count, 3 against 2, and the send list fewer, 1
    // against 3. The count rules: a surplus frame is ignored, and a missing one stays blank.
    const Device d =
        read_one(minimal_device("<Num_Rec_Frames_CAN>2</Num_Rec_Frames_CAN>" +
                                frames("Def_Rec_Frames_CAN", "Def_Rec_Frame_CAN", 3, "<DefByte8>4</DefByte8>") +
                                "<Num_Send_Frames_CAN>3</Num_Send_Frames_CAN>" +
                                frames("Def_Send_Frames_CAN", "Def_Send_Frame_CAN", 1, "<SendFrame>10</SendFrame>")),
                 11);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 2);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1].Cob_ID, "2");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1].Def_Byte[7], "4");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1].TimeOut, "");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[2], TCAN_Rec_Frame{});  // beyond the count
    EXPECT_EQ(d.Num_Send_Frames_CAN, 3);
    // A frame that is present without a send type gets this default; a frame that is missing
    // altogether does not, as the last check shows.
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].TypeSend, "On Data Change");
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].SendFrame, "10");
    EXPECT_EQ(d.Def_Send_Frame_CAN[1], TCAN_Send_Frame{});  // a missing frame: every text empty
}

// Three slaves; the second one is changed to lack or spoil one required value.
TEST(NetProfiFile, ARequiredValueStopsTheLoadAndNamesFileElementAndSlave) {
    // The second slave starts empty and gets values that occur nowhere else, and its empty Mod_Sel
    // is unique too. So each replacement below hits that slave alone, which matters because
    // replaced() changes the first match.
    Device first = small_slave(), second, third = small_slave();
    second.ID = 5;
    second.Nome_GDS = "Second.gsd";
    second.Model_N = "Second";
    second.Vendor_N = "VSecond";
    second.Index_N = 55;
    second.Num_Inp = 77;
    second.Num_Out = 88;
    third.ID = 6;
    const std::string xml = written({first, second, third}, 0);
    struct Case {
        std::string from, to, element;
    };
    // Name_GSD must be a plain file name: a slash, a backslash or .. is refused. Numbers must be
    // whole and complete, so 5.5 and "88 " with its trailing space fail, and a child element does
    // not count as text.
    const std::vector<Case> cases = {
        {"<ID>5</ID>", "", "ID"},
        {"<ID>5</ID>", "<ID>abc</ID>", "ID"},
        {"<ID>5</ID>", "<ID></ID>", "ID"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "", "Name_GSD"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD><a/></Name_GSD>", "Name_GSD"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD>../Second.gsd</Name_GSD>", "Name_GSD"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD>/etc/Second.gsd</Name_GSD>", "Name_GSD"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD>sub\\Second.gsd</Name_GSD>", "Name_GSD"},
        {"<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD>..</Name_GSD>", "Name_GSD"},
        {"<Model_N>Second</Model_N>", "", "Model_N"},
        {"<Model_N>Second</Model_N>", "<Model_N><b/></Model_N>", "Model_N"},
        {"<Vendor_N>VSecond</Vendor_N>", "", "Vendor_N"},
        {"<Index_N>55</Index_N>", "", "Index_N"},
        {"<Index_N>55</Index_N>", "<Index_N>5.5</Index_N>", "Index_N"},
        {"<Num_Inp>77</Num_Inp>", "", "Num_Inp"},
        {"<Num_Out>88</Num_Out>", "<Num_Out>88 </Num_Out>", "Num_Out"},
        {"<Mod_Sel/>", "", "Mod_Sel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        std::vector<Device> out;
        const Status s = read_text(replaced(xml, c.from, c.to), 0, out);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(kFile), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("\"" + c.element + "\""), std::string::npos) << s.message();
        // When the ID itself is unreadable, the message can give just the position, which counts
        // from 1.
        const char* slave = c.element == "ID" ? "slave 2:" : "slave 2 (ID 5)";
        EXPECT_NE(s.message().find(slave), std::string::npos) << s.message();
        EXPECT_EQ(s.error().file, kFile);
        // The list has its full size even after a failure: the slave before the bad one is
        // complete and the one after it is still at its defaults. A caller must therefore go by
        // the status, not by the size.
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], first);
        EXPECT_EQ(out[2], Device{});  // nothing after the failing value is read
    }
    // An empty name is a present, empty text.
    EXPECT_EQ(read_ok(replaced(xml, "<Name_GSD>Second.gsd</Name_GSD>", "<Name_GSD></Name_GSD>"), 0)[1].Nome_GDS, "");
}

TEST(NetProfiFile, AFirstNodeThatIsNotTheRootGivesNoSlaves) {
    const std::string body = written({small_slave()}, 0);
    // The reader looks at the first node of the document. A declaration or a comment there makes
    // the list empty while the status stays ok, which read_ok() checks.
    EXPECT_TRUE(read_ok("<?xml version=\"1.0\"?>" + body, 0).empty());
    EXPECT_TRUE(read_ok("<!-- saved -->" + body, 0).empty());
}

TEST(ProfiOptFile, KeepsTheWatchdogTextsAsTheyStand) {
    XmlDocument doc;
    // The factors are stored as typed, not as numbers: 0x0A stays 0x0A and does not become 10.
    Write_Profi_Opt("30", "0x0A", doc);
    EXPECT_EQ(doc.to_string(),
              "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>30</WD_Fact1><WD_Fact2>0x0A</WD_Fact2>"
              "</WD_Time></PROFIBUS_OPTIONS>");
    std::string f1, f2;
    // The text is taken out of the document before load_string replaces its content, so the same
    // object can be read back.
    ASSERT_TRUE(doc.load_string(doc.to_string()).ok());
    ASSERT_TRUE(Read_Profi_Opt(doc, "Profi_Opt.xml", f1, f2).ok());
    EXPECT_EQ(f1, "30");
    EXPECT_EQ(f2, "0x0A");
}

TEST(ProfiOptFile, EveryElementIsRequired) {
    // Missing elements, a child in place of text and a declaration ahead of the root must fail.
    // The last differs from the slave list, where it gives an empty result without an error.
    for (const char* xml :
         {"<PROFIBUS_OPTIONS/>", "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>1</WD_Fact1></WD_Time></PROFIBUS_OPTIONS>",
          "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1><x/></WD_Fact1><WD_Fact2>1</WD_Fact2></WD_Time>"
          "</PROFIBUS_OPTIONS>",
          "<?xml version=\"1.0\"?><PROFIBUS_OPTIONS><WD_Time><WD_Fact1>1</WD_Fact1>"
          "<WD_Fact2>1</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>"}) {
        SCOPED_TRACE(xml);
        XmlDocument doc;
        ASSERT_TRUE(doc.load_string(xml).ok());
        // In the second text the first factor is readable, yet neither output may change: both are
        // set together or not at all.
        std::string f1 = "0x1E", f2 = "0x0A";
        const Status s = Read_Profi_Opt(doc, "Profi_Opt.xml", f1, f2);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find("Profi_Opt.xml"), std::string::npos);
        EXPECT_NE(s.message().find("WD_"), std::string::npos);
        EXPECT_EQ(f1, "0x1E");
        EXPECT_EQ(f2, "0x0A");
    }
}

}  // namespace
