/*
 * Builds small projects as XML and GSD text in a temporary folder, runs a device compiler on them
 * and compares the resulting images byte by byte with worked-out values. Text helpers make the
 * settings and slave entries, and the fixture writes them to disk, runs the create and save steps
 * in order and exposes the compiler's state. Tests then read either that state or the files in
 * bin. Refused projects are checked as closely as accepted ones: the error must name the cause,
 * and earlier images must stay untouched. Offsets in the checks are absolute positions in a record
 * or image, so a change of layout shows up here first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <tuple>

#include "compiler/device_compiler.h"
#include "compiler/profibus_net_image.h"
#include "support/compile_case.h"
#include "support/temp_dir.h"

namespace {

using Values = std::map<std::string, std::string>;
using Bytes = std::vector<uint32_t>;

// The map yields its elements in name order, whatever order a test lists them in. Text goes in
// unescaped, so a value containing < or & would break the XML.
std::string Pargen(const Values& values) {
    std::string body;
    for (const auto& [name, text] : values) body += "<" + name + ">" + text + "</" + name + ">";
    return "<Par_Gen>" + body + "</Par_Gen>";
}

// One slave as the slave list window saves it, with the elements that have no default.
std::string Slave(int id, const std::string& extra = "", int num_out = 0) {
    // The caller's extra elements stand ahead of the fixed ones. A filled Mod_Sel passed this way
    // therefore precedes the empty one that closes the entry, and the configuration bytes the
    // tests expect come from the filled one.
    return "<Device><ID>" + std::to_string(id) + "</ID>" + extra +
           "<Mod_Conf_readed_from_Dev>0</Mod_Conf_readed_from_Dev><Index_N>0x0102</Index_N>"
           "<Prm_Data_Len>0</Prm_Data_Len><Prm_Data/><Num_Inp>0</Num_Inp><Num_Out>" +
           std::to_string(num_out) +
           "</Num_Out><Name_GSD>S.GSD</Name_GSD>"
           "<Min_Slave_Intervall>1</Min_Slave_Intervall><Mod_Sel/></Device>";
}

// A complete set of settings that compiles for the Ethernet models, used as the base from which
// tests change or drop one value. The octets differ (address 1, 2, 3, 4, gateway all 9) so that a
// swapped field or byte order is visible in the image.
const Values Ethernet{{"Profi_ID", "1"},
                      {"Profi_Baud", "7"},
                      {"Eth_IP1", "1"},
                      {"Eth_IP2", "2"},
                      {"Eth_IP3", "3"},
                      {"Eth_IP4", "4"},
                      {"Eth_SM1", "255"},
                      {"Eth_SM2", "0"},
                      {"Eth_SM3", "0"},
                      {"Eth_SM4", "0"},
                      {"Eth_GAT1", "9"},
                      {"Eth_GAT2", "9"},
                      {"Eth_GAT3", "9"},
                      {"Eth_GAT4", "9"},
                      {"Eth_EN_GAT", "1"},
                      {"Eth_PORT", "502"},
                      {"Modbus_Slave_READ_INPUT_REG", "0"},
                      {"Modbus_TCP_Slave_READ_INPUT_REG", "0"}};

// Takes the base by value, so the shared Ethernet set stays unchanged. A name already present is
// overwritten, a new one is added.
Values With(Values base, const Values& changes) {
    for (const auto& [name, text] : changes) base[name] = text;
    return base;
}

// Leaves the element out altogether, which is a different case from an element with empty text.
Values Without(Values base, const std::string& name) {
    base.erase(name);
    return base;
}

// A project folder with a bin folder; compile() runs the steps of Update Device.
class Compile : public testing::Test {
protected:
    // The bin folder must exist before the first save, and tests that empty it by removing it
    // create it again.
    Compile() { std::filesystem::create_directories(dir.file("bin")); }

    // Each call makes a new compiler, so nothing carries over from the compile before except the
    // files on disk. References taken from state() die with the old compiler and must be fetched
    // again. A step runs only if the ones before it succeeded, so the returned status is that of
    // the first failure and a failed create step never reaches the saving.
    platform::Status compile(int model) {
        compiler = std::make_unique<Device_Compiler>(dir.path(), model);
        compiler->set_table_images(tables);  // the core alone: no table image unless a test adds one
        // Models 11 and 12 have their own first step; the steps after it are the same for every
        // model.
        platform::Status status = (model == 11 || model == 12) ? compiler->Create_Bank_CAN() : compiler->Create_Bank();
        if (status) status = compiler->Create_Bank_MK64();
        if (status) status = compiler->Save_Bank_Files();
        if (status) status = compiler->Save_Bank_Files_MK64();
        return status;
    }
    // Valid only after compile() has run once, because the pointer is empty until then.
    const Compile_State& state() const { return compiler->state(); }
    uint32_t record_u32(const Device_Record& record, size_t at) const { return record.get_u32(at); }
    // Copies count bytes from position at, widened to 32 bits so that they compare with plain
    // number lists and print as numbers in a failure. The range is not checked: at + count must
    // lie within the bank.
    Bytes bank(size_t at, size_t count) const {
        return Bytes(state().bank.begin() + static_cast<long>(at),
                     state().bank.begin() + static_cast<long>(at + count));
    }
    // Replaces the whole network, so slaves from an earlier call are gone.
    void net(const std::string& devices) {
        dir.write("Net_Profi.xml", "<NETWORK_PROFIBUS>" + devices + "</NETWORK_PROFIBUS>");
    }
    // The identification number matches the Index_N that Slave() writes, and each call replaces
    // the earlier device file.
    void gsd(const std::string& lines) { dir.write("GSD_File/S.GSD", "#Profibus_DP\nIdent_Number = 0x0102\n" + lines); }

    // Declared first and so destroyed last: the compiler goes away before its project folder does.
    Temp_Dir dir;
    Table_Images tables;
    std::unique_ptr<Device_Compiler> compiler;
};

// Each row changes a few settings of the Ethernet set and checks one value of the general record.
// An empty change list checks what the model stores without the setting.
TEST_F(Compile, GeneralValuesFollowTheirTablesAndDefaults) {
    struct Row {
        int model;
        Values changes;
        size_t offset;
        uint32_t expected;
    };
    // Some rows show a conversion: a CANopen_Delay of 5 is stored as 5000, and the text 0x8 is
    // read as index 8, giving 1000000. The model 3 row with sync and freeze reads the four bytes
    // 80 to 83 and expects 0 although both flags are set, so that model drops them.
    const Row rows[] = {
        {0, {{"Profi_Baud", "11"}}, 60, 1500000},
        {0, {{"Profi_Baud", "10"}}, 60, 115200},
        {0, {{"Modbus_Baud", "8"}}, 8, 9600},
        {0, {{"Modbus_Parity", "2"}}, 12, 1},
        {1, {{"Eth_EN_GAT", "0"}}, 48, 0xFFFFFFFF},
        {1, {{"Eth_EN_GAT", "2"}}, 48, 0x09090909},
        {1, {{"Modbus_TCP_Slave_SWAPBYTES", "1"}}, 80, 0x20},
        {3, {{"Profi_Sync", "1"}, {"Profi_Freeze", "1"}}, 80, 0},
        {3, {}, 78, 1},  // the PROFIBUS slave side
        {8, {{"CANopen_Delay", "5"}}, 412, 5000},
        {8, {}, 416, 10000},
        {8, {{"CANopen_Baud", "0x8"}}, 0, 1000000},
        {13, {}, 40, 0xCD02A8C0},
        {5, {{"DN_Num_Byte_OUT", "7"}}, 360, 7},
        {10, {{"DN_Num_Byte_IN", "9"}}, 364, 9},
        {5, {}, 0, 500000},
        {5, {}, 24, 3},
    };
    // Creates the GSD folder without any device file. No network file is written either, so these
    // rows compile without slaves.
    dir.write("GSD_File/.keep", "");
    for (const Row& row : rows) {
        dir.write("pargen.xml", Pargen(With(Ethernet, row.changes)));
        ASSERT_TRUE(compile(row.model)) << "model " << row.model;
        // Offset 78 is a single byte; reading 32 bits there would mix in its neighbours, up to the
        // baud rate at 60 plus whatever follows byte 78.
        const uint32_t value =
            row.offset == 78 ? state().General_Record.get_u8(78) : record_u32(state().General_Record, row.offset);
        EXPECT_EQ(value, row.expected) << "model " << row.model << " offset " << row.offset;
    }
}

TEST_F(Compile, ProtocolRecordsTakeTheirModelsRules) {
    dir.write("pargen.xml", Pargen(With(Ethernet, {{"BACnet_Type", "1"},
                                                   {"Eth_PORT", "1000"},
                                                   {"BACnet_EN_BBMD", "1"},
                                                   {"BACnet_Ser_Baudrate", "7"},
                                                   {"BACnet_Ser_Parity", "2"}})));
    ASSERT_TRUE(compile(7));
    const Device_Record& bacnet = state().BACnet_Record;
    EXPECT_EQ(bacnet.get_u32(12), 115200u);
    // The shift binds tighter than the bitwise or, so the expected word is 0x20008: 8 in the low
    // half, 2 in the high half.
    EXPECT_EQ(bacnet.get_u32(16), 8u | 2u << 16);  // data bits 8, parity 2
    EXPECT_EQ(bacnet.get_u32(20), 1u);
    EXPECT_EQ(bacnet.get_u32(104) & 0xFFFF, 47808u);  // MS/TP ignores Eth_PORT
    EXPECT_EQ(bacnet.get_u32(604), 0u);               // and the BBMD flag
    EXPECT_EQ(bacnet.get_u8(333), 1u);

    // From here the settings hold no Ethernet values at all, so the checks on model 14 cover what
    // it stores when they are absent.
    dir.write("pargen.xml", Pargen({{"Profi_ID", "4"},
                                    {"Profi_Baud", "7"},
                                    {"TLS_Server_Enable", "0"},
                                    {"TLS_Server_Key", "secret"},
                                    {"IEC61850_Server_Port", "0x10066"}}));
    ASSERT_TRUE(compile(14));
    // 0x10066 has more than 16 bits; the part above is dropped and 0x66, which is 102, remains.
    EXPECT_EQ(state().IEC61850.port, 0x66);                   // low 16 bits
    EXPECT_EQ(state().IEC61850.TLS_Data.key, "");             // TLS off: no key
    EXPECT_EQ(state().MK64_Record.get_u32(1420), 0u);         // DNS read as 8.8.8.8, then disabled
    EXPECT_EQ(state().MK64_Record.get_u32(48), 0xFFFFFFFFu);  // gateway disabled
    EXPECT_EQ(state().MK64_Record.get_u32(60), 0u);           // no NTP server
    EXPECT_EQ(state().MK64_Record.get_u32(1512), 0x88400u);

    // The name of 40 characters is longer than its field, which the checks at offset 1300 rely on.
    const Values lora_values{{"Profi_ID", "4"},
                             {"Profi_Baud", "7"},
                             {"Eth_Conn_Enable_DNS", "1"},
                             {"Eth_Conn_DHCP_Cable", "1"},
                             {"Eth_Conn_Device_Name", std::string(40, 'd')}};
    // The MQTT settings are model 15's: in a model 17 project they change no byte of any image.
    dir.write("pargen.xml", Pargen(With(lora_values, {{"MQTT_Server_Port", "8883"}, {"MQTT_Server_URL", "b.io"}})));
    ASSERT_TRUE(compile(17));
    // Maps file name to content, so the later comparison covers both the set of files and their
    // bytes. It has to be taken before bin is emptied for the second compile.
    const std::map<std::string, std::string> with_mqtt = Read_Folder(dir.file("bin"));
    std::filesystem::remove_all(dir.file("bin"));
    std::filesystem::create_directories(dir.file("bin"));
    dir.write("pargen.xml", Pargen(lora_values));
    ASSERT_TRUE(compile(17));
    const std::map<std::string, std::string> without_mqtt = Read_Folder(dir.file("bin"));
    // Two empty folders would also compare equal, so this makes sure that there was something to
    // compare.
    EXPECT_FALSE(without_mqtt.empty());
    EXPECT_TRUE(with_mqtt == without_mqtt);
    // Fetched after the last compile, since the compile before it had its own state.
    const Device_Record& lora = state().MK64_Record;
    EXPECT_EQ(lora.get_u32(1420), 0x08080808u);
    // From the low byte up the octets are 8, 8, 4, 4.
    EXPECT_EQ(lora.get_u32(1340), 0x04040808u);
    EXPECT_EQ(lora.get_u8(1256), 1u);
    // Of the 40 characters 31 are kept, at 1300 to 1330, and byte 1331 is the terminating zero.
    EXPECT_EQ(lora.get_u8(1300 + 30), 'd');
    EXPECT_EQ(lora.get_u8(1300 + 31), 0u);
    EXPECT_EQ(lora.get_u32(420), 19200u);
    EXPECT_EQ(lora.get_u8(435), 1u);
    EXPECT_EQ(lora.get_u8(441), 8u);
    EXPECT_EQ(lora.get_u32(1628), 0x88000u);
}

// Mode, poll time and NTP poll time are not in the settings, so the values expected for them are
// defaults. MQTT_Keep_Alive is present but is no number, and it is read as 0.
TEST_F(Compile, MqttSettingsAreReadWithTheirDefaults) {
    dir.write("pargen.xml", Pargen({{"Profi_ID", "4"},
                                    {"Profi_Baud", "7"},
                                    {"MQTT_Server_URL", "broker"},
                                    {"TLS_Server_Auth_Certificate", "-----BEGIN\nX\n"},
                                    {"MQTT_Keep_Alive", "x"}}));
    ASSERT_TRUE(compile(15));
    const tables::TMQTT& mqtt = state().MQTT;
    EXPECT_EQ(mqtt.Mode, 2u);
    EXPECT_EQ(mqtt.Time_Poll, 10u);
    EXPECT_EQ(mqtt.Server_Address, "broker");
    EXPECT_EQ(mqtt.Connect_Data.KeepAliveInterval, 0);
    EXPECT_EQ(mqtt.NTP_Server_Poll, 1000u);
    EXPECT_EQ(mqtt.TLS_Server_Cert, "-----BEGIN\nX\n");  // line ends kept as LF
}

// Gives model 1006 its addresses but no station name, and switches the gateway off while its
// octets are still set to 1. The record must then hold four bytes of 255 for the gateway, not the
// saved octets.
TEST_F(Compile, MK64BuildFallsBackValueByValue) {
    dir.write("pargen.xml", Pargen({{"Profi_ID", "9"},
                                    {"Eth_IP1", "192"},
                                    {"Eth_EN_GAT", "0"},
                                    {"Eth_IP2", "1"},
                                    {"Eth_IP3", "1"},
                                    {"Eth_IP4", "1"},
                                    {"Eth_SM1", "1"},
                                    {"Eth_SM2", "1"},
                                    {"Eth_SM3", "1"},
                                    {"Eth_SM4", "1"},
                                    {"Eth_GAT1", "1"},
                                    {"Eth_GAT2", "1"},
                                    {"Eth_GAT3", "1"},
                                    {"Eth_GAT4", "1"},
                                    {"Profi_Baud", "7"}}));
    ASSERT_TRUE(compile(1006));
    const std::vector<uint8_t>& record = state().mk64_record;
    EXPECT_EQ(Bytes(record.begin() + 40, record.begin() + 44), (Bytes{192, 1, 1, 1}));
    EXPECT_EQ(Bytes(record.begin() + 48, record.begin() + 52), (Bytes{255, 255, 255, 255}));
    // The station name's default is the one of the first processor's record.
    EXPECT_EQ(Bytes(record.begin() + 1012, record.begin() + 1024),
              (Bytes{'D', 'e', 'v', 'i', 'c', 'e', 'N', 'a', 'm', 'e', '1', 0}));
    // Station entries are 20 bytes long and ordered by address, so the entry of Profi_ID 9 begins
    // at 180.
    EXPECT_EQ(state().mk64_image[20 * 9], 1u);  // the master of the second image
}

// Both processors of models 6 and 1006 take their settings from one reading of
// pargen.xml: whatever the file holds, bank1_MK64.bin carries what bank.bin
// carries, or the compile stops before either is written.
TEST_F(Compile, TheSecondProcessorTakesTheSettingsOfTheFirst) {
    const Values saved = With(Ethernet, {{"Profi_ID", "5"},
                                         {"Profi_Baud", "4"},
                                         {"Profi_Sync", "1"},
                                         {"Profinet_Name_Of_Station", "plc-7"},
                                         {"PROFINET_ENABLE_DIAGNOSTIC", "1"}});
    // Strips the root tags, 9 characters in front and 10 at the end, so that the same elements can
    // be put under a root of another name.
    auto body = [](const Values& values) {
        const std::string file = Pargen(values);
        return file.substr(9, file.size() - 9 - 10);  // without <Par_Gen> and </Par_Gen>
    };
    const std::string long_name(40, 'n');
    // Rows that must compile. A row with empty bytes has no fixed expectation and only checks that
    // both files agree. Expected bytes that contain a zero need an explicit length or an appended
    // character, as in the station name rows, because a plain literal would end at the zero.
    // DeviceName1 has 11 characters and takes 12 bytes with its zero.
    const struct {
        const char* name;
        std::string file;
        size_t at;  // where bank1_MK64.bin must hold `bytes`
        std::string bytes;
    } compiles[] = {
        {"as saved", Pargen(saved), 0, ""},
        // The first node is the root, whatever its name.
        {"root of another name", "<Settings>" + body(saved) + "</Settings>", 40, "\x01\x02\x03\x04"},
        // A gateway is dropped only for 0; any other number keeps it.
        {"gateway flag 2", Pargen(With(saved, {{"Eth_EN_GAT", "2"}})), 48, "\x09\x09\x09\x09"},
        {"gateway flag in hexadecimal", Pargen(With(saved, {{"Eth_EN_GAT", "0x1"}})), 48, "\x09\x09\x09\x09"},
        {"gateway flag after a blank", Pargen(With(saved, {{"Eth_EN_GAT", " 1"}})), 48, "\x09\x09\x09\x09"},
        {"gateway flag 0", Pargen(With(saved, {{"Eth_EN_GAT", "0"}})), 48, "\xFF\xFF\xFF\xFF"},
        {"no station name", Pargen(Without(saved, "Profinet_Name_Of_Station")), 1012, std::string("DeviceName1\0", 12)},
        {"long station name", Pargen(With(saved, {{"Profinet_Name_Of_Station", long_name}})), 1012,
         std::string(31, 'n') + '\0'},
        {"number forms",
         Pargen(With(
             saved,
             {{"Profi_ID", "0x7E"}, {"Profi_Baud", " 10"}, {"Eth_IP1", "$C0"}, {"Eth_IP4", "300"}, {"Eth_SM4", "-1"}})),
         0, ""},
        {"no diagnostics flags", Pargen(With(saved, {{"PROFINET_ENABLE_DIAGNOSTIC", "yes"}})), 0, ""},
    };
    // Rows that must be refused. A blank before a number is accepted above, a blank after it is
    // not. A comment ahead of the root is itself taken as the first node, so no setting is found
    // and Profi_ID is the one reported.
    const struct {
        const char* name;
        std::string file;
        const char* element;  // the one the error names
    } stops[] = {
        {"octet missing", Pargen(Without(saved, "Eth_IP3")), "Eth_IP3"},
        {"octet with a blank after it", Pargen(With(saved, {{"Eth_SM2", "0 "}})), "Eth_SM2"},
        {"gateway flag no number", Pargen(With(saved, {{"Eth_EN_GAT", "yes"}})), "Eth_EN_GAT"},
        {"master no number", Pargen(With(saved, {{"Profi_ID", "5x"}})), "Profi_ID"},
        {"comment before the root", "<!-- settings -->" + Pargen(saved), "Profi_ID"},
    };
    // Empties bin before each row; otherwise images of the row before could satisfy the
    // comparison, and the check that a refused compile writes nothing would fail.
    auto run = [&](int model, const std::string& file) {
        std::filesystem::remove_all(dir.file("bin"));
        std::filesystem::create_directories(dir.file("bin"));
        dir.write("pargen.xml", file);
        return compile(model);
    };
    // substr throws when the start lies past the end, so the size checks below come before the
    // first use.
    auto part = [](const std::string& bytes, size_t at, size_t count) { return bytes.substr(at, count); };
    for (const int model : {6, 1006}) {
        for (const auto& row : compiles) {
            SCOPED_TRACE(std::string(row.name) + ", model " + std::to_string(model));
            const platform::Status status = run(model, row.file);
            ASSERT_TRUE(status) << status.message();
            const std::string first = dir.read("bin/bank.bin");
            const std::string second = dir.read("bin/bank1_MK64.bin");
            // bank.bin holds more than its 2048-byte record, while the second file must be exactly
            // that long. The two records keep the same settings at different offsets, hence the
            // pairs of positions below.
            ASSERT_GE(first.size(), 2048u);
            ASSERT_EQ(second.size(), 2048u);
            EXPECT_EQ(part(first, 40, 12), part(second, 40, 12));     // IP address, subnet mask, gateway
            EXPECT_EQ(part(first, 58, 1), part(second, 129, 1));      // master address
            EXPECT_EQ(part(first, 60, 4), part(second, 412, 4));      // PROFIBUS baud rate
            EXPECT_EQ(part(first, 81, 1), part(second, 1589, 1));     // sync and freeze
            EXPECT_EQ(part(first, 376, 4), part(second, 384, 4));     // diagnostics
            EXPECT_EQ(part(first, 976, 32), part(second, 1012, 32));  // station name
            // The second image marks the same station as the master's.
            const uint8_t master = static_cast<uint8_t>(first[58]);
            // The table has 128 entries of 20 bytes, for addresses 0 to 127. The row with 0x7E
            // gives master 126 and compares byte 2520.
            if (master < 128) {
                EXPECT_EQ(state().mk64_image.at(20u * master), state().network_image.at(20u * master));
            }
            if (!row.bytes.empty()) {
                EXPECT_EQ(part(second, row.at, row.bytes.size()), row.bytes);
            }
        }
        for (const auto& row : stops) {
            SCOPED_TRACE(std::string(row.name) + ", model " + std::to_string(model));
            const platform::Status status = run(model, row.file);
            ASSERT_FALSE(status);
            EXPECT_NE(status.message().find("pargen.xml"), std::string::npos) << status.message();
            EXPECT_NE(status.message().find(row.element), std::string::npos) << status.message();
            // With bin emptied by run(), this proves that neither processor's image was written,
            // not even the first one.
            EXPECT_TRUE(std::filesystem::is_empty(dir.file("bin")));
        }
    }
}

// The second processor's step reads no file of its own: what the first step
// read is what both records get, even when pargen.xml changes in between.
TEST_F(Compile, TheSecondProcessorStepReadsNoFileOfItsOwn) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "pargen.xml removed" : "pargen.xml changed");
        dir.write("pargen.xml", Pargen(With(Ethernet, {{"Profinet_Name_Of_Station", "plc-1"}})));
        // A compiler of its own instead of compile(), because the settings have to change between
        // the two create steps. It hides the fixture's member of the same name.
        Device_Compiler compiler(dir.path(), 6);
        compiler.set_table_images(tables);
        ASSERT_TRUE(compiler.Create_Bank());
        if (removed)
            std::filesystem::remove(dir.file("pargen.xml"));
        else
            dir.write("pargen.xml", Pargen(With(Ethernet, {{"Eth_IP1", "10"}, {"Profi_ID", "8"}})));
        ASSERT_TRUE(compiler.Create_Bank_MK64());
        const std::vector<uint8_t>& second = compiler.state().mk64_record;
        EXPECT_EQ(Bytes(second.begin() + 40, second.begin() + 44), (Bytes{1, 2, 3, 4}));
        EXPECT_EQ(second.at(129), 1u);
        // Five characters and the terminating zero.
        EXPECT_EQ(Bytes(second.begin() + 1012, second.begin() + 1018), (Bytes{'p', 'l', 'c', '-', '1', 0}));
    }
}

// Three slaves with different options share one device file. The station table and the blocks
// behind it are checked for model 1, then the same project is compiled for models 8 and 7, which
// drop some of the options.
TEST_F(Compile, StationEntriesFollowTheSlaveOptions) {
    dir.write("pargen.xml", Pargen(Ethernet));
    // The module brings one configuration byte, 0x21, and two parameter bytes without values,
    // which appear in the image as zeros.
    gsd("Sync_Mode_supp = 1\nFreeze_Mode_supp = 1\nModule = \"M\" 0x21\nExt_Module_Prm_Data_Len = 2\nEndModule\n");
    const std::string modules = "<Mod_Sel><Module>1</Module></Mod_Sel>";
    net(Slave(1, "<Enable_Sync>1</Enable_Sync><Enable_Freeze>1</Enable_Freeze>" + modules, 1) +
        Slave(2,
              "<Reset_Data_Modbus>1</Reset_Data_Modbus><TO_Modbus>250</TO_Modbus><Send_in_Broadcast>1</"
              "Send_in_Broadcast>" +
                  modules) +
        Slave(3,
              "<Use_Usr_PRM_Manually>1</Use_Usr_PRM_Manually><Len_Usr_PRM_Manually>3</Len_Usr_PRM_Manually>"
              "<Data_Usr_PRM_Manually><Byte_PRM>0xA</Byte_PRM><Byte_PRM>0xB</Byte_PRM></Data_Usr_PRM_Manually>" +
                  modules));
    ASSERT_TRUE(compile(1));
    // The slave at the master's own address replaces the master's entry.
    EXPECT_EQ(bank(2048 + 20, 1), (Bytes{4}));
    // The device address of the first block. Entries store such addresses rather than offsets in
    // the image, so this base is subtracted to find a block.
    const uint32_t first = 0x69200;
    // The blocks follow the 2048-byte record and the station table of 128 × 20 = 2560 bytes.
    const size_t blocks = 2048 + 2560;
    // Sync and freeze declared and enabled; the module's configuration byte and its 2 parameter bytes.
    EXPECT_EQ(bank(blocks, 13), (Bytes{9, 0xB8, 30, 10, 11, 1, 2, 0, 0, 0, 1, 0x21, 1}));
    // Byte 1 is the broadcast flag, stored as 2. The time-out of 250 follows in two bytes, low
    // byte first.
    EXPECT_EQ(bank(2048 + 40, 4), (Bytes{4, 2, 250, 0}));
    // Manual parameters: exactly their length, no module parameter bytes.
    const std::vector<uint8_t>& image = state().network_image;
    // Entry 3 starts at byte 60, and its bytes 8 to 10 hold the block's address, low byte first.
    const uint32_t third = image[60 + 8] | image[60 + 9] << 8 | image[60 + 10] << 16;
    // The difference below is unsigned and would wrap to a huge offset if the third block did not
    // lie behind the first.
    EXPECT_GT(third, first);
    const size_t at = 2560 + (third - first);
    // The length 10 is 7 header bytes plus the manual length of 3. Two bytes were saved, so the
    // third is filled with 0. The status has neither sync nor freeze, since this slave does not
    // enable them although the device file declares both.
    EXPECT_EQ(Bytes(image.begin() + at, image.begin() + at + 13),
              (Bytes{10, 0x88, 30, 10, 11, 1, 2, 0, 0xA, 0xB, 0, 1, 0x21}));

    ASSERT_TRUE(compile(8));  // CANopen models never keep a reset time-out
    // The broadcast flag is kept; only the time-out becomes 0.
    EXPECT_EQ(bank(2048 + 40, 4), (Bytes{4, 2, 0, 0}));
    dir.write("pargen.xml", Pargen(With(Ethernet, {})));
    ASSERT_TRUE(compile(7));  // nor does model 7 set the broadcast flag
    EXPECT_EQ(bank(2048 + 40, 2), (Bytes{4, 0}));
}

// The converter keeps a slave's Modbus address in one byte of its address map
// and the reset time-out in 16 bits: a saved value they cannot hold, or two
// slaves under one Modbus address, stop the compile instead of being stored
// as another number or one slave hiding the other.
TEST_F(Compile, ModbusAddressesAndTimeOutsTheImageCannotHoldStopTheCompile) {
    dir.write("pargen.xml", Pargen(Ethernet));
    gsd("Module = \"M\" 0x21\nEndModule\n");
    const std::string reset = "<Reset_Data_Modbus>1</Reset_Data_Modbus>";
    // The accepted rows sit on the limits: Modbus addresses 0 and 255, time-outs 100 and 65535.
    // The refused ones lie one step outside, or use one address twice. A slave without ID_Modbus
    // counts under its own address, so slave 4 collides with a slave 3 that was given 4.
    const struct {
        std::string devices;
        const char* named;  // in the error; nullptr when the project compiles
    } rows[] = {
        {Slave(3, "<ID_Modbus>255</ID_Modbus>") + Slave(4, reset + "<TO_Modbus>65535</TO_Modbus>"), nullptr},
        {Slave(3, "<ID_Modbus>0</ID_Modbus>") + Slave(4, reset + "<TO_Modbus>100</TO_Modbus>"), nullptr},
        {Slave(3, "<TO_Modbus>100000</TO_Modbus>"), nullptr},  // no reset: the time-out is not used
        {Slave(3, "<ID_Modbus>256</ID_Modbus>"), "256"},
        {Slave(3, "<ID_Modbus>-1</ID_Modbus>"), "-1"},
        {Slave(3, "<ID_Modbus>7</ID_Modbus>") + Slave(4, "<ID_Modbus>7</ID_Modbus>"), "7"},
        {Slave(3, "<ID_Modbus>4</ID_Modbus>") + Slave(4), "4"},  // the second under its own address
        {Slave(3, reset + "<TO_Modbus>65536</TO_Modbus>"), "65536"},
        {Slave(3, reset + "<TO_Modbus>99</TO_Modbus>"), "99"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.devices);
        // Stands in for the images of an earlier compile; a refused project must leave this text
        // as it is.
        dir.write("bin/bank.bin", "old");
        net(row.devices);
        const platform::Status status = compile(1);
        if (!row.named) {
            EXPECT_TRUE(status) << status.message();
            continue;
        }
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find("slave 3"), std::string::npos) << status.message();
        // The leading blank and the check on the next character make sure that the whole number is
        // named: 7 must not be found at the start of 70 or at the end of 17. If the number ends
        // the message, indexing at its size yields the zero character, which is no digit.
        const std::string named = std::string(" ") + row.named;
        const size_t at = status.message().find(named);
        ASSERT_NE(at, std::string::npos) << status.message();
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(status.message()[at + named.size()]))) << status.message();
        EXPECT_EQ(dir.read("bin/bank.bin"), "old");
    }
    // CANopen models keep no reset time-out and have no Modbus side.
    net(Slave(3, "<ID_Modbus>300</ID_Modbus>" + reset + "<TO_Modbus>100000</TO_Modbus>"));
    EXPECT_TRUE(compile(8));
}

// The output block begins with its byte count in one byte.
TEST_F(Compile, AnOutputCountPastOneByteStopsTheCompile) {
    dir.write("pargen.xml", Pargen(Ethernet));
    gsd("Module = \"M\" 0x21\nEndModule\n");
    // 255 is the largest count one byte can hold, so it has to compile before 256 is tried.
    net(Slave(3, "", 255));
    ASSERT_TRUE(compile(1));
    // Written after the successful compile, which has just replaced the file.
    dir.write("bin/bank.bin", "old");
    for (int count : {256, -1}) {
        net(Slave(3, "", count));
        const platform::Status status = compile(1);
        ASSERT_FALSE(status) << count;
        EXPECT_NE(status.message().find("slave 3: its output byte count " + std::to_string(count) + " "),
                  std::string::npos)
            << status.message();
        EXPECT_EQ(dir.read("bin/bank.bin"), "old");
    }
}

TEST_F(Compile, AWatchdogFactorOutsideItsByteStopsTheCompile) {
    dir.write("pargen.xml", Pargen(Ethernet));
    gsd("Module = \"M\" 0x21\nEndModule\n");
    net(Slave(3));
    // Writes only the two watchdog factors; the tests without this options file get 30 and 10.
    auto options = [&](const std::string& fact1, const std::string& fact2) {
        dir.write("Profi_Opt.xml", "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>" + fact1 + "</WD_Fact1><WD_Fact2>" + fact2 +
                                       "</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>");
    };
    // Both factors at an accepted limit: the highest for the first, the lowest for the second.
    options("255", "1");
    ASSERT_TRUE(compile(1));
    EXPECT_EQ(bank(2048 + 2560 + 2, 2), (Bytes{255, 1}));  // after the length and the station status
    dir.write("bin/bank.bin", "old");
    // One factor too high and one too low, each beside a valid partner. The blank at the end of
    // the expected text keeps a longer number from matching.
    const std::tuple<const char*, const char*, const char*> refused[] = {{"256", "10", "WD_Fact1 256 "},
                                                                         {"30", "0", "WD_Fact2 0 "}};
    for (const auto& [fact1, fact2, named] : refused) {
        options(fact1, fact2);
        const platform::Status status = compile(1);
        ASSERT_FALSE(status) << named;
        EXPECT_NE(status.message().find(named), std::string::npos) << status.message();
        EXPECT_EQ(dir.read("bin/bank.bin"), "old");
    }
}

TEST_F(Compile, ASlaveWithoutItsGsdCopyStopsTheCompileWithoutAnyImage) {
    dir.write("pargen.xml", Pargen(Ethernet));
    const std::string modules = "<Mod_Sel><Module>1</Module></Mod_Sel>";
    const std::string named_s = Slave(3, modules, 1);
    std::string unnamed = named_s;
    // Empties the Name_GSD element by cutting its 5 characters; the rest of the entry stays the
    // same.
    unnamed.replace(unnamed.find("S.GSD"), 5, "");
    const struct {
        const char* copy;  // the file in GSD_File, if any
        std::string devices;
        bool compiles;
    } rows[] = {
        {nullptr, named_s, false},
        {"other.gsd", named_s, false},
        {"S.GSD", unnamed, false},
        {"s.gsd", named_s, true},  // found in another letter case
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.copy ? row.copy : "no copy");
        // Removes the whole folder, so the row without a copy also runs without a GSD_File folder.
        std::filesystem::remove_all(dir.file("GSD_File"));
        if (row.copy) dir.write(std::string("GSD_File/") + row.copy, "#Profibus_DP\nModule = \"M\" 0x21\nEndModule\n");
        dir.write("bin/bank.bin", "old");
        net(row.devices);
        const platform::Status status = compile(1);
        if (row.compiles) {
            ASSERT_TRUE(status) << status.message();
            // After the 7 parameter bytes: one configuration byte, the module's.
            EXPECT_EQ(bank(2048 + 2560 + 8, 2), (Bytes{1, 0x21}));
            continue;
        }
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find("slave 3"), std::string::npos) << status.message();
        // The error quotes the missing name, so an entry without a name shows as an empty pair of
        // quotes.
        const std::string name = row.devices == unnamed ? "\"\"" : "\"S.GSD\"";
        EXPECT_NE(status.message().find(name), std::string::npos) << status.message();
        EXPECT_EQ(dir.read("bin/bank.bin"), "old");
    }
}

TEST_F(Compile, ABlockEndsWhereItsLengthByteEnds) {
    dir.write("pargen.xml", Pargen(Ethernet));
    // Counts upwards from 0 and wraps after 255, so that the value of a byte tells its position:
    // the last of 255 values is 254.
    auto list = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(i & 0xFF);
        return text;
    };
    // Numbered the same way, so the last of 248 saved bytes is 247.
    auto saved_parameters = [](int n) {
        std::string children;
        for (int i = 0; i < n; ++i) children += "<Byte_PRM>" + std::to_string(i & 0xFF) + "</Byte_PRM>";
        return "<Prm_Data_Modify>" + children + "</Prm_Data_Modify>";
    };
    const std::string modules = "<Mod_Sel><Module>1</Module></Mod_Sel>";
    const size_t blocks = 2048 + 2560;

    // 255 configuration bytes fit; the 7 header bytes and 248 saved user bytes are 255 parameter bytes.
    gsd("Module = \"M\" " + list(255) + "\nEndModule\n");
    net(Slave(3, saved_parameters(248) + modules));
    ASSERT_TRUE(compile(2));
    EXPECT_EQ(bank(blocks, 1), (Bytes{255}));
    // The length is at 0, the header at 1 to 7 and the saved bytes at 8 to 255. The configuration
    // block therefore starts at 256 and its last byte is at 511.
    EXPECT_EQ(bank(blocks + 255, 1), (Bytes{247}));     // the last parameter byte
    EXPECT_EQ(bank(blocks + 256, 2), (Bytes{255, 0}));  // the configuration block's length and first byte
    EXPECT_EQ(bank(blocks + 256 + 255, 1), (Bytes{254}));

    // Each pair goes one byte over a single limit and keeps the other block at exactly 255: first
    // 256 configuration bytes, then 7 + 249 = 256 parameter bytes.
    for (const auto& [config, parameters] : {std::pair{256, 248}, std::pair{255, 249}}) {
        SCOPED_TRACE(std::to_string(config) + " configuration bytes, " + std::to_string(parameters) + " saved");
        gsd("Module = \"M\" " + list(config) + "\nEndModule\n");
        net(Slave(3, saved_parameters(parameters) + modules));
        const platform::Status status = compile(2);
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find("exceed 255 bytes"), std::string::npos) << status.message();
    }
}

TEST_F(Compile, ProjectsBeyondTheLimitsStopWithoutAnyImage) {
    dir.write("pargen.xml", Pargen(Ethernet));
    dir.write("bin/bank.bin", "old");
    // An empty message marks a project that must compile. It shows that the others are refused for
    // their own fault and not because of the shared setup.
    const struct {
        std::string devices;
        std::string message;
    } rows[] = {
        {Slave(4) + Slave(4), "two slaves have the address 4"},
        {Slave(4, "", 0) + Slave(5), ""},  // the control row: compiles
        {Slave(5, "<Use_Usr_PRM_Manually>1</Use_Usr_PRM_Manually><Len_Usr_PRM_Manually>238</Len_Usr_PRM_Manually>"),
         "more than 237 user parameter bytes"},
        {Slave(-1), "outside 0 to 127"},
    };
    gsd("Module = \"M\" 0x21\nEndModule\n");
    for (const auto& row : rows) {
        net(row.devices);
        const platform::Status status = compile(16);
        if (row.message.empty()) {
            EXPECT_TRUE(status) << status.message();
            // The compile has replaced the marker, and the rows after this one need it again.
            dir.write("bin/bank.bin", "old");
            continue;
        }
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find(row.message), std::string::npos) << status.message();
        EXPECT_EQ(dir.read("bin/bank.bin"), "old");
    }
    // An image beyond its buffer's capacity is refused, never cut.
    net(Slave(4, "", 200) + Slave(5, "", 200));
    // Calls the network builder directly, since the capacity is an option of that function; the
    // model and the project folder are what the test fills in.
    Compile_State small;
    small.model = 16;
    small.project_dir = dir.path();
    Net_Image_Options options;
    // The table takes 2560 bytes. Each slave adds 8 for the parameter length and header, 1 for the
    // empty configuration block (no module is selected) and 201 for the output count with its 200
    // bytes. That makes 2560 + 2 × 210 = 2980, which must fit exactly.
    options.capacity = 2560 + 8 + 1 + 201 + 8 + 1 + 201;
    EXPECT_EQ(Create_PROFIBUS_Net(small, options).size(), options.capacity);
    // One byte less, 2979, is the number the error has to give.
    options.capacity -= 1;
    try {
        Create_PROFIBUS_Net(small, options);
        // Reached only when nothing was thrown, which is the failure this part looks for.
        ADD_FAILURE() << "an image beyond its capacity was built";
    } catch (const Compile_Error& error) {
        EXPECT_NE(std::string(error.what()).find("more than the 2979"), std::string::npos) << error.what();
    }
}

TEST_F(Compile, DeviceNetOffsetsEndAt455AndModel16WritesOnlyTheBank) {
    dir.write("pargen.xml", Pargen(Ethernet));
    gsd("");
    net(Slave(3, "<Num_Inp>3</Num_Inp>"));
    dir.write("DefOffset.xml",
              "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"455\"/><row Offset=\"454\"/><row/></ByteIN>"
              "<ByteOUT/></Nodo_DNET></Define_Offset>");
    ASSERT_TRUE(compile(5));
    const std::vector<uint8_t>& map = state().offset_map;
    // Unused places hold 0xFF. An entry stored for offset 455, or for the row without an Offset,
    // would lower this count.
    EXPECT_EQ(std::count(map.begin(), map.end(), 0xFF), 2046);
    // Each offset takes two bytes, so 454 lies at 908 and 909: the slave's address 3, then 1, the
    // position of its row counted from 0.
    EXPECT_EQ(map[908], 3u);
    EXPECT_EQ(map[909], 1u);

    // Removes what model 5 wrote, so that the folder afterwards shows what model 16 writes by
    // itself.
    for (const char* name : {"bank.bin", "bank2.bin"}) std::filesystem::remove(dir.file(std::string("bin/") + name));
    ASSERT_TRUE(compile(16));
    EXPECT_EQ(Read_Folder(dir.file("bin")).size(), 1u);
    EXPECT_EQ(state().bank[59], 192u);
}

TEST_F(Compile, AFailedCompileLeavesNothingToSave) {
    dir.write("pargen.xml", Pargen(Ethernet));
    ASSERT_TRUE(compile(16));
    // Keeps using the compiler that has just succeeded; compile() would make a new one with no
    // earlier images to save by mistake.
    Device_Compiler& same = *compiler;
    // A root without settings lacks required values, so the next create step fails.
    dir.write("pargen.xml", "<Par_Gen/>");
    EXPECT_FALSE(same.Create_Bank());
    EXPECT_FALSE(same.Save_Bank_Files());  // never the images of the compile before
}

TEST_F(Compile, TableImagesJoinThroughTheirSeam) {
    dir.write("pargen.xml", Pargen(Ethernet));
    ASSERT_TRUE(compile(7));
    EXPECT_FALSE(std::filesystem::exists(dir.file("bin/bank2.bin")));
    // compile() hands this function to the compiler, which calls it during the build. The bytes it
    // puts into tables, with tables_built set, are what ends up in bank2.bin. Without it the file
    // was not written at all, as the check before shows.
    tables.build = [](Compile_State& s) {
        EXPECT_EQ(s.BACnet_Record.get_u32(608), 0x4F700u);  // addresses are in place first
        s.tables = {1, 2, 3};
        s.tables_built = true;
    };
    ASSERT_TRUE(compile(7));
    EXPECT_EQ(dir.read("bin/bank2.bin"), std::string("\x01\x02\x03"));
}

TEST_F(Compile, CanModelsTakeTheirOwnBaudRateTable) {
    // Stored list index (low 8 bits), PROFIBUS and CAN baud rate in bit/s.
    const struct {
        const char* index;
        uint32_t profibus;
        uint32_t can;
    } rows[] = {
        {"0", 9600, 20000},       {"1", 19200, 50000},         {"2", 31250, 62500},      {"3", 45450, 100000},
        {"4", 93750, 125000},     {"5", 187500, 250000},       {"6", 500000, 500000},    {"7", 1500000, 800000},
        {"8", 3000000, 1000000},  {"9", 6000000, 250000},      {"10", 12000000, 250000}, {"11", 1500000, 250000},
        {"255", 1500000, 250000}, {"0x108", 3000000, 1000000},
    };
    for (int model : {11, 12}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string("model ") + std::to_string(model) + " index " + row.index);
            dir.write("pargen.xml", Pargen(With(Ethernet, {{"Profi_Baud", row.index}, {"CAN_Baud", row.index}})));
            ASSERT_TRUE(compile(model));
            // The CAN rate is stored twice, at 0 and at 4.
            EXPECT_EQ(state().General_Record.get_u32(0), row.can);
            EXPECT_EQ(state().General_Record.get_u32(4), row.can);
            EXPECT_EQ(state().General_Record.get_u32(60), row.profibus);
        }
    }
}

TEST_F(Compile, CanFramesBeyondTheTableStop) {
    dir.write("pargen.xml", Pargen({{"Profi_ID", "1"}, {"Profi_Baud", "7"}, {"CAN_Baud", "4"}}));
    ASSERT_TRUE(compile(12));
    // Without a network file there are no frames, yet the CAN image keeps its full size and is all
    // zeros.
    EXPECT_EQ(state().can, std::vector<uint8_t>(32768, 0));
    EXPECT_EQ(state().General_Record.get_u32(40), 0xCD02A8C0u);  // model 12's fixed address

    std::string frames;
    // 100 frames for each of 11 slaves make 1100, past the limit of 1024. Ten slaves would give
    // 1000 and still fit.
    for (int j = 0; j < 100; ++j)
        frames +=
            "<Def_Rec_Frame_CAN><Cob_ID>1</Cob_ID><Dimension>1</Dimension><TimeOut>1</TimeOut></Def_Rec_Frame_CAN>";
    std::string devices;
    for (int id = 0; id < 11; ++id)
        devices += Slave(
            id, "<Num_Rec_Frames_CAN>100</Num_Rec_Frames_CAN><Def_Rec_Frames_CAN>" + frames + "</Def_Rec_Frames_CAN>");
    net(devices);
    gsd("");
    // The compile above saved this file; it must be gone for the last check to mean anything.
    std::filesystem::remove(dir.file("bin/bank_can.bin"));
    const platform::Status status = compile(12);
    ASSERT_FALSE(status);
    EXPECT_NE(status.message().find("more than 1024 CAN frames"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("bin/bank_can.bin")));
}
// The CANopen tables take of each saved slave its address and byte counts and
// nothing else: a slave entry without Model_N (or the other catalogue values)
// still compiles for models 8 and 13, while one without its byte counts stops.
TEST_F(Compile, CANopenTablesReadOfTheSlavesOnlyWhatTheyUse) {
    dir.write("pargen.xml", Pargen(Ethernet));
    gsd("");
    // One receive PDO that writes to output byte 1 of slave 5.
    dir.write("PDO_Access.xml",
              "<PDO_Access><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"1\" TimeOut=\"0\" PROFIBUS_ID=\"5\" "
              "Address_B1=\"1\" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO/></PDO_Access>");
    // Puts the real table builders in place of the empty ones, for every compile in this test.
    tables = Default_Table_Images();
    for (int model : {8, 13}) {
        net(Slave(5, "", 2));  // no Model_N or Vendor_N
        const platform::Status compiled = compile(model);
        ASSERT_TRUE(compiled) << model << ": " << compiled.message();
        EXPECT_EQ(state().General_Record.get_u32(436), 1u) << model;  // one receive PDO
        // Guards the indexing below, which reaches up to 0xC00C.
        ASSERT_EQ(state().tables.size(), 57344u);
        // The COB-ID 0x201 is stored low byte first, as 0x01 and 0x02.
        EXPECT_EQ(state().tables[0xC000], 0x01);
        EXPECT_EQ(state().tables[0xC000 + 1], 0x02);
        EXPECT_EQ(state().tables[0xC000 + 12], 1);  // the slave's output byte 1

        // Written by hand because Slave() would add the byte counts. Num_Out is there, so the
        // error has to name Num_Inp.
        net("<Device><ID>5</ID><Num_Out>2</Num_Out></Device>");
        const platform::Status status = compile(model);
        ASSERT_FALSE(status) << model;
        EXPECT_NE(status.message().find("slave 5: the element Num_Inp"), std::string::npos) << status.message();
    }
}

// Update Device leaves bin with all the old images or all the new ones: a folder
// standing where the last image of the set belongs makes that image unwritable
// (for root too), and every image before it must stay as it was, or stay absent.
TEST_F(Compile, AnImageThatCannotBeWrittenLeavesBinAsItWas) {
    dir.write("pargen.xml", Pargen(Ethernet));
    // The blocked image is the last of each set, so the others have already had their turn when
    // the failure comes. That makes a partly replaced set visible.
    const struct {
        int model;
        std::vector<std::string> images;  // the set the model writes; the last one is blocked
    } rows[] = {
        {5, {"bank.bin", "bank2.bin"}},
        {6, {"bank.bin", "bank1_MK64.bin", "bank2_MK64.bin"}},
    };
    for (const auto& row : rows) {
        std::filesystem::remove_all(dir.file("bin"));
        dir.write("bin/bank.bin", "old bank");
        // A file outside the set must survive both the failed and the successful compile.
        dir.write("bin/unrelated.bin", "kept");
        const std::string blocked = dir.file("bin/" + row.images.back());
        std::filesystem::create_directories(blocked);
        // Taken after the folder that blocks the image is in place, so the comparison covers the
        // exact state before the compile.
        const std::map<std::string, std::string> before = Read_Folder(dir.file("bin"));

        const platform::Status status = compile(row.model);
        ASSERT_FALSE(status) << row.model;
        EXPECT_NE(status.message().find(blocked), std::string::npos) << status.message();
        // The system's own text for this error, so the check depends on the platform's wording.
        EXPECT_NE(status.message().find("Is a directory"), std::string::npos) << status.message();
        // Byte for byte what stood there before, and no temporary file beside it.
        EXPECT_TRUE(Read_Folder(dir.file("bin")) == before) << row.model;

        // The blocking folder is empty, so a plain remove is enough. Nothing else changes, and the
        // same project must now compile.
        std::filesystem::remove(blocked);
        ASSERT_TRUE(compile(row.model)) << row.model;
        const std::map<std::string, std::string> after = Read_Folder(dir.file("bin"));
        std::vector<std::string> names;
        for (const auto& [name, bytes] : after) names.push_back(name);
        // Names from the map come out sorted, so the expected list is sorted too. An exact match
        // also rules out leftover temporary files.
        std::vector<std::string> expected = row.images;
        expected.push_back("unrelated.bin");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << row.model;
        EXPECT_NE(after.at("bank.bin"), "old bank") << row.model;
    }
}

}  // namespace
