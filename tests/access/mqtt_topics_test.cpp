/*
 * Tests the MQTT publish and subscribe tables: the checks, the conversion between rows and rules,
 * the view over all slaves, row insertion and the keywords offered for templates. Publish is
 * checked before subscribe, and a blank topic ends either table. Columns hidden by the layout are
 * left out of the check, but their cells still travel with the row when rules are read back or
 * rows move. The keyword lists depend on numbers alone and need no grid.
 */
#include "access/mqtt/mqtt_topics.h"

#include <gtest/gtest.h>

#include "access/mqtt/topic_keywords.h"
#include "app/text_table.h"
#include "profibus/rule_files.h"
#include "support/numbered_texts.h"

namespace {

using namespace mqtt;
using platform::GridCells;

// Publish and subscribe errors share prefix 2151; the text number after the row tells which table
// and field is meant.
std::string row_error(int row, int text, const std::string& tail = "") {
    return Lang_String(2151) + std::to_string(row) + Lang_String(text) + tail;
}

// Starts each test in the edit layout, where columns such as the IP address are hidden, with both
// tables emptied.
class MQTT_Tables : public ::testing::Test {
protected:
    Numbered_Texts texts;
    void SetUp() override {
        Setup_MQTT_Columns(pub, sub);
        Set_MQTT_Layout(pub, sub, false);
        Reset_MQTT_Rows(pub);
        Reset_MQTT_Rows(sub);
    }
    // Fills in what a publish row needs to pass. With the timer off the time may stay empty, and
    // the two dollar signs of the template form a pair.
    void good_pub(int row) {
        for (auto [c, t] : std::initializer_list<std::pair<int, const char*>>{{Pub_Topic, "t"},
                                                                              {Pub_DataType, "Int"},
                                                                              {Pub_Dimension, "2"},
                                                                              {Pub_Position, "0"},
                                                                              {Pub_Template, "$VALUE$"},
                                                                              {Pub_OnTimer, "N"}})
            pub.set_cell(c, row, t);
    }
    // The subscribe counterpart; its template stays empty, which is accepted.
    void good_sub(int row) {
        for (auto [c, t] : std::initializer_list<std::pair<int, const char*>>{
                 {Sub_Topic, "t"}, {Sub_DataType, "Float"}, {Sub_Dimension, "4"}, {Sub_Position, "0"}})
            sub.set_cell(c, row, t);
    }
    // Returns an empty string for a pass. The subscribe rows are held against the second count, as
    // the calls with 5 and 6 below show.
    std::string check(int in = 12, int out = 12, int model = 15) {
        platform::Status s = Check_MQTT_Topics(pub, sub, in, out, model);
        return s ? "" : s.message();
    }
    GridCells pub, sub;
};

TEST_F(MQTT_Tables, PublishChecks) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> cells;
        std::string expected;
    };
    // Dimension depends on the type: an Int refuses 3 and a Float refuses 2, while Base64 takes
    // 200. An empty type is reported before the dimension is looked at. Dollar signs in a template
    // have to pair up, so one fails but none is fine. The time matters only with the timer on, and
    // " y " turns it on, as blanks and letter case are ignored there.
    const std::vector<Case> cases = {
        {"good", {}, ""},
        {"position 11 of 12", {{Pub_Position, "11"}}, ""},
        {"position 12 of 12", {{Pub_Position, "12"}}, row_error(1, 2156, "11")},
        {"empty type before the dimension", {{Pub_DataType, " "}, {Pub_Dimension, "x"}}, row_error(1, 2152)},
        {"float of 2", {{Pub_DataType, "Float"}}, row_error(1, 2154)},
        {"int of 3", {{Pub_Dimension, "3"}}, row_error(1, 2153)},
        {"string of 0", {{Pub_DataType, "String"}, {Pub_Dimension, "0"}}, row_error(1, 2155)},
        {"base64 of 200", {{Pub_DataType, "Base64"}, {Pub_Dimension, "200"}}, ""},
        {"template with one dollar", {{Pub_Template, "$VALUE"}}, row_error(1, 2178)},
        {"template without dollars", {{Pub_Template, "plain"}}, ""},
        {"timer of 0", {{Pub_OnTimer, "Y"}, {Pub_Time, "0"}}, row_error(1, 2189)},
        {"timer at the top", {{Pub_OnTimer, " y "}, {Pub_Time, "1000000000"}}, ""},
        {"no timer, no time", {{Pub_OnTimer, "N"}, {Pub_Time, ""}}, ""},
        {"hidden IP address unchecked", {{Pub_IP_Address, "not an address"}}, ""},
        {"hidden input template unchecked", {{Pub_Input_Template, "$"}}, ""},
    };
    for (const Case& c : cases) {
        // The good row sets only some of the columns, so a time or template typed by an earlier
        // case would otherwise remain.
        Reset_MQTT_Rows(pub);
        good_pub(1);
        for (auto [col, text] : c.cells) pub.set_cell(col, 1, text);
        EXPECT_EQ(check(), c.expected) << c.what;
    }
}

// Each step adds an error that is found earlier without mending the one before, so the series of
// messages spells out the order of the checks.
TEST_F(MQTT_Tables, SubscribeChecksComeAfterThePublishTable) {
    good_pub(1);
    good_sub(1);
    good_sub(2);
    EXPECT_EQ(check(), "");
    sub.set_cell(Sub_Position, 2, "5");
    // With 5 output bytes the last position is 4, so the 5 in row 2 fails. The later calls pass 6
    // bytes, which makes the same position valid.
    EXPECT_EQ(check(12, 5), row_error(2, 2161, "4"));
    sub.set_cell(Sub_Template, 2, "$a$b$");
    // Three dollar signs leave one without a partner, hence text 2180.
    EXPECT_EQ(check(12, 6), row_error(2, 2180));
    sub.set_cell(Sub_Dimension, 2, "2");
    // A Float of 2 bytes is reported although the template is still wrong, so the dimension comes
    // before the template.
    EXPECT_EQ(check(12, 6), row_error(2, 2159));
    pub.set_cell(Pub_Dimension, 1, "3");
    // The publish error wins over both remaining subscribe errors.
    EXPECT_EQ(check(12, 6), row_error(1, 2153));
}

TEST_F(MQTT_Tables, ShownColumnsAreCheckedWhenALayoutShowsThem) {
    good_sub(1);
    // Showing the columns is enough to bring them under the check; the layout function is not
    // needed for it.
    sub.set_hidden(Sub_IP_Address, false);
    sub.set_hidden(Sub_Port, false);
    sub.set_cell(Sub_IP_Address, 1, "192.168.2.167");
    // One above the highest port number, 65535.
    sub.set_cell(Sub_Port, 1, "65536");
    EXPECT_EQ(check(), row_error(1, 2176));
    sub.set_cell(Sub_IP_Address, 1, "192.168.2");
    // The address now has three parts instead of four. The port is still bad, so this also shows
    // that the address is checked first.
    EXPECT_EQ(check(), row_error(1, 2175));
}

// Row 3 holds an Int of 3 bytes, which would fail, but it lies behind the blank topic: the check
// passes and only row 1 is read back.
TEST_F(MQTT_Tables, BlankTopicEndsBothTheCheckAndTheReadBack) {
    good_pub(1);
    pub.set_cell(Pub_Topic, 2, "   ");
    good_pub(3);
    pub.set_cell(Pub_Dimension, 3, "3");
    EXPECT_EQ(check(), "");
    EXPECT_EQ(MQTT_Publish_From_Rows(pub).size(), 1u);
}

TEST_F(MQTT_Tables, RulesGoThroughTheRowsAndBack) {
    TMQTT_Publish p;
    p.Topic = "a/b";
    p.Time = "100";
    // This column is hidden in the edit layout, and its value must survive so that saving does not
    // drop it.
    p.Channel = "hidden kept";
    p.Mnemonic = "m";
    TMQTT_Subscribe s;
    s.Topic = "c";
    s.Port = "502";
    s.Mnemonic = "n";
    Put_MQTT_Rules(pub, sub, {p}, {s});
    EXPECT_EQ(pub.cell(Pub_Mnemonic, 1), "m");
    EXPECT_EQ(sub.cell(Sub_Port, 1), "502");
    EXPECT_EQ(MQTT_Publish_From_Rows(pub), std::vector<TMQTT_Publish>{p});
    EXPECT_EQ(MQTT_Subscribe_From_Rows(sub), std::vector<TMQTT_Subscribe>{s});
}

TEST_F(MQTT_Tables, ViewShowsTheSavedRowsOfEverySlave) {
    std::vector<Device> devices(2);
    devices[0].ID = 3;
    devices[1].ID = 7;
    // The lists don't exist in a new Device and have to be created before the push_back calls
    // below go through their pointers.
    for (Device& d : devices) Create_Rule_Lists(d, 15);
    TMQTT_Publish p;
    p.Topic = "p3";
    devices[0].MQTT_Publish_List->push_back(p);
    p.Topic = "p7";
    devices[1].MQTT_Publish_List->push_back(p);
    TMQTT_Subscribe s;
    s.Topic = "s7";
    devices[1].MQTT_Subscribe_List->push_back(s);
    platform::XmlDocument doc;
    Write_Rule_File(devices, 15, doc, {});

    // The view layout shows the slave column and locks the cells. The load then numbers rows
    // across slaves: p3 is in row 1 and p7 in row 2. Slave 3 has no subscribe rule and takes no
    // row, so s7 comes first in that table.
    Set_MQTT_Layout(pub, sub, true);
    ASSERT_TRUE(Load_MQTT_View(pub, sub, doc, "MQTT_Set_Topic.xml"));
    EXPECT_EQ(pub.cell(Pub_Topic, 2), "p7");
    EXPECT_EQ(pub.cell(Pub_ID_PROFIBUS, 2), "7");
    EXPECT_EQ(sub.cell(Sub_Topic, 1), "s7");
    EXPECT_EQ(sub.cell(Sub_ID_PROFIBUS, 1), "7");
    EXPECT_EQ(pub.cell(Pub_Channel, 1), "");
    EXPECT_EQ(pub.cell(Pub_Swap, 1), "N");
    EXPECT_FALSE(pub.is_hidden(Pub_ID_PROFIBUS));
    EXPECT_TRUE(sub.is_read_only(Sub_Topic));
}

// A row without Retained stops the load, and the message names the attribute. The IEC 61850 view
// is different here: it fills such gaps with defaults.
TEST_F(MQTT_Tables, ViewStopsAtARowWithoutARequiredAttribute) {
    platform::XmlDocument doc;
    ASSERT_TRUE(
        doc.load_string("<MQTT_Set_Topic><MQTT_Publish><row ID_PROFIBUS=\"1\" Topic=\"t\" QoS=\"0\" "
                        "Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"));
    auto s = Load_MQTT_View(pub, sub, doc, "MQTT_Set_Topic.xml");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("Retained"), std::string::npos);
}

// Inserting at row 1 moves the old rows 1 and 2 to 2 and 3 as wholes, including cells the layout
// hides. The new row is blank, so even the timer cell is empty and not "N". The subscribe table is
// not touched.
TEST_F(MQTT_Tables, InsertRowMovesHiddenCellsWithTheirRow) {
    good_pub(1);
    good_pub(2);
    pub.set_cell(Pub_Topic, 2, "second");
    pub.set_cell(Pub_Swap, 2, "Y");
    pub.set_cell(Pub_Mnemonic, 2, "m2");
    MQTT_Insert_Row(1, pub, false);
    EXPECT_EQ(pub.cell(Pub_Topic, 1), "");
    EXPECT_EQ(pub.cell(Pub_OnTimer, 1), "");
    EXPECT_EQ(pub.cell(Pub_Topic, 3), "second");
    EXPECT_EQ(pub.cell(Pub_Swap, 3), "Y");
    EXPECT_EQ(pub.cell(Pub_Mnemonic, 3), "m2");
    EXPECT_EQ(sub.cell(Sub_Topic, 1), "");
}

TEST(Topic_Keywords, ByModelAndWhatIsEdited) {
    // Joins keyword and text number in the order returned, so one string comparison covers
    // content, numbering and sequence.
    auto keywords = [](int model, int mode, int tt, int ps) {
        std::string out;
        for (const auto& k : Topic_Template_Keywords(model, mode, tt, ps))
            out += std::string(k.keyword) + "=" + std::to_string(k.description_text) + " ";
        return out;
    };
    // Model 15 offers no keywords with tt at 0 but three with tt at 1, where ps makes no
    // difference.
    EXPECT_EQ(keywords(15, 1, 0, 0), "");
    EXPECT_EQ(keywords(15, 1, 1, 0), "$TIME$=2247 $VALUE$=2248 $DESC$=2249 ");
    EXPECT_EQ(keywords(15, 1, 1, 1), keywords(15, 1, 1, 0));
    EXPECT_EQ(keywords(3, 0, 0, 0), "$SOURCE$=2209 $FC$=2210 ");
    EXPECT_EQ(keywords(4, 0, 1, 0),
              "$SOURCE$=2209 $FC$=2210 $ADDRESS$=2241 $NPOINT$=2242 $TYPE$=2243 "
              "$CRC$=2211 $VALUE$=2212 $DATA$=2213 $DESC$=2214 $TIME$=2215 ");
    EXPECT_EQ(keywords(6, 1, 1, 1), "$VALUE$=2219 ");
    EXPECT_EQ(keywords(1, 0, 0, 1), "$PRIMARY$=2224 $SECONDARY$=2225 ");
    // The long lists are tested by length only, so a wrong keyword or text number in them would
    // not show up here.
    EXPECT_EQ(Topic_Template_Keywords(11, 1, 1, 0).size(), 12u);
    EXPECT_EQ(Topic_Template_Keywords(1, 0, 1, 0).size(), 17u);
}

}  // namespace
