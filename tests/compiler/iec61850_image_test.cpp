#include "compiler/tables/iec61850_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/conversions.h"
#include "compiler/expected_bytes.h"
#include "compiler/image_bytes.h"
#include "support/temp_dir.h"

using namespace tables;

namespace {

constexpr uint32_t Header = 0x88400;  // flash address of the tables header

std::unique_ptr<platform::XmlDocument> Doc(std::string_view xml) {
    auto doc = std::make_unique<platform::XmlDocument>();
    EXPECT_TRUE(doc->load_string(xml));
    return doc;
}

}  // namespace

TEST(IEC61850_Image, EmptyProjectIsTheNtpBlockTheHeaderAndTheEmptyText) {
    const auto image = Build_IEC61850_Image(IEC61850_Project{}, Tables_Capacity);
    ASSERT_TRUE(image) << image.message();
    Expected_Bytes e;
    e.zeros(1024);         // NTP server name block, no name
    e.u16(102)             // port
        .u32(0)            // TLS enabled
        .u32(Header + 54)  // key: the common empty text
        .u32(0)            // key length
        .u32(0)            // key password: none
        .u32(Header + 54)  // server certificate: empty text
        .u32(0)            // its length
        .u32(Header + 54)  // root certificate: empty text
        .u32(0)            // its length
        .u32(0)            // known certificates
        .u32(Header + 54)  // known-certificate table
        .u32(0)            // password: none
        .u32(0)            // variables
        .u32(Header + 54)  // variable table
        .u8(0);            // the common empty text
    EXPECT_EQ(*image, e.bytes);
    EXPECT_EQ(image->size(), 1024u + 54 + 1);
    EXPECT_EQ(NTP_Text_Address(""), 0u);
    EXPECT_EQ(NTP_Text_Address("pool.ntp.org"), 0x88000u);
}

TEST(IEC61850_Image, TlsKnownCertificatesAndAVariable) {
    IEC61850_Project p;
    TIEC61850& t = p.Tables;
    t.port = 0x1234;
    t.TLS_Enable = 1;
    t.TLS_Data.Known_Cert_En = 1;
    t.TLS_Data.key = "K1";
    t.TLS_Data.Server_Cert.Certificate = "S";
    t.Password = "pw";
    t.TLS_Data.Known_Cert = {{"AB"}, {""}};
    t.Variables.push_back(TIEC61850_Var{"V", 6, 5 * 65536 + 12, 0, 4, 1, 2.5f, 1, 3});
    p.NTP_Server_Name = "ntp";

    const auto image = Build_IEC61850_Image(p, Tables_Capacity);
    ASSERT_TRUE(image) << image.message();
    // Offsets from the header: known table 54, variables 70, empty text 102,
    // then key 103, server certificate 106, password 108, certificate 111, name 114.
    Expected_Bytes e;
    e.chars("ntp").zeros(1021);
    e.u16(0x1234)
        .u32(1)             // TLS enabled
        .u32(Header + 103)  // key
        .u32(2)             // key bytes without terminator
        .u32(0)             // no key password
        .u32(Header + 106)  // server certificate
        .u32(1)
        .u32(Header + 102)  // root certificate: empty text
        .u32(0)
        .u32(2)                  // known certificates
        .u32(Header + 54)        // their table follows the header
        .u32(Header + 108)       // password
        .u32(1)                  // variables
        .u32(Header + 70);       // 16 bytes after the certificate table
    e.u32(Header + 111).u32(2);  // certificate "AB"
    e.u32(Header + 114).u32(0);  // the empty certificate points at the next text
    e.u32(Header + 114)          // name
        .u32(6)                  // float
        .u32(5 * 65536 + 12)     // slave 5, byte 12
        .u32(0)                  // start bit
        .u32(4)                  // length
        .u32(1)                  // read only
        .f32(2.5f)               // multiplication factor
        .u16(1)                  // int to float
        .u16(3);                 // swap bytes and words
    e.u8(0);
    e.text("K1").text("S").text("pw").text("AB").text("V");
    EXPECT_EQ(*image, e.bytes);
}

TEST(IEC61850_Image, TlsEnableTwoWritesTheKeyButNoCertificateTable) {
    TIEC61850 t;
    t.TLS_Enable = 2;
    t.TLS_Data.Known_Cert_En = 1;
    t.TLS_Data.key = "K";
    t.TLS_Data.Known_Cert = {{"AB"}};
    const auto tables = Write_IEC61850_Tables(t, Header, Tables_Capacity);
    ASSERT_TRUE(tables);
    EXPECT_EQ(U32_At(*tables, 34), 0u);           // count
    EXPECT_EQ(U32_At(*tables, 50), Header + 54);  // variables straight after the header
    EXPECT_EQ(U32_At(*tables, 6), Header + 55);   // key after the empty text
    EXPECT_EQ(tables->size(), 54u + 1 + 2);       // header, empty text, "K" and its zero
}

TEST(IEC61850_Image, NamesAndPasswordTakeLowBytesWhileTheKeyStaysUtf8) {
    TIEC61850 t;
    t.TLS_Enable = 1;
    t.TLS_Data.key = "\xC5\x91";  // U+0151, two UTF-8 bytes
    t.Password = "\xC5\x91";      // one character: its low byte 0x51
    t.Variables.push_back(TIEC61850_Var{"a\xC5\x91", 4, 0, 0, 4, 0, 1.0f, 0, 0});
    const auto tables = Write_IEC61850_Tables(t, Header, Tables_Capacity);
    ASSERT_TRUE(tables);
    // After the header, one variable entry and the empty text: the key (UTF-8
    // and zero), the password (one byte and zero), the name (two bytes and zero).
    const std::vector<uint8_t> texts(tables->begin() + 54 + 32 + 1, tables->end());
    EXPECT_EQ(texts, (std::vector<uint8_t>{0xC5, 0x91, 0, 0x51, 0, 'a', 0x51, 0}));
    EXPECT_EQ(U32_At(*tables, 10), 2u);  // key length in UTF-8 bytes
}

TEST(IEC61850_Image, NtpNameIsCutAtTheBlock) {
    const std::string name(1030, 'n');
    const std::vector<uint8_t> block = Write_NTP_Server_Text(name);
    EXPECT_EQ(block, std::vector<uint8_t>(1024, 'n'));
}

TEST(IEC61850_Image, TablesThatDoNotFitAreAnErrorWithoutTheSecret) {
    IEC61850_Project p;
    p.Tables.Password = "secret-word";
    p.Tables.Variables.resize(3);
    // 1024 + 54 + 96 + 1 + password (12) + three empty names.
    const size_t size = 1024 + 54 + 96 + 1 + 12;
    EXPECT_TRUE(Build_IEC61850_Image(p, size));
    const auto too_small = Build_IEC61850_Image(p, size - 1);
    ASSERT_FALSE(too_small);
    EXPECT_EQ(too_small.message().find("secret"), std::string::npos);
    EXPECT_FALSE(Build_IEC61850_Image(p, 100));
}

const std::vector<PROFI_Dev> Slaves_5_And_0 = {{5, 16, 16}, {0, 16, 16}};

TEST(IEC61850_Variables_Reader, RowRules) {
    const auto doc = Doc(R"(<IEC61850_Variables>
        <row Enable="Y" Name="a" Type=" digital (bit) " Length="7" ReadOnly=" y " ID_PROFIBUS="5" Position="12"
             StartBit="3" Conversion="float to int" MultiplicationFactor="0,5" Swap="y" SwapWord="Y"/>
        <row Enable="y" Name="lower-case enable" Length="4"/>
        <row Name="no enable" Length="4"/>
        <row Enable="N" Name="disabled" Length="x"/>
        <row Enable="Y" Name="b" Type="Float" Length="2" MultiplicationFactor="none" ID_PROFIBUS="5"/>
        <row Enable="Y" Length="$10" MultiplicationFactor="abc" ID_PROFIBUS="0"/>
    </IEC61850_Variables>)");
    Set_Decimal_Separator_For_Test(',');  // the user's separator, as the compile takes it
    const auto vars = Read_IEC61850_Variables(*doc, "IEC61850_Variables.xml", Slaves_5_And_0, Get_Decimal_Separator());
    Set_Decimal_Separator_For_Test(0);
    ASSERT_TRUE(vars) << vars.message();
    ASSERT_EQ(vars->size(), 3u);
    const TIEC61850_Var& a = (*vars)[0];
    EXPECT_EQ(a.Data_Type, 2u);
    EXPECT_EQ(a.Length, 1u);  // the type decides
    EXPECT_EQ(a.Read_Only, 1u);
    EXPECT_EQ(a.Position, 5u * 65536 + 12);
    EXPECT_EQ(a.Start_Bit, 3u);
    EXPECT_EQ(a.Operation, 2);
    EXPECT_EQ(a.Multiplication_Factor, 0.5f);
    EXPECT_EQ(a.Options, 2);  // a lower-case swap does not count
    const TIEC61850_Var& b = (*vars)[1];
    EXPECT_EQ(b.Data_Type, 6u);
    EXPECT_EQ(b.Length, 4u);
    EXPECT_EQ(b.Multiplication_Factor, 1.0f);
    const TIEC61850_Var& c = (*vars)[2];
    EXPECT_EQ(c.Name, "");
    EXPECT_EQ(c.Data_Type, 4u);  // a missing type is an integer
    EXPECT_EQ(c.Length, 16u);
    EXPECT_EQ(c.Multiplication_Factor, 1.0f);
    EXPECT_EQ(c.Position, 0u);
}

TEST(IEC61850_Variables_Reader, AnEnabledRowNeedsAnIntegerLength) {
    for (const char* row : {R"(<row Enable="Y" Name="v" ID_PROFIBUS="5"/>)",
                            R"(<row Enable="Y" Name="v" Length="4 " ID_PROFIBUS="5"/>)"}) {
        const auto doc = Doc(std::string("<r><row Enable=\"Y\" Length=\"1\" ID_PROFIBUS=\"5\"/>") + row + "</r>");
        const auto vars = Read_IEC61850_Variables(*doc, "IEC61850_Variables.xml", Slaves_5_And_0, '.');
        ASSERT_FALSE(vars) << row;
        EXPECT_NE(vars.message().find("IEC61850_Variables.xml, row 2"), std::string::npos) << vars.message();
        EXPECT_NE(vars.message().find("Length"), std::string::npos);
    }
}

// The slave list keeps a row whose ID_PROFIBUS names none of its slaves aside
// and never shows it; enabled, such a row would reach the converter for a
// slave that is not there, so it stops the compile. The address is read as
// the slave list reads it.
TEST(IEC61850_Variables_Reader, AnEnabledRowOfNoSlaveStops) {
    const struct {
        const char* id;  // nullptr: no attribute
        bool compiles;
        uint32_t position;
    } cases[] = {{"5", true, 5 * 65536 + 2},
                 {"0x5", true, 5 * 65536 + 2},
                 {"0", true, 2},
                 {"9", false, 0},
                 {nullptr, false, 0},
                 {"x", false, 0},
                 {"-1", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "(none)");
        const std::string id = c.id ? std::string(" ID_PROFIBUS=\"") + c.id + "\"" : "";
        const auto doc =
            Doc("<r><row Enable=\"N\" Length=\"1\" ID_PROFIBUS=\"9\"/><row Enable=\"Y\" Length=\"1\" "
                "Position=\"2\"" +
                id + "/></r>");
        const auto vars = Read_IEC61850_Variables(*doc, "IEC61850_Variables.xml", Slaves_5_And_0, '.');
        ASSERT_EQ(static_cast<bool>(vars), c.compiles) << (vars ? "" : vars.message());
        if (c.compiles) {
            ASSERT_EQ(vars->size(), 1u);  // the disabled row of no slave is left out, as always
            EXPECT_EQ((*vars)[0].Position, c.position);
        } else {
            EXPECT_NE(vars.message().find("IEC61850_Variables.xml, row 2"), std::string::npos) << vars.message();
            EXPECT_NE(vars.message().find("names no slave"), std::string::npos) << vars.message();
        }
    }
}

TEST(IEC61850_Project_Loader, ReadsTheThreeFilesAndTheirDefaults) {
    Temp_Dir dir;
    platform::XmlDocument pargen;
    ASSERT_TRUE(pargen.load_string(R"(<Par_Gen>
        <IEC61850_Server_Port>70000</IEC61850_Server_Port><IEC61850_Server_Password>pw</IEC61850_Server_Password>
        <TLS_Server_Enable>0</TLS_Server_Enable><TLS_Server_Key>k</TLS_Server_Key>
        <TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert></Par_Gen>)"));
    TIEC61850 settings;
    Read_IEC61850_ParGen(pargen.root(), settings);
    const std::string certs = dir.write("TLS_Known_Cert.xml",
                                        R"(<TLS_Known_Cert><row Enable="Y" Certificate="c1"/><row Enable="y"/>
                                           <row Certificate="c3"/><row Enable="Y"/></TLS_Known_Cert>)");
    const auto p = Load_IEC61850_Project(settings, "ntp", dir.file("Net_Profi.xml"), dir.file("IEC61850_Variables.xml"),
                                         certs, '.');
    ASSERT_TRUE(p) << p.message();
    EXPECT_EQ(p->Tables.port, 70000 & 0xFFFF);
    EXPECT_EQ(p->Tables.Password, "pw");
    EXPECT_EQ(p->Tables.TLS_Data.key, "");  // TLS off: no key is taken
    EXPECT_EQ(p->Tables.TLS_Data.Known_Cert_En, 0u);
    EXPECT_EQ(p->NTP_Server_Name, "ntp");
    ASSERT_EQ(p->Tables.TLS_Data.Known_Cert.size(), 2u);
    EXPECT_EQ(p->Tables.TLS_Data.Known_Cert[0].Certificate, "c1");
    EXPECT_EQ(p->Tables.TLS_Data.Known_Cert[1].Certificate, "");
    EXPECT_TRUE(p->Tables.Variables.empty());

    const auto none = Load_IEC61850_Project(TIEC61850{}, "", dir.file("Net_Profi.xml"), dir.file("none2.xml"),
                                            dir.file("none3.xml"), '.');
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Tables.port, 102);

    const std::string broken = dir.write("IEC61850_Variables.xml", "<IEC61850_Variables><row");
    EXPECT_FALSE(Load_IEC61850_Project(settings, "ntp", dir.file("Net_Profi.xml"), broken, certs, '.'));
}

TEST(IEC61850_Project_Loader, TlsOnTakesKeyAndCertificates) {
    const auto doc = Doc(R"(<Par_Gen><TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Key>k</TLS_Server_Key>
        <TLS_Server_Key_Password>kp</TLS_Server_Key_Password>
        <TLS_Server_Server_Certificate>s</TLS_Server_Server_Certificate>
        <TLS_Server_Root_Certificate>r</TLS_Server_Root_Certificate>
        <TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert></Par_Gen>)");
    TIEC61850 t;
    t.TLS_Data.Known_Cert = {{"read before"}};
    Read_IEC61850_ParGen(doc->root(), t);
    EXPECT_EQ(t.TLS_Data.Known_Cert.size(), 1u);  // the certificate file's list is not the settings' business
    EXPECT_EQ(t.port, 102);
    EXPECT_EQ(t.TLS_Enable, 1u);
    EXPECT_EQ(t.TLS_Data.key, "k");
    EXPECT_EQ(t.TLS_Data.Key_Password, "kp");
    EXPECT_EQ(t.TLS_Data.Server_Cert.Certificate, "s");
    EXPECT_EQ(t.TLS_Data.Root_Cert.Certificate, "r");
    EXPECT_EQ(t.TLS_Data.Known_Cert_En, 1u);
}
