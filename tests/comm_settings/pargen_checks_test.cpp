/*
 * Runs settings through the range and text checks and compares what they report with the expected
 * failure. A test starts from a model's new-project defaults, changes a few controls through set
 * or set_flag, and hands the result to the check; an empty result means the settings pass. The
 * fixture renumbers the shared message table first, so a reported text number and its message can
 * be matched without knowing the real wording. The last test turns to the text checks, whose
 * message has to name the control, and reaches models 15 and 17 through their separate ParGen2
 * settings type.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/text_table.h"
#include "comm_settings/pargen2_document.h"
#include "comm_settings/pargen_checks.h"
#include "comm_settings/settings_text_checks.h"

namespace {

// Every text distinct, so a test tells the messages apart whatever the built-in table holds.
class PargenChecks : public ::testing::Test {
protected:
    void SetUp() override {
        // The load comes before the loop because the loop renames just the entries the table
        // already holds, and a later load would bring the built-in wording back. Entry 68, for
        // instance, ends up as "text 68".
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "text " + std::to_string(n);
    }
    // The table outlives the test, so the built-in texts are put back for tests that run later in
    // the same program.
    void TearDown() override { Load_Default_Texts(); }
};

struct Case {
    const char* what;
    int model;
    // Applied to fresh defaults, so what it sets is the sole difference from a new project. A row
    // that sets two bad fields shows which rule is reported first.
    std::function<void(Pargen_Settings&)> change;
    int expected_text;  // 0: passes
};

TEST_F(PargenChecks, EachRuleAcceptsItsRangeAndReportsTheFirstFailure) {
    // Numbers may be decimal or hexadecimal: "$7D" is 125, the last station address accepted, and
    // "0x1F6" is 256 + 240 + 6 = 502, which clashes with model 2's default Ethernet port although
    // the texts differ. A CANopen delay of 4294968 times 1000 is 4294968000, above the 32-bit
    // maximum of 4294967295, so it fails even with network start off, while 300 fails just with
    // the flag on.
    const Case cases[] = {
        {"station address 0", 12, [](auto& s) { s.set("E_Pro_ID", "0"); }, 68},
        {"station address 126", 12, [](auto& s) { s.set("E_Pro_ID", "126"); }, 68},
        {"station address letters", 12, [](auto& s) { s.set("E_Pro_ID", "abc"); }, 68},
        {"station address 1", 12, [](auto& s) { s.set("E_Pro_ID", "1"); }, 0},
        {"station address $7D", 12, [](auto& s) { s.set("E_Pro_ID", "$7D"); }, 0},
        {"answer delay at its top", 0, [](auto& s) { s.set("E_Answer_Delay", "4294967295"); }, 0},
        {"answer delay above", 0, [](auto& s) { s.set("E_Answer_Delay", "4294967296"); }, 69},
        {"answer delay negative", 0, [](auto& s) { s.set("E_Answer_Delay", "-1"); }, 69},
        {"answer delay empty", 0, [](auto& s) { s.set("E_Answer_Delay", ""); }, 69},
        {"station address before answer delay", 0,
         [](auto& s) { s.set("E_Pro_ID", "0"); s.set("E_Answer_Delay", ""); }, 68},
        {"programming port IP4", 11, [](auto& s) { s.set("E_Prog_IP4", "256"); }, 73},
        {"programming port mask 1", 5, [](auto& s) { s.set("E_Prog_SM1", "x"); }, 74},
        {"Modbus TCP gateway 3 whatever the flag", 1, [](auto& s) { s.set("E_ModTCPSlave_GAT3", "300"); }, 80},
        {"Modbus TCP port 65536", 1, [](auto& s) { s.set("E_ModTCPSlave_Port", "65536"); }, 82},
        {"Modbus TCP port 10000", 1, [](auto& s) { s.set("E_ModTCPSlave_Port", "10000"); }, 83},
        {"Ethernet port 10000 first", 2,
         [](auto& s) { s.set("E_Eth_Port", "10000"); s.set("E_Eth_Comp_Port", "10000"); }, 83},
        {"companion IP2", 3, [](auto& s) { s.set("E_Eth_Comp_IP2", "-1"); }, 85},
        {"companion port out of range", 2, [](auto& s) { s.set("E_Eth_Comp_Port", "70000"); }, 88},
        {"companion port equal as numbers", 2, [](auto& s) { s.set("E_Eth_Comp_Port", "0x1F6"); }, 89},
        {"companion port 10000", 2, [](auto& s) { s.set("E_Eth_Comp_Port", "10000"); }, 90},
        {"EtherNet/IP 500 bytes", 4, [](auto& s) { s.set("E_EthNetIP_NByteOUT", "500"); }, 0},
        {"EtherNet/IP 501 in", 4, [](auto& s) { s.set("E_EthNetIP_NByteIN", "501"); }, 91},
        {"EtherNet/IP 501 out", 4, [](auto& s) { s.set("E_EthNetIP_NByteOUT", "501"); }, 92},
        {"DeviceNet ID 64", 10, [](auto& s) { s.set("E_DN_ID", "64"); }, 93},
        {"DeviceNet out 456", 5, [](auto& s) { s.set("E_DN_ByteOUT", "456"); }, 95},
        {"PROFINET port", 16, [](auto& s) { s.set("E_PROFINET_Port", "34965"); }, 96},
        {"PROFINET IP1", 1006, [](auto& s) { s.set("E_PROFINET_IP1", "256"); }, 70},
        {"BACnet port 10000", 7, [](auto& s) { s.set("E_BACnet_Port", "10000"); }, 405},
        {"BACnet identifier 65536", 7, [](auto& s) { s.set("E_BACnet_Dev_Ident", "65536"); }, 0},
        {"hidden BACnet/IP identifier under MS/TP", 7,
         [](auto& s) { s.set("CB_BACnet_Type", "1"); s.set("E_BACnet_Dev_Ident", "70000"); }, 406},
        {"MS/TP MAC 128", 7, [](auto& s) { s.set("E_BACnet_Slave_Ser_ID", "128"); }, 1098},
        {"MS/TP Max Master 0", 7, [](auto& s) { s.set("E_BACnet_Slave_Ser_MaxMaster", "0"); }, 1099},
        {"MS/TP Max Info Frames 101", 7, [](auto& s) { s.set("E_BACnet_Slave_Ser_MaxInfoFrames", "101"); }, 1100},
        {"MS/TP instance", 7, [](auto& s) { s.set("E_BACnet_Ser_Dev_Ide", "4194304"); }, 1101},
        {"MS/TP network 65535", 7, [](auto& s) { s.set("E_BACnet_Ser_Network", "65535"); }, 1102},
        {"BACnet master address", 9, [](auto& s) { s.set("E_SM2", "256"); }, 75},
        {"CANopen ID 0", 13, [](auto& s) { s.set("E_ID_CANopen", "0"); }, 407},
        {"CANopen delay 300 without network start", 8, [](auto& s) { s.set("E_NO_Delay_CANopen", "300"); }, 0},
        {"CANopen delay of no number without network start", 8, [](auto& s) { s.set("E_NO_Delay_CANopen", "x"); }, 0},
        {"CANopen delay -1 without network start", 13, [](auto& s) { s.set("E_NO_Delay_CANopen", "-1"); }, 1190},
        {"CANopen delay past the milliseconds field", 8,
         [](auto& s) { s.set("E_NO_Delay_CANopen", "4294968"); }, 1190},
        {"CANopen delay 300 with network start", 8,
         [](auto& s) { s.set("E_NO_Delay_CANopen", "300"); s.set_flag("CB_Net_Ope_CANopen", true); }, 408},
        {"SDO time-out", 8, [](auto& s) { s.set("E_SDO_TO_CANopen", "100001"); }, 409},
        {"IEC 61850 IP4", 14, [](auto& s) { s.set("E_IEC61850_Server_IP4", "256"); }, 1123},
        {"IEC 61850 mask 2", 14, [](auto& s) { s.set("E_IEC61850_Server_SM2", "256"); }, 1125},
        {"IEC 61850 gateway 999 unchecked", 14, [](auto& s) { s.set("E_IEC61850_Server_GAT1", "999"); }, 0},
        {"IEC 61850 gateway 999 checked", 14,
         [](auto& s) { s.set("E_IEC61850_Server_GAT1", "999"); s.set_flag("CB_IEC61850_Server_En_GAT", true); }, 1128},
        {"IEC 61850 DNS 4 checked", 14,
         [](auto& s) { s.set("E_IEC61850_Server_DNS4", "x"); s.set_flag("CB_IEC61850_Server_En_DNS", true); }, 1140},
        {"IEC 61850 port 10000", 14, [](auto& s) { s.set("E_IEC61850_Server_Port", "10000"); }, 1141},
        {"IEC 61850 server name of blanks", 14, [](auto& s) { s.set("E_IEC61850_Name_Of_Server", "   "); }, 1807},
        {"NTP poll time", 14, [](auto& s) { s.set("E_NTP_PollTime", "10000001"); }, 1804},
        {"unchecked fields", 14,
         [](auto& s) { s.set("E_TLS_Server_Key_Pass", ""); s.set("E_NTP_Server", ""); s.set("CB_Pro_Baud", "-1"); },
         0},
        {"a model outside the list checks the station address", 99, [](auto& s) { s.set("E_Pro_ID", "0"); }, 68},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so a bad value from one row cannot be reported in the next.
        Pargen_Settings s = Pargen_No_File_Defaults(c.model);
        c.change(s);
        const auto failure = Check_Pargen(s, c.model);
        if (c.expected_text == 0) {
            // The streamed part is evaluated just when the expectation fails, so failure->text is
            // read only if a failure is present.
            EXPECT_FALSE(failure) << c.what << ": text " << failure->text;
        } else {
            // Stops the test when nothing was reported, since the next lines dereference the
            // result; the remaining rows are then not run.
            ASSERT_TRUE(failure) << c.what;
            EXPECT_EQ(failure->text, c.expected_text) << c.what;
            // Compared apart from the number, to catch a failure that carries the right number
            // with the wording of another entry.
            EXPECT_EQ(failure->message, Lang_String(c.expected_text)) << c.what;
        }
    }
}

TEST_F(PargenChecks, NewProjectValuesPassForEveryModel) {
    // Models 15 and 17 are absent because their settings are of the ParGen2 type. The table above
    // leans on this result: a default that failed by itself could be reported in place of the
    // changed field.
    for (int model : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 1006})
        EXPECT_FALSE(Check_Pargen(Pargen_No_File_Defaults(model), model)) << "model " << model;
}

// Names, the IEC 61850 server's password and its NTP server reach the
// converter one byte per character: only characters up to U+00FF are taken
// there, and no more characters than the image keeps; other texts keep every
// character XML can hold.
TEST_F(PargenChecks, TextsTheConverterKeepsAsBytesTakeNoCharacterBeyondU00FF) {
    const std::string euro = "Pumpe \xE2\x82\xAC";  // U+20AC
    // Two bytes but one character, within the accepted range. The hex escape ends at the t because
    // t is no hex digit; a following letter from a to f would be swallowed into it.
    const std::string umlaut = "Ger\xC3\xA4t";       // U+00E4
    struct Text_Case {
        int model;
        const char* control;
        std::string text;
        bool refused;
    };
    // Length limits are tested on both sides, 15 against 16 characters and 1023 against 1024, and
    // so is the character limit, with U+00E4 accepted and U+0101 refused.
    const Text_Case cases[] = {
        {7, "E_BACnet_Name_Station", euro, true},
        {7, "E_BACnet_Name_Station", umlaut, false},
        {7, "E_BACnet_Name_Station", std::string(15, 'n'), false},
        {7, "E_BACnet_Name_Station", std::string(16, 'n'), true},  // the image keeps 15
        {6, "E_PROFINET_Name_Station", "st\xC4\x81tion", true},  // U+0101, the first beyond
        {14, "E_IEC61850_Server_Password", "pass\xF0\x9F\x98\x80", true},
        {14, "E_IEC61850_Name_Of_Server", euro, true},
        {14, "E_NTP_Server", euro, true},
        {14, "E_NTP_Server", std::string(1023, 'n'), false},
        {14, "E_NTP_Server", std::string(1024, 'n'), true},  // the block keeps 1023 and the closing zero
        {14, "E_TLS_Server_Key_Pass", euro, false},  // not kept as bytes
    };
    for (const Text_Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.text);
        Pargen_Settings s = Pargen_No_File_Defaults(c.model);
        // Guards against a control name the model does not have: a row that expects acceptance
        // could otherwise pass without testing anything.
        ASSERT_TRUE(s.values.count(c.control));
        s.set(c.control, c.text);
        const auto failure = Check_Pargen_Texts(s, c.model, {});
        ASSERT_EQ(failure.has_value(), c.refused);
        if (failure) {
            EXPECT_NE(failure->message.find(c.control), std::string::npos) << failure->message;
            // The refused text must stay out of the message, because one of the controls tested
            // here holds a password.
            EXPECT_EQ(failure->message.find(c.text), std::string::npos) << failure->message;
        }
    }
    // The same character rule holds for model 17's device name: the euro sign is refused and the
    // umlaut accepted, both on one settings object whose other fields keep their defaults.
    ParGen2_Settings lora = ParGen2_No_File_Defaults(17);
    lora.Eth_Conn_Device_Name = euro;
    EXPECT_TRUE(Check_ParGen2_Texts(lora, 17, {}));
    lora.Eth_Conn_Device_Name = umlaut;
    EXPECT_FALSE(Check_ParGen2_Texts(lora, 17, {}));
    ParGen2_Settings mqtt = ParGen2_No_File_Defaults(15);
    mqtt.NTP_Server_URL = euro;  // the MQTT model keeps UTF-8
    EXPECT_FALSE(Check_ParGen2_Texts(mqtt, 15, {}));
}

}  // namespace
