#include <gtest/gtest.h>

#include <sys/stat.h>

#include "comm_settings/pargen2_document.h"
#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> element_names(const platform::XmlNode& root) {
    std::vector<std::string> names;
    for (const auto& e : root.elements()) names.push_back(e.name());
    return names;
}

ParGen2_Settings read_text(const std::string& xml, int model) {
    platform::XmlDocument doc;
    EXPECT_TRUE(doc.load_string(xml).ok()) << xml;
    return Read_ParGen2(doc.root(), model);
}

ParGen2_Settings round_trip(const ParGen2_Settings& s, int model) {
    platform::XmlDocument doc;
    Write_ParGen2(s, model, doc);
    return read_text(doc.to_string(), model);
}

std::string written(const ParGen2_Settings& s, int model) {
    platform::XmlDocument doc;
    Write_ParGen2(s, model, doc);
    return doc.to_string();
}

// The text one element gets when the settings are written.
std::string written_element(const ParGen2_Settings& s, int model, const char* name) {
    platform::XmlDocument doc;
    Write_ParGen2(s, model, doc);
    return doc.root().child(name).text_or("<missing>");
}

TEST(ParGen2Document, Model15WritesItsFiveGroupsInOrderBehindTheFrame) {
    platform::XmlDocument doc;
    Write_ParGen2(ParGen2_No_File_Defaults(15), 15, doc);
    const std::string xml = doc.to_string();
    EXPECT_EQ(xml.rfind("<Par_Gen>", 0), 0u) << "no declaration, the root first";
    EXPECT_NE(xml.find("</Par_Gen><!--SW_VERSION = 1.001-->"), std::string::npos);

    const auto names = element_names(doc.root());
    ASSERT_EQ(names.size(), 42u);
    EXPECT_EQ(names[0], "Profi_ID");
    EXPECT_EQ(names[2], "MQTT_Server_URL");
    EXPECT_EQ(names[14], "MQTT_ASync_Send_Time");
    EXPECT_EQ(names[15], "Ethernet_IP1");
    EXPECT_EQ(names[32], "Ethernet_EN_DNS");
    EXPECT_EQ(names[33], "TLS_Enable");
    EXPECT_EQ(names[39], "TLS_Client_Auth_Key_Password");
    EXPECT_EQ(names[40], "NTP_Server_URL");
    EXPECT_EQ(names[41], "NTP_Poll_Time");
    EXPECT_EQ(doc.root().child_text("Profi_Baud"), "10");
    EXPECT_EQ(doc.root().child_text("MQTT_Will_QoS"), "0");
    EXPECT_EQ(doc.root().child_text("MQTT_Server_Port"), "1883");
    EXPECT_EQ(doc.root().child_text("Ethernet_IP4"), "10");
    EXPECT_EQ(doc.root().child_text("TLS_Enable"), "0");
    EXPECT_EQ(doc.root().child_text("NTP_Poll_Time"), "1000");
}

TEST(ParGen2Document, Model17WritesItsFourGroupsInOrderBehindTheFrame) {
    platform::XmlDocument doc;
    Write_ParGen2(ParGen2_No_File_Defaults(17), 17, doc);
    EXPECT_NE(doc.to_string().find("</Par_Gen><!--SW_VERSION = 1.000-->"), std::string::npos);

    const auto names = element_names(doc.root());
    ASSERT_EQ(names.size(), 47u);
    EXPECT_EQ(names[0], "Eth_Conn_Device_Name");
    EXPECT_EQ(names[11], "Eth_Conn_Secondary_DNS4");
    EXPECT_EQ(names[12], "Profi_ID");
    EXPECT_EQ(names[13], "Profi_Baud");
    EXPECT_EQ(names[14], "Ethernet_IP1");
    EXPECT_EQ(names[31], "Ethernet_EN_DNS");
    EXPECT_EQ(names[32], "LoRa_RF_Band");
    EXPECT_EQ(names[35], "LoRa_DataRate");
    EXPECT_EQ(names[46], "LoRa_LNCHECK");
    // A new project starts on AS923's data rate 6 with a payload size of 0.
    EXPECT_EQ(doc.root().child_text("LoRa_DataRate"), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
    EXPECT_EQ(doc.root().child_text("LoRa_Payload_Size"), "0");
    EXPECT_EQ(doc.root().child_text("Eth_Conn_Secondary_DNS3"), "4");
    EXPECT_EQ(doc.root().child_text("LoRa_Activation_Method"), "Activation by Personalization [ABP]");
    EXPECT_EQ(doc.root().child_text("LoRa_Frequency_SubBand"), "1");
}

TEST(ParGen2Document, OtherModelsHaveNoElements) {
    EXPECT_TRUE(ParGen2_Elements(7).empty());
    EXPECT_EQ(Pargen_Version_Comment(15), "SW_VERSION = 1.001");
}

ParGen2_Settings model_17_sample() {
    ParGen2_Settings s = ParGen2_No_File_Defaults(17);
    s.Eth_Conn_Device_Name = "gateway-7 ";
    s.Eth_Conn_DHCP_Cable = true;
    s.Eth_Conn_Enable_DNS = true;
    s.Eth_Conn_Primary_DNS = {"1", "1", "1", "1"};
    s.Eth_Conn_Secondary_DNS = {"9", "9", "9", "x"};
    s.Profi_ID = "7";
    s.Profi_Baud = 3;
    s.Ethernet_IP = {"10", "0", "0", "2"};
    s.Ethernet_SM = {"255", "0", "0", "0"};
    s.Ethernet_GAT = {"10", "0", "0", "1"};
    s.Ethernet_EN_GAT = true;
    s.LoRa_RF_Band = "EU868";
    s.LoRa_Network_Type = "Public";
    s.LoRa_Adaptive_DataRate = true;
    s.LoRa_DataRate = "5 -\tLoRa: SF7/125kHz 5470 [bit/s]";
    s.LoRa_Transmission_Type = "Confirmed";
    s.LoRa_Payload_Size = "222";
    s.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
    s.LoRa_Device_Address = "abc";
    s.LoRa_JoinEUI = "70B3D57ED0000001";
    s.LoRa_Network_Session_Key = "00112233445566778899aabbccddeeff";
    s.LoRa_Application_Session_Key = "0011 2233";
    s.LoRa_Application_Key = "FFEEDDCCBBAA99887766554433221100";
    s.LoRa_FPort = "Variable";
    s.LoRa_Frequency_SubBand = "8";
    s.LoRa_LNCHECK = "60";
    return s;
}

TEST(ParGen2Document, Model17RoundTripKeepsEveryValueButTheWiFiDhcpFlag) {
    ParGen2_Settings s = model_17_sample();
    EXPECT_EQ(round_trip(s, 17), s);

    s.Eth_Conn_DHCP_WiFi = true;
    const ParGen2_Settings back = round_trip(s, 17);
    EXPECT_FALSE(back.Eth_Conn_DHCP_WiFi);
    s.Eth_Conn_DHCP_WiFi = false;
    EXPECT_EQ(back, s);
}

TEST(ParGen2Document, Model15RoundTripKeepsTextsAsTyped) {
    ParGen2_Settings s = ParGen2_No_File_Defaults(15);
    s.MQTT_Server_URL = "broker.example.net";
    s.MQTT_Server_Port = "883";
    s.MQTT_Client_ID = " client 1 ";
    s.MQTT_Keep_Alive = "60";
    s.MQTT_Clean_Session = true;
    s.MQTT_WillFlag = true;
    s.MQTT_Will_Topic_Name = "plant/<gw>";
    s.MQTT_Will_Message = "gone & \"away\"";
    s.MQTT_Will_Retained = true;
    s.MQTT_Will_QoS = 2;
    s.MQTT_Username = "op\u00e9rateur";
    s.MQTT_Password = " p<a>ss&word' ";
    s.MQTT_ASync_Send_Time = " ";
    s.Ethernet_EN_DNS = true;
    s.Ethernet_DNS = {"1", "0", "0", "1"};
    s.TLS_Enable = true;
    s.TLS_En_Server_Auth = true;
    s.TLS_Server_Auth_Certificate = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    s.TLS_En_Client_Auth = true;
    s.TLS_Client_Auth_Certificate = "line 1\n\nline 3";
    s.TLS_Client_Auth_Key = "-----BEGIN PRIVATE KEY-----\nabc\n-----END PRIVATE KEY-----";
    s.TLS_Client_Auth_Key_Password = "k\u00e9y";
    s.NTP_Server_URL = "ntp.example.org";
    s.NTP_Poll_Time = "0x10";
    EXPECT_EQ(round_trip(s, 15), s);
}

TEST(ParGen2Document, ReadingTakesEachValueOnItsOwn) {
    const std::string frame_open = "<Par_Gen>";
    const std::string frame_close = "</Par_Gen><!--SW_VERSION = 1.000-->";
    auto read17 = [&](const std::string& body) { return read_text(frame_open + body + frame_close, 17); };
    auto read15 = [&](const std::string& body) { return read_text(frame_open + body + frame_close, 15); };

    EXPECT_EQ(read17("<Profi_Baud>12</Profi_Baud>").Profi_Baud, -1);
    EXPECT_EQ(written_element(read17("<Profi_Baud>12</Profi_Baud>"), 17, "Profi_Baud"), "-1");
    EXPECT_EQ(read17("<Profi_Baud>abc</Profi_Baud>").Profi_Baud, 10);
    EXPECT_EQ(read17("<Profi_Baud></Profi_Baud>").Profi_Baud, 10);
    EXPECT_EQ(read17("<Profi_Baud> 0x3</Profi_Baud>").Profi_Baud, 3);
    EXPECT_EQ(read15("<MQTT_Will_QoS/>").MQTT_Will_QoS, 0);
    EXPECT_EQ(read15("<MQTT_Will_QoS>2</MQTT_Will_QoS>").MQTT_Will_QoS, 2);

    EXPECT_TRUE(read15("<TLS_Enable>01</TLS_Enable>").TLS_Enable);
    EXPECT_TRUE(read15("<TLS_En_Client_Auth>$1</TLS_En_Client_Auth>").TLS_En_Client_Auth);
    EXPECT_FALSE(read15("<TLS_Enable>2</TLS_Enable>").TLS_Enable);
    EXPECT_FALSE(read15("<MQTT_WillFlag>01</MQTT_WillFlag>").MQTT_WillFlag);
    EXPECT_TRUE(read15("<MQTT_WillFlag>1</MQTT_WillFlag>").MQTT_WillFlag);
    EXPECT_FALSE(read17("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>").Eth_Conn_DHCP_WiFi);

    // An element present with empty text is empty text, not the default.
    EXPECT_EQ(read15("<MQTT_Server_Port></MQTT_Server_Port>").MQTT_Server_Port, "");
    EXPECT_EQ(read15("").MQTT_Server_Port, "1883");
    EXPECT_EQ(read17("<LoRa_FPort></LoRa_FPort>").LoRa_FPort, "");
    EXPECT_EQ(read17("").LoRa_FPort, "Fixed");
    // An element holding elements has no text to give: the default.
    EXPECT_EQ(read17("<Profi_ID><x/></Profi_ID>").Profi_ID, "20");
    EXPECT_EQ(read15("").NTP_Server_URL, Default_NTP_Server);
}

TEST(ParGen2Document, ItemsAreFoundIgnoringLetterCaseAndStoredAsTheListSpellsThem) {
    const std::string eu_dr5 = "5 -\tLoRa: SF7/125kHz 5470 [bit/s]";
    auto read = [](const std::string& body) { return read_text("<Par_Gen>" + body + "</Par_Gen>", 17); };

    ParGen2_Settings s = read("<LoRa_RF_Band>eu868</LoRa_RF_Band><LoRa_DataRate>5 -\tlora: sf7/125KHZ 5470 [BIT/S]"
                              "</LoRa_DataRate><LoRa_Network_Type>PUBLIC</LoRa_Network_Type>");
    EXPECT_EQ(s.LoRa_RF_Band, "EU868");
    EXPECT_EQ(s.LoRa_DataRate, eu_dr5);
    EXPECT_EQ(s.LoRa_Network_Type, "Public");

    // AS923's data rate 0 is not in EU868's list (the tab stands elsewhere): the first item.
    s = read("<LoRa_RF_Band>EU868</LoRa_RF_Band><LoRa_DataRate>0\t- LoRa: SF12/125kHz 250 [bit/s]</LoRa_DataRate>");
    EXPECT_EQ(s.LoRa_DataRate, "0 -\tLoRa: SF12/125kHz 250 [bit/s]");
    // A missing data rate takes the first item of the loaded band, not of the default band.
    EXPECT_EQ(read("<LoRa_RF_Band>US915</LoRa_RF_Band>").LoRa_DataRate, "0  -\tLoRa: SF10/125kHz 980 [bit/s]");
    EXPECT_EQ(read("").LoRa_DataRate, "0\t- LoRa: SF12/125kHz 250 [bit/s]");

    // An unknown band selects nothing, so there is no data-rate list either.
    s = read("<LoRa_RF_Band>EU433</LoRa_RF_Band><LoRa_DataRate>" + eu_dr5 + "</LoRa_DataRate>");
    EXPECT_EQ(s.LoRa_RF_Band, "");
    EXPECT_EQ(s.LoRa_DataRate, "");
    EXPECT_EQ(read("<LoRa_Transmission_Type>sometimes</LoRa_Transmission_Type>").LoRa_Transmission_Type, "");
}

TEST(ParGen2Document, TheRootIsTheFirstNodeWhateverItsName) {
    EXPECT_EQ(read_text("<Other><Profi_ID>7</Profi_ID></Other>", 17).Profi_ID, "7");
    // A file that starts with a comment has that comment as its root: nothing is found.
    EXPECT_EQ(read_text("<!--x--><Par_Gen><Profi_ID>7</Profi_ID></Par_Gen>", 17).Profi_ID, "20");
}

TEST(ParGen2Document, FilesAreWrittenOwnerOnlyAndReadBack) {
    Temp_Dir dir;
    const std::string path = dir.file("pargen.xml");
    auto none = Load_ParGen2_File(path, 17);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, ParGen2_No_File_Defaults(17));

    const ParGen2_Settings s = model_17_sample();
    ASSERT_TRUE(Save_ParGen2_File(path, s, 17).ok());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto back = Load_ParGen2_File(path, 17);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, s);
    EXPECT_EQ(dir.read("pargen.xml"), written(s, 17));
}

TEST(ParGen2Document, DamagedFileIsAnErrorAndAMissingFolderFailsTheSave) {
    Temp_Dir dir;
    const std::string path = dir.write("pargen.xml", "<Par_Gen><Profi_ID>7</Profi_I");
    auto damaged = Load_ParGen2_File(path, 15);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.message().find("pargen.xml"), std::string::npos);

    const std::string missing_folder = dir.file("gone/pargen.xml");
    EXPECT_FALSE(Save_ParGen2_File(missing_folder, ParGen2_No_File_Defaults(15), 15).ok());
}

TEST(ParGen2Document, SecretsNeverReachTheSaveError) {
    Temp_Dir dir;
    ParGen2_Settings s = ParGen2_No_File_Defaults(15);
    s.MQTT_Password = "hunter2-secret";
    const platform::Status saved = Save_ParGen2_File(dir.file("gone/pargen.xml"), s, 15);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message().find("hunter2-secret"), std::string::npos);
}

}  // namespace
