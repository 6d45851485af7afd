#include "compiler/tables/mqtt_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "compiler/expected_bytes.h"
#include "compiler/image_bytes.h"
#include "support/temp_dir.h"

using namespace tables;

namespace {

constexpr uint32_t Base = 0x88000;
constexpr uint32_t Empty = Base + 173;  // the fixed part's zero byte

std::unique_ptr<platform::XmlDocument> Doc(std::string_view xml) {
    auto doc = std::make_unique<platform::XmlDocument>();
    EXPECT_TRUE(doc->load_string(xml));
    return doc;
}

// A descriptor: address, UTF-8 length, address; all zero for an empty text.
void Descriptor(Expected_Bytes& e, uint32_t offset, uint32_t length) {
    const uint32_t a = offset == 0 ? 0 : Base + offset;
    e.u32(a).u32(length).u32(a);
}

}  // namespace

TEST(MQTT_Image, NoProjectFilesGiveTheBareFixedPart) {
    const auto image = Write_MQTT_Tables(TMQTT{}, Base, Tables_Capacity);
    ASSERT_TRUE(image) << image.message();
    Expected_Bytes e;
    e.u32(0)         // mode: no pargen.xml
        .u32(0)      // poll time
        .u32(Empty)  // broker address: the empty text
        .u16(0)      // port
        .chars("MQTC")
        .u32(0)           // structure version
        .u8(4);           // MQTT 3.1.1
    Descriptor(e, 0, 0);  // client identifier
    e.u16(0).u8(0).u8(0).chars("MQTW").u32(0);
    Descriptor(e, 0, 0);  // will topic
    Descriptor(e, 0, 0);  // will message
    e.u8(0).u8(0);
    Descriptor(e, 0, 0);  // user name
    Descriptor(e, 0, 0);  // password
    e.u32(0)
        .u32(Base)
        .u32(Base)
        .u32(Base)  // no subscribe rule: the tables at offset 0
        .u32(0)
        .u32(Base)  // no publish rule
        .u32(0)
        .u32(0)  // TLS, server authentication
        .u32(Empty)
        .u32(0)  // server certificate
        .u32(0)  // client authentication
        .u32(Empty)
        .u32(0)  // client certificate
        .u32(Empty)
        .u32(0)      // client key
        .u32(0)      // key password flag
        .u32(Empty)  // key password
        .u32(Empty)  // NTP server
        .u32(0)      // NTP poll time
        .u8(0);
    EXPECT_EQ(*image, e.bytes);
    EXPECT_EQ(image->size(), 174u);
}

const std::vector<PROFI_Dev> Slaves_3_And_5 = {{3, 16, 16}, {5, 16, 16}};
const std::vector<PROFI_Dev> Slave_0 = {{0, 16, 16}};

TEST(MQTT_Image, SettingsAndOneRuleOfEachKind) {
    const auto pargen = Doc(R"(<Par_Gen>
        <MQTT_Server_URL>b.io</MQTT_Server_URL><MQTT_Server_Port>8883</MQTT_Server_Port>
        <MQTT_Keep_Alive>60</MQTT_Keep_Alive><MQTT_Clean_Session>1</MQTT_Clean_Session>
        <MQTT_Will_QoS>2</MQTT_Will_QoS><MQTT_Username>u</MQTT_Username><MQTT_Password>p</MQTT_Password>
        <TLS_Enable>1</TLS_Enable><NTP_Server_URL>n</NTP_Server_URL></Par_Gen>)");
    const auto topics = Doc(R"(<MQTT_Set_Topic>
        <MQTT_Publish><row Topic="p/t" Retained="y" QoS="2" DataType="Int" Dimension="2" ID_PROFIBUS="3"
            Position="1" Template="a&#13;&#10;b" OnChange="N" OnTimer="Y" Time=" 500 " Mnemonic="M"/></MQTT_Publish>
        <MQTT_Subscribe><row Topic="t/1" Retained="N" QoS="1" DataType="Base64" ID_PROFIBUS="5" Position="10"
            Template="x&#10;y" Mnemonic="S"/></MQTT_Subscribe></MQTT_Set_Topic>)");
    TMQTT m;
    Read_MQTT_ParGen(pargen->root(), m);
    ASSERT_TRUE(Read_MQTT_Set_Topic(*topics, "MQTT_Set_Topic.xml", Slaves_3_And_5, m));
    const auto image = Write_MQTT_Tables(m, Base, Tables_Capacity);
    ASSERT_TRUE(image) << image.message();

    // Offsets: broker 174, user 179, password 181, NTP 183; filter descriptors
    // 185, filter text 197, QoS 201, subscribe entry 205, its template 232;
    // publish entry 236, description 285, topic 287, output template 291.
    Expected_Bytes e;
    e.u32(2).u32(10).u32(Base + 174).u16(8883).chars("MQTC").u32(0).u8(4);
    Descriptor(e, 0, 0);  // no client identifier
    e.u16(60).u8(1).u8(0).chars("MQTW").u32(0);
    Descriptor(e, 0, 0);
    Descriptor(e, 0, 0);
    e.u8(0).u8(2);          // will retained, will QoS
    Descriptor(e, 179, 1);  // user name
    Descriptor(e, 181, 1);  // password
    e.u32(1)                // subscribe rules
        .u32(Base + 185)    // topic filter descriptors
        .u32(Base + 201)    // QoS table
        .u32(Base + 205)    // subscribe entries
        .u32(1)             // publish rules
        .u32(Base + 236)    // publish entries
        .u32(1)             // TLS enabled
        .u32(0)             // no server authentication
        .u32(Empty)         // server certificate
        .u32(0)             // its length
        .u32(0)             // no client authentication
        .u32(Empty)         // client certificate
        .u32(0)             // its length
        .u32(Empty)         // client key
        .u32(0)             // its length
        .u32(0)             // key password flag
        .u32(Empty)         // key password
        .u32(Base + 183)    // NTP server
        .u32(1000)          // NTP poll default
        .u8(0);
    e.text("b.io").text("u").text("p").text("n");
    Descriptor(e, 197, 3);  // topic filter
    e.text("t/1");
    e.u32(1);              // its QoS
    e.u32(5 * 65536 + 10)  // position
        .u32(4)            // byte count: no Dimension
        .u32(3)            // Base64
        .u32(Base + 232)   // input template
        .u32(Empty)        // no output template
        .u32(0)
        .u16(0)
        .u8(0);             // IP address, port, protocol
    e.text("x\ny");         // a subscribe template keeps its line break
    e.u32(Base + 285);      // description
    Descriptor(e, 287, 3);  // topic
    e.u8(1)                 // retained
        .u32(2)             // QoS
        .u32(Empty)         // no input template
        .u32(Base + 291)    // output template
        .u32(0)             // source IP
        .u32(3 * 65536 + 1)
        .u16(2)                          // byte count
        .u16(1)                          // Int
        .u32(500)                        // timer
        .u32(4);                         // on timer only
    e.text("M").text("p/t").text("ab");  // the publish template loses CR and LF
    EXPECT_EQ(*image, e.bytes);
}

TEST(MQTT_Set_Topic_Reader, RuleFieldsAndModeZero) {
    const auto topics = Doc(R"(<MQTT_Set_Topic>
        <MQTT_Publish><row Topic="a" Retained="N" QoS="0" OnTimer="n" Time="500" Mnemonic="" DataType="x"
            Dimension="z" Position="q" ID_PROFIBUS="0"/><row Topic="b" Retained="N" QoS="1" Mnemonic="m"
            Position="7" ID_PROFIBUS="0"/></MQTT_Publish>
        <MQTT_Subscribe><row Topic="c&#10;" QoS="0" ID_PROFIBUS="0"/></MQTT_Subscribe></MQTT_Set_Topic>)");
    TMQTT with_pargen;
    with_pargen.Mode = 2;
    ASSERT_TRUE(Read_MQTT_Set_Topic(*topics, "MQTT_Set_Topic.xml", Slave_0, with_pargen));
    const TMQTT_Publish_Data& a = with_pargen.Publish_Data.at(0);
    EXPECT_EQ(a.Options, 0u);
    EXPECT_EQ(a.Timer, 0u);  // not on timer: no timer
    EXPECT_EQ(a.Type_Data, 0);
    EXPECT_EQ(a.Length, 4);
    EXPECT_EQ(a.Position, 0u);
    EXPECT_EQ(a.Output_Template, "$VALUE$");
    EXPECT_EQ(with_pargen.Subscribe_Data.at(0).Topic_Filter, "c");
    EXPECT_EQ(with_pargen.Subscribe_Data.at(0).Input_Template, "$VALUE$");

    TMQTT without_pargen;
    ASSERT_TRUE(Read_MQTT_Set_Topic(*topics, "MQTT_Set_Topic.xml", Slave_0, without_pargen));
    EXPECT_EQ(without_pargen.Publish_Data.at(1).Position, 0u);
    EXPECT_EQ(without_pargen.Publish_Data.at(0).Length, 0);
    EXPECT_EQ(without_pargen.Publish_Data.at(0).Output_Template, "$VALUE$");
}

TEST(MQTT_Set_Topic_Reader, RequiredAttributesStopTheCompile) {
    struct Case {
        const char* xml;
        const char* where;
    } cases[] = {
        {R"(<MQTT_Publish><row Topic="a" Retained="N" QoS="0"/></MQTT_Publish>)",
         "MQTT_Set_Topic.xml, MQTT_Publish, row 1: the attribute Mnemonic is missing."},
        {R"(<MQTT_Publish><row Topic="a" Retained="N" QoS="1x" Mnemonic="m"/></MQTT_Publish>)",
         "MQTT_Set_Topic.xml, MQTT_Publish, row 1: the attribute QoS is no integer."},
        {R"(<MQTT_Subscribe><row Topic="a" QoS="0" ID_PROFIBUS="0"/><row QoS="0"/></MQTT_Subscribe>)",
         "MQTT_Set_Topic.xml, MQTT_Subscribe, row 2: the attribute Topic is missing."},
    };
    for (const Case& c : cases) {
        TMQTT m;
        const auto doc = Doc(std::string("<MQTT_Set_Topic>") + c.xml + "</MQTT_Set_Topic>");
        const platform::Status s = Read_MQTT_Set_Topic(*doc, "MQTT_Set_Topic.xml", Slave_0, m);
        ASSERT_FALSE(s) << c.xml;
        EXPECT_EQ(s.message(), c.where);
    }
}

// The slave list keeps a rule whose ID_PROFIBUS names none of its slaves aside
// and never shows it, so it stops the compile instead of reaching the
// converter; the address is read as the slave list reads it.
TEST(MQTT_Set_Topic_Reader, ARuleOfNoSlaveStopsTheCompile) {
    const struct {
        const char* id;  // nullptr: no attribute
        bool compiles;
        uint32_t position;
    } cases[] = {{"5", true, 5 * 65536 + 2},
                 {"0x5", true, 5 * 65536 + 2},
                 {"9", false, 0},
                 {nullptr, false, 0},
                 {"x", false, 0},
                 {"-1", false, 0}};
    for (bool subscribe : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(subscribe ? "subscribe " : "publish ") + (c.id ? c.id : "(none)"));
            const std::string id = c.id ? std::string(" ID_PROFIBUS=\"") + c.id + "\"" : "";
            const std::string row =
                "<row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"m\" Position=\"2\"" + id + "/>";
            const auto doc =
                Doc("<MQTT_Set_Topic><MQTT_Publish>" + (subscribe ? "" : row) + "</MQTT_Publish><MQTT_Subscribe>" +
                    (subscribe ? row : "") + "</MQTT_Subscribe></MQTT_Set_Topic>");
            TMQTT m;
            m.Mode = 2;
            const platform::Status s = Read_MQTT_Set_Topic(*doc, "MQTT_Set_Topic.xml", Slaves_3_And_5, m);
            ASSERT_EQ(static_cast<bool>(s), c.compiles) << s.message();
            if (c.compiles) {
                EXPECT_EQ(subscribe ? m.Subscribe_Data.at(0).Position : m.Publish_Data.at(0).Position, c.position);
            } else {
                EXPECT_NE(s.message().find(subscribe ? "MQTT_Subscribe, row 1" : "MQTT_Publish, row 1"),
                          std::string::npos)
                    << s.message();
                EXPECT_NE(s.message().find("names no slave"), std::string::npos) << s.message();
            }
        }
    }
}

TEST(MQTT_Project_Loader, MissingFilesAndAnImageTooLarge) {
    Temp_Dir dir;
    const auto none = Load_MQTT_Project(TMQTT{}, dir.file("Net_Profi.xml"), dir.file("MQTT_Set_Topic.xml"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Mode, 0u);
    EXPECT_TRUE(none->Publish_Data.empty());

    const auto pargen = Doc("<Par_Gen><MQTT_Password>hunter22</MQTT_Password></Par_Gen>");
    TMQTT settings;
    Read_MQTT_ParGen(pargen->root(), settings);
    const auto loaded = Load_MQTT_Project(settings, dir.file("Net_Profi.xml"), dir.file("MQTT_Set_Topic.xml"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Mode, 2u);
    EXPECT_EQ(loaded->Server_Port, 1883);
    EXPECT_EQ(loaded->Time_Poll, 10u);
    EXPECT_TRUE(Write_MQTT_Tables(*loaded, Base, 174 + 9));
    const auto too_large = Write_MQTT_Tables(*loaded, Base, 174 + 8);
    ASSERT_FALSE(too_large);
    EXPECT_EQ(too_large.message().find("hunter"), std::string::npos);

    const std::string broken = dir.write("MQTT_Set_Topic.xml", "<MQTT_Set_Topic>");
    EXPECT_FALSE(Load_MQTT_Project(settings, dir.file("Net_Profi.xml"), broken));
}
