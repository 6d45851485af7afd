/*
 * Tests how settings turn into the pargen.xml document and back. Pargen_Elements gives a model's
 * elements in order, Write_Pargen puts settings into a document, Read_Pargen takes them out again,
 * and the file functions wrap both for a path on disk. Two sets of defaults run through the tests:
 * one fills in elements missing from an existing file, the other is used when there is no file.
 * The helpers at the top reduce documents to name lists or strings, so that order and exact output
 * can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comm_settings/pargen_document.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> element_names(int model) {
    std::vector<std::string> out;
    for (const Pargen_Element& e : Pargen_Elements(model)) out.push_back(e.name);
    return out;
}

std::vector<std::string> written_names(const platform::XmlDocument& doc) {
    std::vector<std::string> out;
    for (const platform::XmlNode& n : doc.root().elements()) out.push_back(n.name());
    return out;
}

// Returns the whole serialised document, including what stands outside the root, which the name
// lists do not show.
std::string written(const Pargen_Settings& s, int model) {
    platform::XmlDocument doc;
    Write_Pargen(s, model, doc);
    return doc.to_string();
}

// Finishes the four numbers of one part before the next: stem "Eth_" with IP and SM gives Eth_IP1
// to Eth_IP4, then Eth_SM1 to Eth_SM4.
std::vector<std::string> with_prefix(const std::string& stem, std::initializer_list<const char*> parts) {
    std::vector<std::string> out;
    for (const char* p : parts)
        for (int k = 1; k <= 4; ++k) out.push_back(stem + p + std::to_string(k));
    return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::string> kMaster = {"Profi_ID", "Profi_Baud", "Profi_Sync", "Profi_Freeze"};
const std::vector<std::string> kProgPort = with_prefix("Eth_", {"IP", "SM"});
// The gateway flag lies between mask and gateway, so the octets are built in two calls with the
// flag joined in between.
const std::vector<std::string> kEthernet = join({with_prefix("Eth_", {"IP", "SM"}), {"Eth_EN_GAT"},
                                                 with_prefix("Eth_", {"GAT"}), {"Eth_PORT"}});

struct Model_Elements {
    int model;
    std::vector<std::string> names;
};

TEST(PargenDocument, EachModelHasItsBlocksInWritingOrder) {
    // A number without blocks of its own, such as 99, still gets the master elements and no error.
    // The same goes for 15, whose real file is written by the ParGen2 functions. Model 7 has its
    // own test below, as its order depends on the chosen type.
    const Model_Elements cases[] = {
        {0, join({kMaster, {"Modbus_Baud", "Modbus_Parity", "Modbus_Answer_Delay", "Modbus_Slave_READ_INPUT_REG"},
                  kProgPort})},
        {1, join({kMaster, kEthernet, {"Modbus_TCP_Slave_READ_INPUT_REG", "Modbus_TCP_Slave_SWAPBYTES"}})},
        {2, join({kMaster, kEthernet,
                  {"Eth_IP1_Dest", "Eth_IP2_Dest", "Eth_IP3_Dest", "Eth_IP4_Dest", "Eth_PORT_Dest"}})},
        {3, join({{"Profi_ID", "Profi_Baud"}, kEthernet,
                  {"Eth_IP1_Dest", "Eth_IP2_Dest", "Eth_IP3_Dest", "Eth_IP4_Dest", "Eth_PORT_Dest"}})},
        {4, join({kMaster, kEthernet, {"Num_Byte_IN", "Num_Byte_OUT"}})},
        {5, join({kMaster, {"DN_ID_Device", "DN_Baud", "DN_Num_Byte_IN", "DN_Num_Byte_OUT"}, kProgPort})},
        {6, join({kMaster, kEthernet,
                  {"Profinet_Name_Of_Station", "PROFINET_ENABLE_DIAGNOSTIC", "PROFINET_ENABLE_EXTENDED_DIAGNOSTIC"}})},
        {8, join({kMaster,
                  {"CANopen_ID", "CANopen_Baud", "CANopen_Set_Operational", "CANopen_Net_Operational", "CANopen_Delay",
                   "CANopen_SDO_Timeout"},
                  kProgPort})},
        {9, join({kMaster, {"BACnet_Master_Type"}, kProgPort})},
        {10, join({kMaster, {"DN_ID_Device", "DN_Baud", "DN_Num_Byte_IN", "DN_Num_Byte_OUT"}})},
        {11, join({kMaster, {"CAN_Baud"}, kProgPort})},
        {12, join({kMaster, {"CAN_Baud"}})},
        {13, join({kMaster,
                   {"CANopen_ID", "CANopen_Baud", "CANopen_Set_Operational", "CANopen_Net_Operational",
                    "CANopen_Delay", "CANopen_SDO_Timeout"}})},
        {15, kMaster},
        {99, kMaster},
    };
    for (const auto& c : cases) EXPECT_EQ(element_names(c.model), c.names) << "model " << c.model;
    EXPECT_EQ(element_names(16), element_names(6));
    EXPECT_EQ(element_names(1006), element_names(6));
    // Counted as 4 master elements, 12 for address, mask and gateway, 4 for DNS, 2 enable flags
    // and 11 from the port to the poll time.
    EXPECT_EQ(Pargen_Elements(14).size(), 33u);
    EXPECT_EQ(Pargen_Elements(14).back().name, "NTP_Poll_Time");
}

// Model 10 with the defaults, as written.
TEST(PargenDocument, WritesRootElementsAndVersionCommentWithoutDeclaration) {
    // An exact comparison: no XML declaration, no white space between elements, and the version
    // comment after the closing root tag, where reading the root's elements does not meet it.
    EXPECT_EQ(written(Pargen_No_File_Defaults(10), 10),
              "<Par_Gen><Profi_ID>20</Profi_ID><Profi_Baud>10</Profi_Baud><Profi_Sync>0</Profi_Sync>"
              "<Profi_Freeze>0</Profi_Freeze><DN_ID_Device>3</DN_ID_Device><DN_Baud>2</DN_Baud>"
              "<DN_Num_Byte_IN>30</DN_Num_Byte_IN><DN_Num_Byte_OUT>25</DN_Num_Byte_OUT></Par_Gen>"
              "<!--SW_VERSION = 1.000-->");
    // The version in the comment depends on the model, so these two differ from the 1.000 of model
    // 10.
    EXPECT_NE(written(Pargen_No_File_Defaults(7), 7).find("<!--SW_VERSION = 1.201-->"), std::string::npos);
    EXPECT_NE(written(Pargen_No_File_Defaults(14), 14).find("<!--SW_VERSION = 1.103-->"), std::string::npos);
}

// Holds the two defaults side by side because they may differ for the same control.
struct Default_Case {
    int model;
    const char* control;
    const char* element_default;
    const char* no_file_default;
};

TEST(PargenDocument, DefaultsOfAMissingElementAndOfANewProject) {
    // The two columns differ in three rows: the input register choice of models 0 and 1 is "0" for
    // a missing element but "1" for a new project, and the PROFINET station name changes its
    // capitals. Using one set for both purposes would alter how existing files are read.
    const Default_Case cases[] = {
        {0, "E_Pro_ID", "20", "20"},
        {0, "CB_Pro_Baud", "10", "10"},
        {0, "CB_Mod_Baud", "7", "7"},
        {0, "CB_Modbus_Slave_Read_IR", "0", "1"},
        {0, "E_Prog_IP4", "5", "5"},
        {1, "CB_Modbus_TCP_Slave_Read_IR", "0", "1"},
        {1, "E_ModTCPSlave_Port", "502", "502"},
        {2, "E_Eth_Comp_IP4", "6", "6"},
        {2, "E_Eth_Comp_Port", "10001", "10001"},
        {4, "E_EthNetIP_Port", "44818", "44818"},
        {4, "E_EthNetIP_NByteIN", "500", "500"},
        {5, "CB_DN_Baud", "2", "2"},
        {6, "E_PROFINET_Port", "34964", "34964"},
        {6, "E_PROFINET_Name_Station", "DeviceName1", "devicename1"},
        {7, "CB_BACnet_Type", "0", "0"},
        {7, "E_BACnet_Port", "47808", "47808"},
        {7, "E_BACnet_Name_Station", "bacnet_name1", "bacnet_name1"},
        {7, "CB_BACnet_Slave_Ser_Baud", "3", "3"},
        {7, "E_BACnet_Slave_Ser_Name_Station", "devicename1", "devicename1"},
        {8, "E_SDO_TO_CANopen", "10000", "10000"},
        {8, "CB_Baud_CANopen", "8", "8"},
        {9, "CB_BACnet_Type", "0", "0"},
        {9, "E_IP1", "192", "192"},
        {12, "CB_Baud_CAN", "8", "8"},
        {14, "E_IEC61850_Server_IP3", "2", "2"},
        {14, "E_IEC61850_Server_DNS1", "8", "8"},
        {14, "E_IEC61850_Server_Port", "102", "102"},
        {14, "E_IEC61850_Name_Of_Server", "Gateway", "Gateway"},
        {14, "E_NTP_Server", Default_NTP_Server, Default_NTP_Server},
        {14, "E_NTP_PollTime", "1000", "1000"},
        {14, "CB_TLS_Server_Enable", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pargen_Element_Defaults(c.model).text(c.control), c.element_default) << c.model << " " << c.control;
        EXPECT_EQ(Pargen_No_File_Defaults(c.model).text(c.control), c.no_file_default) << c.model << " " << c.control;
    }
}

Pargen_Settings read(const std::string& xml, int model) {
    platform::XmlDocument doc;
    // A non-fatal check, because the fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(doc.load_string(xml).ok());
    return Read_Pargen(doc.root(), model);
}

TEST(PargenDocument, ReadsEachValueOnItsOwnByItsForm) {
    // Flags come in two forms here: Profi_Sync with "01" is off because it needs the exact text
    // "1", while TLS_Server_Enable with "01" and the known certificate flag with "$1" are on
    // because they are read as numbers.
    const Pargen_Settings s = read(
        "<Par_Gen><Profi_ID> 7x</Profi_ID><Profi_Baud>11</Profi_Baud><Profi_Sync>01</Profi_Sync>"
        "<Profi_Freeze>1</Profi_Freeze><IEC61850_Server_EN_GAT>2</IEC61850_Server_EN_GAT>"
        "<TLS_Server_Enable>01</TLS_Server_Enable><TLS_Server_Enable_Known_Cert>$1</TLS_Server_Enable_Known_Cert>"
        "<IEC61850_Server_Port>abc</IEC61850_Server_Port><NTP_Poll_Time/>"
        "<TLS_Server_Key>-----BEGIN\nKEY-----</TLS_Server_Key></Par_Gen>",
        14);
    EXPECT_EQ(s.text("E_Pro_ID"), " 7x");               // boxes take the text unchecked
    // Position 10 is the default and 11 is already outside, so the list ends at 10. A number out
    // of range clears the selection and does not fall back to the default.
    EXPECT_EQ(s.index("CB_Pro_Baud"), -1);              // outside the list: nothing selected
    EXPECT_FALSE(s.flag("CB_Pro_Sync"));                // only exactly "1"
    EXPECT_TRUE(s.flag("CB_Pro_Freeze"));
    EXPECT_FALSE(s.flag("CB_IEC61850_Server_En_GAT"));
    EXPECT_TRUE(s.flag("CB_TLS_Server_Enable"));        // the number 1
    EXPECT_TRUE(s.flag("CB_TLS_Server_En_Known_Cert"));
    EXPECT_EQ(s.text("E_IEC61850_Server_Port"), "abc");
    // An empty element counts as a value, so the default of 1000 is not filled in; that happens
    // just when the element is missing.
    EXPECT_EQ(s.text("E_NTP_PollTime"), "");            // present but empty
    EXPECT_EQ(s.text("E_TLS_Server_Key"), "-----BEGIN\nKEY-----");
    EXPECT_EQ(s.text("E_IEC61850_Server_IP1"), "192");  // missing: its default
    EXPECT_EQ(s.text("E_NTP_Server"), Default_NTP_Server);

    // An index that is no number keeps the default; the root is the first node whatever its name.
    const Pargen_Settings t = read("<Other><Profi_Baud>x</Profi_Baud><CAN_Baud>$3</CAN_Baud></Other>", 12);
    // Text that is no number leaves position 10 in place, unlike the 11 above, which gave -1.
    EXPECT_EQ(t.index("CB_Pro_Baud"), 10);
    EXPECT_EQ(t.index("CB_Baud_CAN"), 3);
}

TEST(PargenDocument, EtherNetIPPortIsAlwaysTheFixedOne) {
    Pargen_Settings s = read("<Par_Gen><Eth_PORT>502</Eth_PORT></Par_Gen>", 4);
    EXPECT_EQ(s.text("E_EthNetIP_Port"), "44818");
    // The fixed port has to win in both directions: 502 from the file was ignored on reading, and
    // 1234 in the settings must be ignored on writing.
    s.set("E_EthNetIP_Port", "1234");
    platform::XmlDocument doc;
    Write_Pargen(s, 4, doc);
    EXPECT_EQ(doc.root().child_text("Eth_PORT"), "44818");
}

TEST(PargenDocument, BACnetDescriptionFlagIsWrittenOnceFromTheChosenTypesBox) {
    Pargen_Settings s = Pargen_No_File_Defaults(7);
    // The two boxes get opposite values, so the written 1 or 0 reveals which of them was used.
    s.set_flag("CB_BACnet_IP_Desc_Limit", true);
    s.set_flag("CB_BACnet_MSTP_Desc_Limit", false);
    platform::XmlDocument doc;
    Write_Pargen(s, 7, doc);
    std::vector<std::string> names = written_names(doc);
    // Captures names by reference, so it sees the current list; a name that is absent gives the
    // list's size.
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    // Needed beside the position check: if the flag were absent and the identifier came last, the
    // flag's position would equal the list's size and the next comparison would still hold.
    EXPECT_EQ(std::count(names.begin(), names.end(), "BACnet_Desc_Chars_Limit"), 1);
    EXPECT_EQ(at("BACnet_Desc_Chars_Limit"), at("BACnet_Device_Identifier") + 1);
    EXPECT_EQ(doc.root().child_text("BACnet_Desc_Chars_Limit"), "1");
    EXPECT_TRUE(doc.root().child("BACnet_Ser_Network"));  // MS/TP values also for BACnet/IP

    s.set("CB_BACnet_Type", "1");
    // Writes into the same document again, so the checks that follow also show that a write
    // replaces the earlier content.
    Write_Pargen(s, 7, doc);
    names = written_names(doc);
    EXPECT_EQ(names.back(), "BACnet_Desc_Chars_Limit");
    EXPECT_EQ(doc.root().child_text("BACnet_Desc_Chars_Limit"), "0");
    EXPECT_TRUE(doc.root().child("BACnet_Device_Name"));  // and the IP values also for MS/TP

    s.set("CB_BACnet_Type", "-1");
    Write_Pargen(s, 7, doc);
    // With no type selected neither box applies, so the flag is left out, and the one from the
    // previous write must be gone too.
    EXPECT_FALSE(doc.root().child("BACnet_Desc_Chars_Limit"));
    EXPECT_EQ(doc.root().child_text("BACnet_Type"), "-1");

    // Read back into both boxes.
    const Pargen_Settings r = read("<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>", 7);
    // The file has one flag and does not say which box it came from, so reading sets both.
    EXPECT_TRUE(r.flag("CB_BACnet_IP_Desc_Limit"));
    EXPECT_TRUE(r.flag("CB_BACnet_MSTP_Desc_Limit"));
}

// A representative model's changed values survive a save and a load, and the
// file is kept from other users.
class PargenRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PargenRoundTrip, SavedValuesLoadBackUnchanged) {
    const int model = GetParam();
    Pargen_Settings s = Pargen_No_File_Defaults(model);
    int n = 0;
    for (const Pargen_Element& e : Pargen_Elements(model)) {
        // Fixed elements do not take their value from the settings, so a changed one would not
        // come back and the final comparison would fail.
        if (e.fixed) continue;
        // The remainder keeps the position inside the list, since one outside would load as -1.
        // With 3 items, a counter of 7 selects position 1. An element of this form must have
        // items, or the division is by zero.
        if (e.form == Value_Form::Index) s.set(e.control, std::to_string((n++) % e.items.size()));
        else if (e.form == Value_Form::Text) s.set(e.control, "v" + std::to_string(n++) + " \u00e8");
        else s.set_flag(e.control, (n++) % 2 == 0);
    }
    if (model == 14) s.set("E_TLS_Server_Key", "line 1\nline 2\n");
    // The boxes must agree before saving, because both load back from that one flag and a
    // difference would be lost.
    if (model == 7) {  // one flag in the file for both boxes
        s.set_flag("CB_BACnet_IP_Desc_Limit", true);
        s.set_flag("CB_BACnet_MSTP_Desc_Limit", true);
    }

    Temp_Dir dir;
    const std::string path = dir.file("pargen.xml");
    ASSERT_TRUE(Save_Pargen_File(path, s, model).ok());
    auto loaded = Load_Pargen_File(path, model);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    // Compares the settings as a whole, so a value that loading adds, drops or alters fails here
    // as well.
    EXPECT_EQ(*loaded, s);
    const auto perms = std::filesystem::status(path).permissions();
    // Owner rights are masked out and do not matter. Mode 0644, for example, leaves 044 after the
    // mask and fails, while 0600 leaves nothing.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

INSTANTIATE_TEST_SUITE_P(Models, PargenRoundTrip, ::testing::Values(0, 1, 2, 7, 8, 9, 11, 14, 16),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

TEST(PargenDocument, MissingFileGivesNewProjectValuesAndDamagedFileAnError) {
    Temp_Dir dir;
    // This has to come before the damaged file is written, because both use the same name in the
    // same directory. A missing file counts as success and not as an error.
    auto missing = Load_Pargen_File(dir.file("pargen.xml"), 0);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, Pargen_No_File_Defaults(0));

    // The root is never closed, so the document is not well formed. Loading must report that and
    // not fall back to defaults, which would hide the loss of the stored values.
    const std::string damaged = dir.write("pargen.xml", "<Par_Gen><Profi_ID>20</Profi_ID>");
    auto broken = Load_Pargen_File(damaged, 0);
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.message().empty());
}

}  // namespace
