#include <gtest/gtest.h>

#include <functional>

#include "app/text_table.h"
#include "comm_settings/pargen2_checks.h"

namespace {

// Every text distinct, so a test tells the messages apart whatever the
// built-in table holds; the payload message keeps its "%d".
class ParGen2Checks : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "text " + std::to_string(n);
        texts[1870] = "Payload Size must be between 1 and %d";
    }
    void TearDown() override { Load_Default_Texts(); }

    static ParGen2_Settings valid(int model) {
        ParGen2_Settings s = ParGen2_No_File_Defaults(model);
        if (model == 17) s.LoRa_Payload_Size = "230";
        return s;
    }
};

struct Case {
    const char* what;
    int model;
    std::function<void(ParGen2_Settings&)> change;
    int expected_text;  // 0: passes
};

TEST_F(ParGen2Checks, EachRuleAcceptsItsRangeAndNamesTheFailedPart) {
    const Case cases[] = {
        {"defaults of model 15", 15, [](auto&) {}, 0},
        {"payload at its limit", 17, [](auto&) {}, 0},
        {"address 0", 15, [](auto& s) { s.Profi_ID = "0"; }, 1785},
        {"address 126", 17, [](auto& s) { s.Profi_ID = "126"; }, 1785},
        {"address 1", 15, [](auto& s) { s.Profi_ID = "1"; }, 0},
        {"address 125 in hex", 17, [](auto& s) { s.Profi_ID = "0x7D"; }, 0},
        {"address with a trailing blank", 15, [](auto& s) { s.Profi_ID = "20 "; }, 1785},
        {"IP part 3 of 256", 15, [](auto& s) { s.Ethernet_IP[2] = "256"; }, 1788},
        {"IP part 1 empty", 17, [](auto& s) { s.Ethernet_IP[0] = ""; }, 1786},
        {"mask part 4 negative", 15, [](auto& s) { s.Ethernet_SM[3] = "-1"; }, 1793},
        {"gateway 300 while off", 15, [](auto& s) { s.Ethernet_GAT[1] = "300"; }, 0},
        {"gateway 300 while on", 17, [](auto& s) { s.Ethernet_EN_GAT = true; s.Ethernet_GAT[1] = "300"; }, 1795},
        {"model 15 DNS on", 15, [](auto& s) { s.Ethernet_EN_DNS = true; s.Ethernet_DNS[3] = "x"; }, 1801},
        {"model 15 DNS off", 15, [](auto& s) { s.Ethernet_DNS[3] = "x"; }, 0},
        {"model 17 ignores the hidden DNS", 17, [](auto& s) { s.Ethernet_EN_DNS = true; s.Ethernet_DNS[0] = "x"; }, 0},
        {"poll time at its limit", 15, [](auto& s) { s.NTP_Poll_Time = "10000000"; }, 0},
        {"poll time over", 15, [](auto& s) { s.NTP_Poll_Time = "10000001"; }, 1804},
        {"MQTT names are not checked", 15, [](auto& s) { s.MQTT_Client_ID = ""; s.MQTT_Server_URL = ""; }, 0},
        {"MQTT numbers left empty take their defaults", 15,
         [](auto& s) { s.MQTT_Server_Port = ""; s.MQTT_Keep_Alive = ""; s.MQTT_ASync_Send_Time = ""; }, 0},
        {"MQTT port 99999", 15, [](auto& s) { s.MQTT_Server_Port = "99999"; }, 1890},
        {"MQTT port of a blank", 15, [](auto& s) { s.MQTT_Server_Port = " "; }, 1890},
        {"MQTT keep-alive abc", 15, [](auto& s) { s.MQTT_Keep_Alive = "abc"; }, 1891},
        {"MQTT keep-alive negative", 15, [](auto& s) { s.MQTT_Keep_Alive = "-1"; }, 1891},
        {"MQTT keep-alive 0x10", 15, [](auto& s) { s.MQTT_Keep_Alive = "0x10"; }, 0},
        {"MQTT send time past 32 bits", 15, [](auto& s) { s.MQTT_ASync_Send_Time = "4294967296"; }, 1892},
        {"MQTT entries after the poll time", 15,
         [](auto& s) { s.NTP_Poll_Time = "x"; s.MQTT_Server_Port = "x"; }, 1804},
        {"secondary DNS 4 with DNS on", 17,
         [](auto& s) { s.Eth_Conn_Enable_DNS = true; s.Eth_Conn_Secondary_DNS[3] = "x"; }, 1865},
        {"primary DNS 1 with DNS on", 17,
         [](auto& s) { s.Eth_Conn_Enable_DNS = true; s.Eth_Conn_Primary_DNS[0] = "256"; }, 1858},
        {"secondary DNS 4 with DNS off", 17, [](auto& s) { s.Eth_Conn_Secondary_DNS[3] = "x"; }, 0},
        {"DNS comes before the address", 17,
         [](auto& s) { s.Eth_Conn_Enable_DNS = true; s.Eth_Conn_Primary_DNS[1] = "x"; s.Profi_ID = "0"; }, 1859},
        {"no band", 17, [](auto& s) { s.LoRa_RF_Band = ""; s.LoRa_DataRate = ""; }, 1866},
        {"no network type", 17, [](auto& s) { s.LoRa_Network_Type = ""; }, 1867},
        {"no data rate", 17, [](auto& s) { s.LoRa_DataRate = ""; }, 1868},
        {"no transmission type", 17, [](auto& s) { s.LoRa_Transmission_Type = " \t"; }, 1869},
        {"payload 0", 17, [](auto& s) { s.LoRa_Payload_Size = "0"; }, 1870},
        {"payload over the limit", 17, [](auto& s) { s.LoRa_Payload_Size = "231"; }, 1870},
        {"payload 1", 17, [](auto& s) { s.LoRa_Payload_Size = "1"; }, 0},
        {"no activation method", 17, [](auto& s) { s.LoRa_Activation_Method = ""; }, 1871},
        {"link check 4", 17, [](auto& s) { s.LoRa_LNCHECK = "4"; }, 1872},
        {"link check 61", 17, [](auto& s) { s.LoRa_LNCHECK = "61"; }, 1872},
        {"link check A", 17, [](auto& s) { s.LoRa_LNCHECK = "A"; }, 1872},
        {"link check 5", 17, [](auto& s) { s.LoRa_LNCHECK = "5"; }, 0},
        {"link check 60", 17, [](auto& s) { s.LoRa_LNCHECK = "60"; }, 0},
        {"the FPort is not checked", 17, [](auto& s) { s.LoRa_FPort = ""; }, 0},
        {"keys of hexadecimal digits in either case, or empty", 17,
         [](auto& s) { s.LoRa_Device_Address = "26011bDA"; s.LoRa_JoinEUI = "0123456789abcdef"; }, 0},
        {"device address with a blank", 17, [](auto& s) { s.LoRa_Device_Address = "2601 BDA"; }, 1893},
        {"device address with a letter past F", 17, [](auto& s) { s.LoRa_Device_Address = "12g"; }, 1893},
        {"JoinEUI with a trailing blank", 17, [](auto& s) { s.LoRa_JoinEUI = "0011 "; }, 1894},
        {"network session key written 0x", 17, [](auto& s) { s.LoRa_Network_Session_Key = "0x0102"; }, 1895},
        {"application session key with a tab", 17, [](auto& s) { s.LoRa_Application_Session_Key = "01\t02"; },
         1896},
        {"JoinEUI before the device address", 17,
         [](auto& s) { s.LoRa_JoinEUI = "-"; s.LoRa_Device_Address = "-"; }, 1894},
        {"link check before the keys", 17, [](auto& s) { s.LoRa_LNCHECK = "4"; s.LoRa_JoinEUI = "-"; }, 1872},
        {"ABP leaves the application key alone", 17, [](auto& s) { s.LoRa_Application_Key = "zz"; }, 0},
        {"OTAA application key with a blank", 17,
         [](auto& s) { s.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]"; s.LoRa_Application_Key = "00 11"; },
         1897},
        {"OTAA leaves the session keys alone", 17,
         [](auto& s) {
             s.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
             s.LoRa_Device_Address = s.LoRa_Network_Session_Key = s.LoRa_Application_Session_Key = "zz";
         },
         0},
        // The image takes the method trimmed and in any case: so are the keys checked.
        {"OTAA written otherwise checks the application key", 17,
         [](auto& s) { s.LoRa_Activation_Method = " over-the-air activation [otaa]"; s.LoRa_Application_Key = "zz"; },
         1897},
    };
    for (const Case& c : cases) {
        ParGen2_Settings s = valid(c.model);
        c.change(s);
        const auto failure = Check_ParGen2(s, c.model);
        if (c.expected_text == 0) {
            EXPECT_FALSE(failure.has_value()) << c.what << ": " << failure->message;
        } else {
            ASSERT_TRUE(failure.has_value()) << c.what;
            EXPECT_EQ(failure->text, c.expected_text) << c.what;
            if (c.expected_text != 1870) {
                EXPECT_EQ(failure->message, Lang_String(c.expected_text)) << c.what;
            }
        }
    }
}

TEST_F(ParGen2Checks, PayloadMessageNamesTheCurrentLimit) {
    // A new LoRaWAN project: AS923, data rate 6, payload "0".
    auto failure = Check_ParGen2(ParGen2_No_File_Defaults(17), 17);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->text, 1870);
    EXPECT_EQ(failure->message, "Payload Size must be between 1 and 230");

    ParGen2_Settings s = valid(17);
    s.LoRa_RF_Band = "US915";
    s.LoRa_DataRate = "0  -\tLoRa: SF10/125kHz 980 [bit/s]";
    s.LoRa_Payload_Size = "12";
    failure = Check_ParGen2(s, 17);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message, "Payload Size must be between 1 and 11");
}

TEST_F(ParGen2Checks, AnUnknownBandFailsOnTheBandOnceTheEarlierChecksPass) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_string("<Par_Gen><LoRa_RF_Band>EU433</LoRa_RF_Band><Profi_ID>0</Profi_ID></Par_Gen>").ok());
    ParGen2_Settings s = Read_ParGen2(doc.root(), 17);
    EXPECT_EQ(Check_ParGen2(s, 17)->text, 1785);
    s.Profi_ID = "20";
    EXPECT_EQ(Check_ParGen2(s, 17)->text, 1866);
}

TEST(ParGen2BlankListText, OnlyBlanksAndControlCodesCountAsEmpty) {
    EXPECT_TRUE(Is_Blank_List_Text(""));
    EXPECT_TRUE(Is_Blank_List_Text(" \t\r\n"));
    EXPECT_FALSE(Is_Blank_List_Text(" 1 "));
}

}  // namespace
