/*
 * Follows PROFIBUS slaves and their byte offsets through the XML they are kept in. The slave list
 * comes first: it gives the slaves and sizes their offset lists by the byte counts. The offset map
 * is then laid over those slaves by position, so it fills entries but adds neither slaves nor
 * bytes. Most tests work on strings in memory, while the last one goes through files and covers
 * missing and malformed ones. The array limits are read separately, by rules that depend on the
 * model number.
 */
#include "profibus/def_offset_file.h"

#include <gtest/gtest.h>

#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

using platform::XmlDocument;

std::vector<TSlave_DN> slaves_of(const std::string& net_profi) {
    XmlDocument doc;
    // EXPECT and not ASSERT, because GoogleTest's fatal checks cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(doc.load_string(net_profi).ok()) << net_profi;
    return Load_Slave_DN(doc);
}

// Changes the slaves in place; they must come from a slave list already, since their byte counts
// decide how many rows are taken.
void overlay(const std::string& def_offset, std::vector<TSlave_DN>& slaves) {
    XmlDocument doc;
    EXPECT_TRUE(doc.load_string(def_offset).ok()) << def_offset;
    Load_Offset_Slave_DN(doc, slaves);
}

// The numbers are passed as text so that a test can also write values that are not numbers or are
// out of range.
std::string device(const std::string& id, const std::string& in, const std::string& out, const std::string& model) {
    return "<Device><ID>" + id + "</ID><Num_Inp>" + in + "</Num_Inp><Num_Out>" + out + "</Num_Out><Model_N>" + model +
           "</Model_N></Device>";
}

// The first slave has two input bytes and one output byte, the second no input and one output, so
// mixing up the directions or the slaves shows.
std::vector<TSlave_DN> two_slaves() {
    return slaves_of(("<NETWORK_PROFIBUS>" + device("3", "2", "1", "Valve") + device("5", "0", "1", "Pump") +
                      "</NETWORK_PROFIBUS>"));
}

TEST(DefOffsetFile, SlavesComeFromTheSavedSlaveList) {
    const auto slaves = two_slaves();
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[0].ID, 3);
    EXPECT_EQ(slaves[0].ByteIN, 2);
    EXPECT_EQ(slaves[0].ByteOUT, 1);
    EXPECT_EQ(slaves[0].Model_N, "Valve");
    // Each byte starts with the offset "None" and an empty description, which keeps both lists as
    // long as the byte count.
    EXPECT_EQ(slaves[0].SL_ByteIN, (std::vector<std::string>{"None", "None"}));
    EXPECT_EQ(slaves[0].SL_ByteIN_M, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(slaves[1].SL_ByteIN.empty());

    // Counts that no slave can have are taken at the bounds; bad values count as 0.
    const auto odd =
        slaves_of(("<NETWORK_PROFIBUS>" + device("x", "-5", "100000000", "") + "<Device/></NETWORK_PROFIBUS>"));
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].ID, 0);
    EXPECT_EQ(odd[0].ByteIN, 0);
    EXPECT_EQ(odd[0].ByteOUT, Max_Slave_Bytes);
    // The list is sized from the bounded count, so a huge number in the file does not lead to a
    // huge list.
    EXPECT_EQ(odd[0].SL_ByteOUT.size(), 244u);
    // An empty Device still yields a slave with no bytes; dropping it would shift the positions by
    // which the offset map is matched.
    EXPECT_EQ(odd[1].ByteIN + odd[1].ByteOUT, 0);
}

TEST(DefOffsetFile, WritesTheExactTreeAndReadsItBack) {
    auto slaves = two_slaves();
    slaves[0].SL_ByteIN[0] = "0";
    slaves[0].SL_ByteIN_M[0] = "Temperature";
    slaves[0].SL_ByteOUT[0] = "0";
    slaves[1].SL_ByteOUT[0] = "1";
    slaves[1].SL_ByteOUT_M[0] = "Valve";
    XmlDocument doc;
    Save_Offset_Slave_DN(slaves, doc);
    // Bytes without an offset and slaves without input are written too, as a "None" row and an
    // empty ByteIN, because reading goes by position.
    EXPECT_EQ(doc.to_string(),
              "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"0\" Mnemonic=\"Temperature\"/>"
              "<row Offset=\"None\" Mnemonic=\"\"/></ByteIN><ByteOUT><row Offset=\"0\" Mnemonic=\"\"/></ByteOUT>"
              "</Nodo_DNET><Nodo_DNET><ByteIN/><ByteOUT><row Offset=\"1\" Mnemonic=\"Valve\"/></ByteOUT></Nodo_DNET>"
              "</Define_Offset>");

    // Starts again from the bare slave list, so the values compared below can come only from the
    // written text.
    auto again = two_slaves();
    overlay(doc.to_string(), again);
    EXPECT_EQ(again[0].SL_ByteIN, slaves[0].SL_ByteIN);
    EXPECT_EQ(again[0].SL_ByteIN_M, slaves[0].SL_ByteIN_M);
    EXPECT_EQ(again[1].SL_ByteOUT_M, slaves[1].SL_ByteOUT_M);

    // The document still holds the earlier tree, which saving has to replace and not extend.
    Save_Offset_Slave_DN({}, doc);
    EXPECT_EQ(doc.to_string(), "<Define_Offset/>");
}

TEST(DefOffsetFile, TheMapFollowsPositionsAndByteCounts) {
    auto slaves = two_slaves();
    // Four rows for a slave of two input bytes, a slave without ByteIN, a third
    // map entry without a slave, and rows missing their attributes.
    overlay(("<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"7\"/><row Offset=\"600\" "
             "Mnemonic=\"b\"/><row Offset=\"9\"/><row/></ByteIN><ByteOUT><row Mnemonic=\"m\"/>"
             "</ByteOUT></Nodo_DNET><x><ByteOUT><row Offset=\"4\"/><row Offset=\"5\"/></ByteOUT></x>"
             "<Nodo_DNET><ByteIN><row Offset=\"1\"/></ByteIN></Nodo_DNET></Define_Offset>"),
            slaves);
    // The first two of the four rows fill the two input bytes and the rest are dropped; 600 is not
    // held against a limit here.
    EXPECT_EQ(slaves[0].SL_ByteIN, (std::vector<std::string>{"7", "600"}));  // taken as written
    EXPECT_EQ(slaves[0].SL_ByteIN_M, (std::vector<std::string>{"", "b"}));
    // A row without an Offset replaces the initial "None" with an empty string.
    EXPECT_EQ(slaves[0].SL_ByteOUT, (std::vector<std::string>{""}));
    EXPECT_EQ(slaves[0].SL_ByteOUT_M, (std::vector<std::string>{"m"}));
    // The second entry counts by its position although it is named x, and only its first row fits
    // the single output byte.
    EXPECT_EQ(slaves[1].SL_ByteOUT, (std::vector<std::string>{"4"}));

    // Descriptions shorter than the offsets are written empty, never read past.
    TSlave_DN uneven;
    uneven.SL_ByteIN = {"1", "2"};
    // Two offsets but one description: the second row must still be written, with an empty
    // Mnemonic.
    uneven.SL_ByteIN_M = {"a"};
    XmlDocument doc;
    Save_Offset_Slave_DN({uneven}, doc);
    EXPECT_EQ(doc.root().element_at(0).child("ByteIN").element_at(1).attribute("Mnemonic"),
              std::optional<std::string>(""));
}

TEST(DefOffsetFile, ArraySizesComeFromPargen) {
    struct Case {
        int model;
        std::string pargen;
        int32_t in, out;
    };
    // Model 4 takes the Num_Byte pair crosswise: IN 10 and OUT 20 give 20 for input and 10 for
    // output. Models 5 and 10 take the DN_ pair straight. A missing or unreadable value falls back
    // on its own, to 500 for model 4 and 455 for model 5, so the last case keeps 455 for input
    // while output becomes 7.
    const std::vector<Case> cases = {
        {4, "<Par_Gen><Num_Byte_IN>10</Num_Byte_IN><Num_Byte_OUT>20</Num_Byte_OUT></Par_Gen>", 20, 10},
        {10, "<Par_Gen><DN_Num_Byte_IN>30</DN_Num_Byte_IN><DN_Num_Byte_OUT>25</DN_Num_Byte_OUT></Par_Gen>", 30, 25},
        {5, "", 455, 455},
        {4, "", 500, 500},
        {4, "<Par_Gen><Num_Byte_IN>x</Num_Byte_IN></Par_Gen>", 500, 500},
        {5, "<Par_Gen><Num_Byte_IN>10</Num_Byte_IN><DN_Num_Byte_OUT>7</DN_Num_Byte_OUT></Par_Gen>", 455, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pargen);
        XmlDocument doc;
        if (!c.pargen.empty()) ASSERT_TRUE(doc.load_string(c.pargen).ok());
        // A case without text passes a null document, which has to give the model's defaults.
        const Offset_Limits limits = Read_Offset_Limits(c.pargen.empty() ? nullptr : &doc, c.model);
        EXPECT_EQ(limits.Max_Byte_IN, c.in);
        EXPECT_EQ(limits.Max_Byte_OUT, c.out);
    }
}

TEST(DefOffsetFile, FilesOnDisk) {
    Temp_Dir dir;
    const std::string net = dir.file("Net_Profi.xml"), map = dir.file("DefOffset.xml");
    // Neither file exists yet, which counts as an empty network and not as an error.
    auto none = Load_Offset_Map(net, map);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());

    dir.write("Net_Profi.xml", "<NETWORK_PROFIBUS>" + device("3", "2", "0", "M") + "</NETWORK_PROFIBUS>");
    // With the slave list alone, the missing map leaves the offsets at their initial "None".
    auto fresh = Load_Offset_Map(net, map);
    ASSERT_TRUE(fresh.ok());
    ASSERT_EQ(fresh->size(), 1u);
    EXPECT_EQ((*fresh)[0].SL_ByteIN, (std::vector<std::string>{"None", "None"}));

    (*fresh)[0].SL_ByteIN[1] = "12";
    ASSERT_TRUE(Save_Offset_Map(map, *fresh).ok());
    auto saved = Load_Offset_Map(net, map);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ((*saved)[0].SL_ByteIN, (std::vector<std::string>{"None", "12"}));

    // The root is never closed: unlike a missing map, one that exists but cannot be parsed is an
    // error.
    dir.write("DefOffset.xml", "<Define_Offset>");
    EXPECT_FALSE(Load_Offset_Map(net, map).ok());
}

}  // namespace
