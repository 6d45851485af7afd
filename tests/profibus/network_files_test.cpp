/*
 * Saves and loads a whole PROFIBUS network through real files in a temporary folder. A test builds
 * a network, writes it with Salva_XML, in some cases damages or replaces one file by hand, then
 * reads it with Carica_XML and compares the result. The slave list comes first both ways, and a
 * failure ends the run, so the failure tests look at what was left untouched. The model number
 * selects the rule file, so the tests give two_slaves and the calls the same one.
 */
#include "profibus/network_files.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace {

using platform::Status;

// A null rule_file leaves Rule_File empty, for models that have no rule file.
Network_Files files_in(const Temp_Dir& dir, const char* rule_file = "BACnet_SetAccess.xml") {
    return Network_Files{dir.file("Net_Profi.xml"), dir.file("Profi_Opt.xml"), rule_file ? dir.file(rule_file) : ""};
}

Profibus_Network two_slaves(int model) {
    Profibus_Network net;
    for (int32_t id : {3, 5}) {
        Device d;
        d.ID = id;
        d.ID_Modbus = id;
        d.Nome_GDS = "s.gsd";
        d.Model_N = "M";
        d.Vendor_N = "V";
        d.TO_Modbus = 1000;
        Create_Rule_Lists(d, model);
        net.Devices.push_back(d);
    }
    // 30 is the same number as the default 0x1E but another text, so comparing strings shows
    // whether the file's own spelling was kept.
    net.WD_Fact1 = "30";
    net.WD_Fact2 = "0x0B";
    return net;
}

TEST(NetworkFiles, NoFilesGiveAnEmptyNetworkWithTheWatchdogDefaults) {
    Temp_Dir dir;
    Profibus_Network net = two_slaves(7);
    ASSERT_TRUE(Carica_XML(files_in(dir), 7, net).ok());
    // The network went in with two slaves and its own watchdog texts, so equality here shows that
    // a load with no files clears old content.
    EXPECT_EQ(net, Profibus_Network{});
    EXPECT_EQ(net.WD_Fact1, "0x1E");
    EXPECT_EQ(net.WD_Fact2, "0x0A");
}

TEST(NetworkFiles, SaveAndLoadTheThreeFilesOfTheModel) {
    Temp_Dir dir;
    Profibus_Network net = two_slaves(7);
    TBACnet_Rule rule;
    rule.Mnemonic = "T";
    net.Devices[1].BACnet_Object_Write_List->push_back(rule);
    const Network_Files files = files_in(dir);
    ASSERT_TRUE(Salva_XML(files, 7, net).ok());
    EXPECT_EQ(
        dir.read("Profi_Opt.xml"),
        "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>30</WD_Fact1><WD_Fact2>0x0B</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>");
    // rfind with start position 0 can match only at the very beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(dir.read("Net_Profi.xml").rfind("<NETWORK_PROFIBUS><Device><ID>3</ID>", 0), 0u);

    Profibus_Network loaded;
    ASSERT_TRUE(Carica_XML(files, 7, loaded).ok());
    EXPECT_EQ(loaded, net);

    // Another model reads and writes no BACnet file, even when one lies in the folder.
    Network_Files iec = files_in(dir, "IEC61850_Variables.xml");
    ASSERT_TRUE(Salva_XML(iec, 14, two_slaves(14)).ok());
    EXPECT_TRUE(platform::file_exists(iec.Rule_File));
    Network_Files none = files_in(dir, nullptr);
    ASSERT_TRUE(Salva_XML(none, 0, two_slaves(0)).ok());
    // loaded still holds the model 7 network with its BACnet lists. Equality with two_slaves(0),
    // which has no rule lists, shows that nothing of it stays behind.
    ASSERT_TRUE(Carica_XML(none, 0, loaded).ok());
    EXPECT_EQ(loaded, two_slaves(0));
}

TEST(NetworkFiles, AFailedLoadReadsNothingAfterIt) {
    Temp_Dir dir;
    const Network_Files files = files_in(dir);
    Profibus_Network net = two_slaves(7);
    // This rule reaches the saved BACnet file, so an empty read list after the failed load means
    // that file was not read.
    net.Devices[0].BACnet_Object_Read_List->push_back(TBACnet_Rule{"a", "b", "1", "0", "8", "N", "m"});
    ASSERT_TRUE(Salva_XML(files, 7, net).ok());

    // A required value of the second slave is missing.
    std::string xml = dir.read("Net_Profi.xml");
    const size_t second = xml.find("<Device><ID>5</ID>");
    // The search starts at slave 5 so that slave 3 stays complete. The erased element is 20
    // characters long: 9 for the opening tag, 1 for M and 10 for the closing tag.
    xml.erase(xml.find("<Model_N>M</Model_N>", second), 20);
    dir.write("Net_Profi.xml", xml);
    Profibus_Network loaded;
    Status s = Carica_XML(files, 7, loaded);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("Model_N"), std::string::npos);
    // The incomplete slave is already in the list when the load stops, so a failed load leaves
    // partial data in the network.
    ASSERT_EQ(loaded.Devices.size(), 2u);
    EXPECT_EQ(loaded.WD_Fact1, "0x1E");                               // Profi_Opt.xml not read
    EXPECT_TRUE(loaded.Devices[0].BACnet_Object_Read_List->empty());  // nor the rule file

    // A file that is not well-formed gives the parser's error.
    dir.write("Net_Profi.xml", "<NETWORK_PROFIBUS><Device>");
    s = Carica_XML(files, 7, loaded);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("Net_Profi.xml"), std::string::npos);
    EXPECT_TRUE(loaded.Devices.empty());

    // Profi_Opt.xml that starts with a declaration lacks its required elements.
    ASSERT_TRUE(Salva_XML(files, 7, net).ok());
    dir.write("Profi_Opt.xml", "<?xml version=\"1.0\"?>" + dir.read("Profi_Opt.xml"));
    EXPECT_FALSE(Carica_XML(files, 7, loaded).ok());
}

// Saving the slave list never cuts a rule that names none of its slaves.
TEST(NetworkFiles, RulesOfNoSlaveOfTheListSurviveALoadAndASave) {
    // Slave 9 is not among slaves 3 and 5.
    const std::string orphan = R"(<row ID_PROFIBUS="9" Mnemonic="kept"/>)";
    const struct {
        int model;
        const char* file;
        std::string xml;
    } cases[] = {
        {7, "BACnet_SetAccess.xml",
         "<BACnet_to_Modbus><BACnet_in_Read>" + orphan + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>"},
        {14, "IEC61850_Variables.xml", "<IEC61850_Variables>" + orphan + "</IEC61850_Variables>"},
        {15, "MQTT_Set_Topic.xml",
         "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe>" + orphan + "</MQTT_Subscribe></MQTT_Set_Topic>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Temp_Dir dir;
        const Network_Files files = files_in(dir, c.file);
        // This first save provides the slave list that the load needs; the rule file it writes is
        // then replaced by the one with the orphan row.
        ASSERT_TRUE(Salva_XML(files, c.model, two_slaves(c.model)).ok());
        dir.write(c.file, c.xml);

        Profibus_Network loaded;
        ASSERT_TRUE(Carica_XML(files, c.model, loaded).ok());
        EXPECT_EQ(loaded.Devices.size(), 2u);
        ASSERT_TRUE(Salva_XML(files, c.model, loaded).ok());
        EXPECT_NE(dir.read(c.file).find(orphan), std::string::npos) << dir.read(c.file);
    }
}

TEST(NetworkFiles, AFailedSaveStopsBeforeTheNextFile) {
    Temp_Dir dir;
    Network_Files files = files_in(dir);
    // The folder does not exist, so writing the second file fails after the slave list was
    // written. That list stays on disk, as nothing is rolled back.
    files.Profi_Opt_File = dir.file("missing_folder/Profi_Opt.xml");
    const Status s = Salva_XML(files, 7, two_slaves(7));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(platform::file_exists(files.Net_Profi_File));
    EXPECT_FALSE(platform::file_exists(files.Rule_File));
}

TEST(NetworkFiles, PathsFollowTheModel) {
    Workspace ws;
    ws.Net_Profi_File = "n";
    ws.Profi_Opt_File = "o";
    ws.BACnet_SetAccess_File = "b";
    ws.IEC61850_Variables_File = "i";
    ws.MQTT_Set_Topic_File = "m";
    EXPECT_EQ(Network_Files_Of(ws, 7).Rule_File, "b");
    EXPECT_EQ(Network_Files_Of(ws, 14).Rule_File, "i");
    EXPECT_EQ(Network_Files_Of(ws, 15).Rule_File, "m");
    // Model 17 has no rule file and gets an empty path, while the other two paths are filled in
    // without regard to the model.
    EXPECT_EQ(Network_Files_Of(ws, 17).Rule_File, "");
    EXPECT_EQ(Network_Files_Of(ws, 0).Net_Profi_File, "n");
    EXPECT_EQ(Network_Files_Of(ws, 0).Profi_Opt_File, "o");
}

}  // namespace
