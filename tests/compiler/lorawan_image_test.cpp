/*
 * Checks how LoRaWAN settings and access rules become an 8192-byte binary image, and which rules
 * are refused on the way. Settings are read into a header first, because the header's payload size
 * and FPort mode decide how the access rules are then checked; the filled tables are written last,
 * for a given base address and capacity. Some tests compare the whole image byte by byte, others
 * look at the header or the rule entries alone. Two tests also run each document through the
 * access window's own check, so that the window and the image cannot come to disagree about a
 * rule.
 */
#include "compiler/tables/lorawan_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "access/lorawan/lorawan_access.h"
#include "app/text_table.h"
#include "compiler/expected_bytes.h"
#include "compiler/image_bytes.h"
#include "support/temp_dir.h"

using namespace tables;

namespace {

// The image stores absolute addresses, so the expected table pointers are this base plus an
// offset: the uplink table at 1024 is 0x88400, the downlink table at 4096 is 0x89000.
constexpr uint32_t Base = 0x88000;

// Uses EXPECT because ASSERT needs a function that returns void. Malformed XML is therefore
// reported as a failure, but the caller still gets a document and runs on.
std::unique_ptr<platform::XmlDocument> Doc(std::string_view xml) {
    auto doc = std::make_unique<platform::XmlDocument>();
    EXPECT_TRUE(doc->load_string(xml));
    return doc;
}

// Reads the settings the way a project's Par_Gen root is read, from just the elements a test cares
// about. Elements left out take their element defaults, which differ from those of a plain
// LoRaWAN_Header{}. The header is returned by value, as the document ends with this function.
LoRaWAN_Header Header_Of(std::string_view pargen_children) {
    const auto doc = Doc("<Par_Gen>" + std::string(pargen_children) + "</Par_Gen>");
    LoRaWAN_Header h;
    EXPECT_TRUE(Read_LoRaWAN_ParGen(doc->root(), h));
    return h;
}

// The access window's check of the file as it loads it, with a payload size of 51.
bool Window_Accepts(const platform::XmlDocument& doc, bool fport_fixed) {
    platform::GridCells up, down;
    Setup_LoRa_Columns(up, down);
    Apply_LoRa_FPort_Layout(up, down, fport_fixed);
    Reset_LoRa_Rows(up);
    Reset_LoRa_Rows(down);
    Load_LoRa_Access(doc, up, down);
    // The 51 has to agree with the payload size in the headers the callers build. With different
    // sizes the window and the image would hold NumByte to different limits, and comparing their
    // verdicts would mean nothing.
    return Check_LoRa_Access(up, down, 51).ok();
}

}  // namespace

TEST(LoRaWAN_Image, NoProjectFilesGiveTheResetHeaderAndEmptyTables) {
    Temp_Dir dir;
    // The access file is never written to the directory, so this covers a project without one:
    // loading has to succeed with empty tables instead of reporting an error.
    const auto tables = Load_LoRaWAN_Project(LoRaWAN_Header{}, dir.file("LoRaWAN_SetAccess.xml"));
    ASSERT_TRUE(tables) << tables.message();
    const auto image = Write_LoRaWAN_Tables(*tables, Base, Tables_Capacity);
    ASSERT_TRUE(image);
    Expected_Bytes e;
    // The header takes 88 bytes: 4 codes, 60 for identifiers and keys (4 + 8 + 3 * 16), 4 single
    // bytes, three 32-bit words, two 16-bit counts and 4 closing bytes. Everything after it, 8192
    // - 88 = 8104 bytes, stays zero when there are no rules.
    e.u8(0)
        .u8(0)
        .u8(0)
        .u8(6)      // band, network, activation, data rate 6
        .zeros(60)  // identifiers and keys
        .u8(0)
        .u8(0)
        .u8(1)
        .u8(0)             // ADR, transmission, payload size 1, FPort mode
        .u32(1)            // transmit interval
        .u32(Base + 1024)  // uplink table
        .u32(Base + 4096)  // downlink table
        .u16(0)
        .u16(0)  // counts
        .u8(0)
        .u8(5)
        .u16(0)  // sub-band 0, link check 5
        .zeros(8192 - 88);
    EXPECT_EQ(*image, e.bytes);
}

TEST(LoRaWAN_Image, HeaderAndRulesFromTheProject) {
    Temp_Dir dir;
    const std::string pargen = dir.write(
        "pargen.xml",
        "<Par_Gen>"
        "<LoRa_RF_Band> us915-hybrid </LoRa_RF_Band><LoRa_Network_Type>Public</LoRa_Network_Type>"
        "<LoRa_Activation_Method>Activation by Personalization [ABP]</LoRa_Activation_Method>"
        "<LoRa_DataRate>3\t- LoRa: SF7 / 125 kHz</LoRa_DataRate><LoRa_Device_Address>26011bda</LoRa_Device_Address>"
        "<LoRa_JoinEUI>abc</LoRa_JoinEUI><LoRa_Network_Session_Key>000102030405060708090A0B0C0D0E0F"
        "</LoRa_Network_Session_Key><LoRa_Application_Key>FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF</LoRa_Application_Key>"
        "<LoRa_Adaptive_DataRate>1</LoRa_Adaptive_DataRate><LoRa_Transmission_Type>confirmed</LoRa_Transmission_Type>"
        "<LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort>"
        "<LoRa_Frequency_SubBand>2</LoRa_Frequency_SubBand><LoRa_LNCHECK>10</LoRa_LNCHECK></Par_Gen>");
    // Uplink row 2 is disabled and row 3 has no Enable attribute, which counts as enabled. The
    // downlink row carries a Time and an OnChange that must not reach the image.
    const std::string access = dir.write("LoRaWAN_SetAccess.xml", R"(<LoRaWAN_SetAccess>
        <LoRaWAN_Uplink>
            <row Enable="Y" StartByte="0" NumByte="4" OnChange="y" OnCMD="N" OnTimer="Y" Time="60" FPort="10"/>
            <row Enable="N" StartByte="4" NumByte="4"/>
            <row StartByte="8" NumByte="2" FPort="223"/>
        </LoRaWAN_Uplink>
        <LoRaWAN_Downlink><row Enable=" y " StartByte="16" NumByte="1" FPort="5" Time="99" OnChange="Y"/></LoRaWAN_Downlink>
    </LoRaWAN_SetAccess>)");
    platform::XmlDocument settings;
    ASSERT_TRUE(settings.load_file(pargen));
    LoRaWAN_Header header;
    // The header has to be complete before the access file is loaded: the rules are checked
    // against its payload size, here 51, and take their FPort from the file only because its mode
    // is variable.
    ASSERT_TRUE(Read_LoRaWAN_ParGen(settings.root(), header));
    const auto tables = Load_LoRaWAN_Project(header, access);
    ASSERT_TRUE(tables) << tables.message();
    const auto image = Write_LoRaWAN_Tables(*tables, Base, Tables_Capacity);
    ASSERT_TRUE(image);

    Expected_Bytes e;
    e.u8(9)     // US915-Hybrid, whatever its case and blanks
        .u8(1)  // public
        .u8(0)  // ABP
        .u8(3)  // data rate: the number before the "-"
        .u8(0x26)
        .u8(0x01)
        .u8(0x1B)
        .u8(0xDA)  // device address, lower case accepted
        .zeros(6)
        .u8(0x0A)
        .u8(0xBC);                         // JoinEUI "abc" padded on the left
    // The key text counts up from 00 to 0F, so byte i of the key has the value i and a swapped or
    // reversed byte order would show.
    for (int i = 0; i < 16; ++i) e.u8(i);  // network session key
    e.zeros(16)                            // no application session key
        .zeros(16)                         // the application key belongs to OTAA
        .u8(1)                             // adaptive data rate
        .u8(0)                             // "confirmed" is compared exactly: unconfirmed
        .u8(51)                            // payload size
        .u8(1)                             // variable FPort
        .u32(1)                            // no transmit interval element
        .u32(Base + 1024)
        .u32(Base + 4096)
        .u16(2)
        .u16(1)  // two enabled uplinks, one downlink
        .u8(2)
        .u8(10)
        .u16(0)
        .zeros(936);
    // The header's closing zeros end at 88 + 936 = 1024, where the uplink table starts. An entry
    // is 12 bytes: start, byte count, flags, FPort, two zero bytes and the timer. The flags are 1
    // for OnChange, 2 for OnCMD and 4 for OnTimer, so this row gives 1 + 4 = 5.
    e.u16(0).u16(4).u8(0x05).u8(10).u16(0).u32(60);  // uplink row 1: on change and on timer
    // Disabled rows leave no gap: row 3 of the file becomes the second entry, directly after row
    // 1.
    e.u16(8).u16(2).u8(0).u8(223).u16(0).u32(30);    // uplink row 3: the timer default
    // Each table has room for 256 entries whatever its count. Two used and 254 empty entries make
    // 256 * 12 = 3072 bytes, which ends the uplink table at 4096, where the downlink table begins.
    e.zeros(12 * 254);
    e.u16(16).u16(1).u8(0).u8(5).u16(0).u32(0);  // downlink: no flags, no timer
    // The downlink table ends at 4096 + 3072 = 7168, and 1024 further zeros fill the image to 8192
    // bytes.
    e.zeros(12 * 255).zeros(1024);
    EXPECT_EQ(*image, e.bytes);
}

// Covers the activation method that the project test above leaves out, along with texts that do
// not convert. The method decides which identifiers are kept: with OTAA the application key is
// stored and the device address stays zero although the element is present, and with ABP it is the
// other way round.
TEST(LoRaWAN_Image, HeaderConversions) {
    const LoRaWAN_Header otaa = Header_Of(
        "<LoRa_Activation_Method> over-the-air activation [otaa] </LoRa_Activation_Method>"
        "<LoRa_Device_Address>26011BDA</LoRa_Device_Address>"
        "<LoRa_Application_Key>0102030405060708090A0B0C0D0E0F10</LoRa_Application_Key>"
        "<LoRa_DataRate>no separator</LoRa_DataRate><LoRa_Transmission_Type>Confirmed</LoRa_Transmission_Type>"
        "<LoRa_Transmit_Interval>600</LoRa_Transmit_Interval><LoRa_JoinEUI>G1</LoRa_JoinEUI>");
    EXPECT_EQ(otaa.Activation_Method, 1);
    EXPECT_EQ(otaa.Device_Address, (std::array<uint8_t, 4>{}));  // ABP only
    EXPECT_EQ(otaa.Application_Key[0], 0x01);
    EXPECT_EQ(otaa.Application_Key[15], 0x10);
    // A data rate text without the "-" separator has no number to take, so it gives 0 and not the
    // reset header's 6.
    EXPECT_EQ(otaa.Data_Rate, 0);
    EXPECT_EQ(otaa.Transmission_Type, 1);
    EXPECT_EQ(otaa.Transmit_Interval, 600u);
    EXPECT_EQ(otaa.JoinEUI[7], 0);  // "G1" is no hexadecimal pair
    // With pargen.xml, missing elements take the element defaults, not the reset ones.
    EXPECT_EQ(otaa.Frequency_Sub_Band, 1);
    // Link check 5 and payload size 1 are the same in the reset header. The sub-band tells the two
    // sets of defaults apart: 1 here, 0 there.
    EXPECT_EQ(otaa.Link_Check, 5);
    EXPECT_EQ(otaa.Payload_Size, 1);
    EXPECT_EQ(otaa.RF_Band, 0);
}

TEST(LoRaWAN_Image, FixedFPortGivesEveryRuleFPortTwo) {
    // The window hides the FPort column then and checks nothing there.
    const auto doc = Doc(R"(<a><LoRaWAN_Uplink><row StartByte="1" NumByte="1" FPort="10"/></LoRaWAN_Uplink>
        <LoRaWAN_Downlink><row NumByte="1" FPort="300"/></LoRaWAN_Downlink></a>)");
    LoRaWAN_Tables t;
    t.Header.FPort_Mode = 0;
    // Set by hand because the reset header allows no rule at all: NumByte may reach the payload
    // size minus 2, here 49.
    t.Header.Max_Payload_Size = 51;
    ASSERT_TRUE(Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t));
    // Both FPort attributes are replaced, the valid 10 as well as the 300, which a variable FPort
    // would refuse as above 223.
    EXPECT_EQ(t.Uplink.at(0).FPort, 2);
    EXPECT_EQ(t.Downlink.at(0).FPort, 2);
}

// A hand-edited access file reaches the image without the window's check.
// The window loads the same file and checks it; the image refuses what the
// window refuses, and holds every accepted value unchanged.
TEST(LoRaWAN_Image, RuleNumbersAreHeldToTheWindowsBounds) {
    Load_Default_Texts();
    // One row per case, given as its attributes. Several bad numbers would look valid if they were
    // cut to the entry's field size before the check: NumByte 65540 would become 4 in 16 bits and
    // FPort 300 would become 44 in 8 bits. The range must therefore be tested on the full number.
    // The last four fields are the expected entry and count only for rows that compile.
    struct Case {
        bool uplink;
        std::string attributes;
        bool window_refuses;
        const char* refused;  // what the image's message ends with; empty: compiled
        // A case that is refused or disabled leaves these at zero, as they are not compared then.
        uint16_t start = 0, count = 0;
        uint8_t fport = 0;
        uint32_t timer = 0;
    } cases[] = {
        {true, R"(StartByte="1536" NumByte="49" OnTimer="Y" Time="86400" FPort="223")", false, "", 1536, 49, 223,
         86400},
        {true, R"(StartByte=" 7" NumByte="+4" OnTimer="N" Time="29" FPort="1")", false, "", 7, 4, 1, 29},
        {true, R"(NumByte="4" FPort="1")", false, "", 0, 4, 1, 30},
        {true, R"(StartByte="70000" NumByte="4" FPort="1")", true,
         "LoRaWAN_Uplink, row 1: the attribute StartByte is outside 0 to 1536."},
        {true, R"(StartByte="1537" NumByte="4" FPort="1")", true, "the attribute StartByte is outside 0 to 1536."},
        {true, R"(StartByte="-1" NumByte="4" FPort="1")", true, "the attribute StartByte is outside 0 to 1536."},
        {true, R"(StartByte="0x10" NumByte="4" FPort="1")", true, "the attribute StartByte is no integer."},
        {true, R"(StartByte="0" NumByte="50" FPort="1")", true, "the attribute NumByte is outside 0 to 49."},
        {true, R"(StartByte="0" NumByte="65540" FPort="1")", true, "the attribute NumByte is outside 0 to 49."},
        {true, R"(StartByte="0" NumByte="4.0" FPort="1")", true, "the attribute NumByte is no integer."},
        {true, R"(StartByte="0" FPort="1")", true, "the attribute NumByte is missing."},
        {true, R"(StartByte="0" NumByte="4" FPort="300")", true, "the attribute FPort is outside 1 to 223."},
        {true, R"(StartByte="0" NumByte="4" FPort="0")", true, "the attribute FPort is outside 1 to 223."},
        {true, R"(StartByte="0" NumByte="4" FPort="")", true, "the attribute FPort is no integer."},
        {true, R"(StartByte="0" NumByte="4")", true, "the attribute FPort is missing."},
        {true, R"(StartByte="0" NumByte="4" FPort="1" OnTimer="Y" Time="29")", true,
         "the attribute Time is outside 30 to 86400."},
        {true, R"(StartByte="0" NumByte="4" FPort="1" OnTimer=" Y" Time="abc")", true,
         "the attribute Time is no integer."},
        {true, R"(StartByte="0" NumByte="4" FPort="1" OnTimer="Y")", true, "the attribute Time is missing."},
        {true, R"(Enable="y" StartByte="0" NumByte="4" FPort="1" OnTimer="y" Time="100000")", true,
         "the attribute Time is outside 30 to 86400."},
        {true, R"(Enable="y" StartByte="70000" NumByte="4" FPort="1")", true,
         "the attribute StartByte is outside 0 to 1536."},
        {true, R"(Enable="N" StartByte="70000" NumByte="x" FPort="300")", false, ""},
        {false, R"(StartByte="16" NumByte="1" FPort="5")", false, "", 16, 1, 5, 0},
        {false, R"(StartByte="16" NumByte="1" FPort="256")", true,
         "LoRaWAN_Downlink, row 1: the attribute FPort is outside 1 to 223."},
        {false, R"(StartByte="1600" NumByte="1" FPort="5")", true, "the attribute StartByte is outside 0 to 1536."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.uplink ? "uplink " : "downlink ") + c.attributes);
        const std::string row = "<row " + c.attributes + "/>";
        const auto doc =
            Doc("<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + (c.uplink ? row : "") + "</LoRaWAN_Uplink><LoRaWAN_Downlink>" +
                (c.uplink ? "" : row) + "</LoRaWAN_Downlink></LoRaWAN_Set_Access>");
        // Variable FPort matches the false passed to Window_Accepts below, so both sides check the
        // FPort attribute.
        const LoRaWAN_Header header =
            Header_Of("<LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort>");

        EXPECT_EQ(Window_Accepts(*doc, false), !c.window_refuses);

        LoRaWAN_Tables t;
        t.Header = header;
        const platform::Status read = Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t);
        // Tests the first character of the text: an empty string means that the rule is expected
        // to compile.
        if (*c.refused != 0) {
            ASSERT_FALSE(read);
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the file name and the table.
            EXPECT_EQ(read.message().rfind("LoRaWAN_SetAccess.xml, LoRaWAN_", 0), 0u) << read.message();
            const std::string tail = c.refused;
            // The length is clamped to that of the message, so a message shorter than the expected
            // ending fails the comparison. Without the clamp the unsigned subtraction would wrap
            // and substr would throw.
            EXPECT_EQ(read.message().substr(read.message().size() - std::min(tail.size(), read.message().size())),
                      tail);
            continue;
        }
        ASSERT_TRUE(read) << read.message();
        const std::vector<LoRaWAN_Entry>& entries = c.uplink ? t.Uplink : t.Downlink;
        // A disabled row is accepted but leaves no entry, and its attributes are not checked,
        // however wrong they are. The search is for this exact spelling, so a new disabled case
        // has to write Enable="N" the same way.
        if (c.attributes.find("Enable=\"N\"") != std::string::npos) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Start_Byte, c.start);
        EXPECT_EQ(entries[0].Byte_Count, c.count);
        EXPECT_EQ(entries[0].FPort, c.fport);
        EXPECT_EQ(entries[0].Timer, c.timer);
    }
}

// Enable and the send flags read alike in the window's check and the image:
// the rules the image compiles are the rules the window checks, and a rule is
// sent on its timer exactly when the window checked its Time.
TEST(LoRaWAN_Image, EnableAndTheSendFlagsReadAlikeInTheCheckAndTheImage) {
    Load_Default_Texts();
    // A flag is on when its text is y or Y, with blanks around it ignored; "Yes" counts as off. A
    // missing Enable means enabled, while an empty one means disabled. Time is checked only if
    // OnTimer is on: with it off, 29 is kept unchecked and an unreadable "x" gives the default 30.
    struct Case {
        std::string attributes;
        bool refused;
        // False together with refused false stands for a disabled row: the file is read without an
        // error and the row leaves no entry.
        bool compiled = false;
        uint8_t flags = 0;
        uint32_t timer = 0;
    } cases[] = {
        {R"(Enable="y" StartByte="70000" NumByte="4")", true},
        {R"(Enable=" Y " StartByte="0" NumByte="50")", true},
        {R"(Enable=" y" StartByte="0" NumByte="4")", false, true, 0, 30},
        {R"(StartByte="0" NumByte="4")", false, true, 0, 30},
        {R"(Enable="N" StartByte="70000" NumByte="x")", false},
        {R"(Enable=" n " StartByte="70000" NumByte="x")", false},
        {R"(Enable="Yes" StartByte="70000" NumByte="x")", false},
        {R"(Enable="" StartByte="70000" NumByte="x")", false},
        {R"(StartByte="0" NumByte="4" OnTimer=" Y" Time="60")", false, true, 0x04, 60},
        {R"(StartByte="0" NumByte="4" OnTimer="y" Time="29")", true},
        {R"(StartByte="0" NumByte="4" OnTimer="Y " Time="x")", true},
        {R"(StartByte="0" NumByte="4" OnTimer="N" Time="29")", false, true, 0, 29},
        {R"(StartByte="0" NumByte="4" OnTimer="Yes" Time="29")", false, true, 0, 29},
        {R"(StartByte="0" NumByte="4" OnChange=" y" OnCMD="Y " OnTimer="n" Time="x")", false, true, 0x03, 30},
        {R"(StartByte="0" NumByte="4" OnChange="Y" OnCMD="y" OnTimer="Y" Time="30")", false, true, 0x07, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto doc = Doc("<LoRaWAN_Set_Access><LoRaWAN_Uplink><row " + c.attributes +
                             "/></LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
        // The FPort is fixed here, and the header below has no LoRa_FPort element, which gives the
        // same mode. That is why the rows can go without an FPort attribute.
        EXPECT_EQ(Window_Accepts(*doc, true), !c.refused);

        LoRaWAN_Tables t;
        t.Header = Header_Of("<LoRa_Payload_Size>51</LoRa_Payload_Size>");
        const platform::Status read = Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t);
        EXPECT_EQ(read.ok(), !c.refused) << read.message();
        if (c.refused) continue;
        ASSERT_EQ(t.Uplink.size(), c.compiled ? 1u : 0u);
        if (!c.compiled) continue;
        EXPECT_EQ(t.Uplink[0].Flags, c.flags);
        EXPECT_EQ(t.Uplink[0].Timer, c.timer);
    }

    // The downlink's Enable reads the same way.
    const auto doc = Doc(R"(<a><LoRaWAN_Uplink/><LoRaWAN_Downlink><row Enable="y" StartByte="1600" NumByte="1"/>)"
                         "</LoRaWAN_Downlink></a>");
    // StartByte 1600 is above 1536, so the refusal itself proves that the lower case "y" was read
    // as enabled. A disabled row would have been skipped and accepted.
    EXPECT_FALSE(Window_Accepts(*doc, true));
    LoRaWAN_Tables t;
    // With 51 the NumByte of 1 is in range, which leaves StartByte as the reason for the refusal.
    t.Header.Max_Payload_Size = 51;
    EXPECT_FALSE(Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t));
}

// Without a payload size the window refuses every enabled rule at its Num.
// Byte, and so does the image.
TEST(LoRaWAN_Image, WithoutAPayloadSizeNoRuleCompiles) {
    // NumByte 0 is the smallest value there is, so if this rule is refused, no other byte count
    // can pass.
    const auto doc = Doc(R"(<a><LoRaWAN_Uplink><row StartByte="1" NumByte="0"/></LoRaWAN_Uplink></a>)");
    LoRaWAN_Tables t;
    // The upper bound is the payload size minus 2. A missing or unreadable size counts as 0 here
    // and gives -2, although the header's Payload_Size defaults to 1; a size of 1 written in the
    // file gives -1.
    const std::pair<const char*, const char*> cases[] = {{"", "-2"},
                                                         {"<LoRa_Payload_Size>x</LoRa_Payload_Size>", "-2"},
                                                         {"<LoRa_Payload_Size>1</LoRa_Payload_Size>", "-1"}};
    for (const auto& [pargen, bound] : cases) {
        SCOPED_TRACE(pargen);
        t.Header = Header_Of(pargen);
        const platform::Status read = Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.message(),
                  "LoRaWAN_SetAccess.xml, LoRaWAN_Uplink, row 1: the attribute NumByte is outside 0 to " +
                      std::string(bound) + ".");
    }
    t.Header = LoRaWAN_Header{};  // no pargen.xml
    EXPECT_FALSE(Read_LoRaWAN_Access(*doc, "LoRaWAN_SetAccess.xml", t));
}

TEST(LoRaWAN_Image, OverlongKeyIsAnErrorThatNamesTheElementOnly) {
    const auto doc =
        Doc("<Par_Gen><LoRa_Network_Session_Key>ABCDEF0123456789ABCDEF0123456789A"
            "</LoRa_Network_Session_Key></Par_Gen>");
    LoRaWAN_Header h;
    const platform::Status s = Read_LoRaWAN_ParGen(doc->root(), h);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("LoRa_Network_Session_Key"), std::string::npos);
    // Messages may be shown or logged, so the text of a key must not appear in them, not even in
    // part.
    EXPECT_EQ(s.message().find("ABCDEF"), std::string::npos);
}

TEST(LoRaWAN_Image, MoreThan256EnabledRulesIsAnError) {
    std::string rows;
    const std::string row = "<row StartByte=\"1\" NumByte=\"0\"/>";
    for (int i = 0; i < 257; ++i) rows += row;
    // The limit counts enabled rules, not rows: one disabled row and 256 enabled ones make 257
    // rows and still pass. The substr drops the last of the 257 prepared rows.
    const auto full =
        Doc("<a><LoRaWAN_Uplink><row Enable=\"N\"/>" + rows.substr(0, 256 * row.size()) + "</LoRaWAN_Uplink></a>");
    LoRaWAN_Tables t;
    t.Header.Max_Payload_Size = 51;
    ASSERT_TRUE(Read_LoRaWAN_Access(*full, "LoRaWAN_SetAccess.xml", t));
    EXPECT_EQ(t.Uplink.size(), 256u);
    // A full table has to fit: 256 entries of 12 bytes fill exactly the 3072 bytes between offsets
    // 1024 and 4096.
    EXPECT_TRUE(Write_LoRaWAN_Tables(t, Base, Tables_Capacity));

    // Here all 257 rows are enabled, so the error names row 257, the first one beyond the limit.
    const auto over = Doc("<a><LoRaWAN_Downlink>" + rows + "</LoRaWAN_Downlink></a>");
    const platform::Status s = Read_LoRaWAN_Access(*over, "LoRaWAN_SetAccess.xml", t);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "LoRaWAN_SetAccess.xml, LoRaWAN_Downlink, row 257: more than 256 enabled rules.");
    // The image is 8192 bytes long whatever the number of rules, so a capacity of 8191 is one byte
    // short and writing must fail.
    EXPECT_FALSE(Write_LoRaWAN_Tables(t, Base, 8191));
}
