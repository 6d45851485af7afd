/*
 * Checks how rules move between the slaves' lists and the XML rule file of each model, using
 * documents held in memory. The helpers build slaves with empty lists, turn them into text with
 * Write_Rule_File, and parse text for Read_Rule_File, which hands each row to the slave its
 * ID_PROFIBUS names. Rows without such a slave go to a separate list that the writer takes back as
 * an argument. Slaves and their lists must exist before a read, because reading rules creates
 * neither.
 */
#include "profibus/rule_files.h"

#include <gtest/gtest.h>

#include "platform/xml_document.h"

namespace {

using platform::Status;
using platform::XmlDocument;

// The XML comes from strings in these tests; this path is there to be found in error and warning
// texts.
constexpr const char* kFile = "/proj/BACnet_SetAccess.xml";

// Create_Rule_Lists runs for each slave because the rule lists are optionals: a test that reaches
// into a list with -> needs it to exist. IDs are not checked for duplicates, which the lookup test
// relies on.
std::vector<Device> slaves(int model, std::initializer_list<int32_t> ids) {
    std::vector<Device> out;
    for (int32_t id : ids) {
        Device d;
        d.ID = id;
        Create_Rule_Lists(d, model);
        out.push_back(std::move(d));
    }
    return out;
}

// Swap is not set here, so it keeps the "N" of a new rule.
TBACnet_Rule bacnet(const std::string& mnemonic) {
    TBACnet_Rule r;
    r.DataType = "Analog Input";
    r.EngUnit = "degrees-Celsius";
    r.Position = "1";
    r.StartBit = "0";
    r.Length = "16";
    r.Mnemonic = mnemonic;
    return r;
}

std::string written(const std::vector<Device>& devices, int model) {
    XmlDocument doc;
    Write_Rule_File(devices, model, doc, {});
    return doc.to_string();
}

// The devices must already carry their IDs and the lists of the model. A parse failure is reported
// with EXPECT because ASSERT macros work only in functions returning void. The read status goes
// back to the caller, since some tests want a failure. Without an unowned argument, rows that name
// no slave are dropped with the local list.
Status read_into(const std::string& xml, int model, std::vector<Device>& devices,
                 std::vector<Unowned_Rule_Row>* unowned = nullptr) {
    XmlDocument doc;
    EXPECT_TRUE(doc.load_string(xml).ok()) << xml;
    std::vector<Unowned_Rule_Row> ignored;
    return Read_Rule_File(doc, model, kFile, devices, unowned ? *unowned : ignored);
}

TEST(SlaveModel, NewRulesAndListsPerModel) {
    // The parentheses around the braced value keep the preprocessor from taking its commas as
    // separators of macro arguments.
    EXPECT_EQ(TBACnet_Rule{}, (TBACnet_Rule{"", "", "", "", "", "N", ""}));
    EXPECT_EQ(TIEC61850_Server{}, (TIEC61850_Server{"Y", "", "", "4", "N", "", "", "", "", "N", "N", ""}));
    const TMQTT_Publish p;
    // Joining the flags checks six defaults at once, and a joined text is empty only if each part
    // is.
    EXPECT_EQ(p.Retained + p.OnChange + p.OnCMD + p.OnTimer + p.Swap + p.SwapWord, "NNNNNN");
    EXPECT_EQ(p.Topic + p.QoS + p.Channel + p.Mnemonic, "");
    const TMQTT_Subscribe s;
    EXPECT_EQ(s.Retained + s.Swap + s.SwapWord, "NNN");

    // Models 0, 11 and 17 stand for those without rule lists, where all five optionals stay unset.
    for (int model : {0, 7, 11, 14, 15, 17}) {
        SCOPED_TRACE(model);
        Device d;
        Create_Rule_Lists(d, model);
        EXPECT_EQ(d.BACnet_Object_Read_List.has_value(), model == 7);
        EXPECT_EQ(d.BACnet_Object_Write_List.has_value(), model == 7);
        EXPECT_EQ(d.IEC61850_Server_List.has_value(), model == 14);
        EXPECT_EQ(d.MQTT_Publish_List.has_value(), model == 15);
        EXPECT_EQ(d.MQTT_Subscribe_List.has_value(), model == 15);
        if (d.BACnet_Object_Read_List) EXPECT_TRUE(d.BACnet_Object_Read_List->empty());
    }
    const auto list = slaves(0, {4, 8, 4});
    // ID 4 occurs at positions 0 and 2, and the first match wins. An unknown ID gives -1, so a
    // caller must test the result before using it as an index.
    EXPECT_EQ(Find_PROFIBUS_Slave(list, 4), 0);
    EXPECT_EQ(Find_PROFIBUS_Slave(list, 8), 1);
    EXPECT_EQ(Find_PROFIBUS_Slave(list, 5), -1);
}

TEST(RuleFiles, BACnetFileWritesTheExactTree) {
    auto devices = slaves(7, {3, 5});
    devices[0].BACnet_Object_Read_List->push_back(bacnet("T1"));
    devices[1].BACnet_Object_Read_List->push_back(bacnet("T2"));
    // Rows follow the order of the slaves within a section. The empty BACnet_in_Write is written
    // too, because a load fails when that section is absent.
    EXPECT_EQ(written(devices, 7),
              "<BACnet_to_Modbus><BACnet_in_Read>"
              "<row Data_Type=\"Analog Input\" Eng_Unit=\"degrees-Celsius\" ID_PROFIBUS=\"3\" Position=\"1\" "
              "Bit=\"0\" Length=\"16\" Swap=\"N\" Mnemonic=\"T1\"/>"
              "<row Data_Type=\"Analog Input\" Eng_Unit=\"degrees-Celsius\" ID_PROFIBUS=\"5\" Position=\"1\" "
              "Bit=\"0\" Length=\"16\" Swap=\"N\" Mnemonic=\"T2\"/>"
              "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.201-->");
    // With no slaves at all the file still gets its root, its sections and the version comment
    // after the root.
    EXPECT_EQ(written({}, 14), "<IEC61850_Variables/><!--SW_VERSION = 1.103-->");
    EXPECT_EQ(written({}, 15),
              "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic>"
              "<!--SW_VERSION = 1.001-->");
    EXPECT_EQ(written(slaves(0, {3}), 0), "");  // other models have no rule file
}

TEST(RuleFiles, RoundTripsTheRulesOfEachModel) {
    auto b = slaves(7, {3, 5});
    b[0].BACnet_Object_Read_List->push_back(bacnet("R1"));
    b[0].BACnet_Object_Read_List->push_back(bacnet("R2"));
    b[1].BACnet_Object_Write_List->push_back(bacnet("W1"));
    b[1].BACnet_Object_Write_List->back().Swap = "Y";

    auto iec = slaves(14, {2, 9});
    TIEC61850_Server v;
    v.Name = "LLN0$Temp";
    v.DataType = "Float";
    v.Position = "3";
    v.MoltFactor = "0.1";
    v.Mnemonic = "Temp";
    iec[1].IEC61850_Server_List->push_back(v);
    // An empty Enable differs from the default "Y", so it has to be written as an empty attribute.
    // If the writer left it out, the load would bring back "Y".
    v.Enable = "";
    iec[1].IEC61850_Server_List->push_back(v);

    auto mqtt = slaves(15, {7});
    TMQTT_Publish p;
    p.Topic = "plant/temp";
    p.QoS = "1";
    p.DataType = "Int";
    p.OnTimer = "Y";
    p.Time = "1000";
    // The quotes inside this template must be escaped in the attribute and restored on reading for
    // the round trip to match.
    p.Input_Template = "{\"t\":%d}";
    p.Mnemonic = "Temp";
    mqtt[0].MQTT_Publish_List->push_back(p);
    TMQTT_Subscribe s;
    s.Topic = "plant/set";
    s.QoS = "0";
    s.Port = "1883";
    s.Type_ = "UDP";
    s.Mnemonic = "";
    mqtt[0].MQTT_Subscribe_List->push_back(s);

    for (const auto& [model, devices] : {std::pair{7, b}, std::pair{14, iec}, std::pair{15, mqtt}}) {
        SCOPED_TRACE(model);
        auto loaded = slaves(model, {});
        // Each slave is rebuilt from its ID alone with empty lists, so the rules compared below
        // can have come only from the written text.
        for (const Device& d : devices) loaded.push_back(slaves(model, {d.ID})[0]);
        ASSERT_TRUE(read_into(written(devices, model), model, loaded).ok());
        EXPECT_EQ(loaded, devices);
    }
}

TEST(RuleFiles, MqttRowsCarryNoChannelOrSwap) {
    auto devices = slaves(15, {7});
    TMQTT_Publish p;
    p.Topic = "t";
    p.QoS = "0";
    p.Mnemonic = "m";
    p.Channel = "2";
    p.Swap = "Y";
    p.SwapWord = "Y";
    devices[0].MQTT_Publish_List->push_back(p);
    // Channel is set in the rule, yet its name must not occur anywhere in the output.
    EXPECT_EQ(written(devices, 15).find("Channel"), std::string::npos);

    auto loaded = slaves(15, {7});
    // Here the attributes are present in the file, and the load must pass over them: the rule
    // keeps the empty Channel and the "N" flags it had when new.
    ASSERT_TRUE(read_into("<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" ID_PROFIBUS=\"7\" "
                          "Mnemonic=\"m\" Channel=\"2\" Swap=\"Y\" SwapWord=\"Y\"/></MQTT_Publish><MQTT_Subscribe/>"
                          "</MQTT_Set_Topic>",
                          15, loaded)
                    .ok());
    const TMQTT_Publish& r = loaded[0].MQTT_Publish_List->at(0);
    EXPECT_EQ(r.Channel, "");
    EXPECT_EQ(r.Swap, "N");
    EXPECT_EQ(r.SwapWord, "N");
    EXPECT_EQ(r.OnTimer, "N");
}

TEST(RuleFiles, MissingOptionalAttributesTakeTheNewRulesValues) {
    auto b = slaves(7, {3});
    // A required attribute must be present but may be empty: Position, Bit, Length and Mnemonic
    // pass as "". Swap is absent and falls back to "N".
    ASSERT_TRUE(read_into("<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"a\" Eng_Unit=\"b\" ID_PROFIBUS=\"3\" "
                          "Position=\"\" Bit=\"\" Length=\"\" Mnemonic=\"\"/></BACnet_in_Read><BACnet_in_Write/>"
                          "</BACnet_to_Modbus>",
                          7, b)
                    .ok());
    EXPECT_EQ(b[0].BACnet_Object_Read_List->at(0).Swap, "N");
    EXPECT_EQ(b[0].BACnet_Object_Read_List->at(0).Position, "");

    auto iec = slaves(14, {3});
    ASSERT_TRUE(read_into("<IEC61850_Variables><row ID_PROFIBUS=\"3\"/><row ID_PROFIBUS=\"3\" Enable=\"\"/>"
                          "</IEC61850_Variables>",
                          14, iec)
                    .ok());
    ASSERT_EQ(iec[0].IEC61850_Server_List->size(), 2u);
    // A row with nothing but its owner's ID equals a newly made rule in all fields.
    EXPECT_EQ(iec[0].IEC61850_Server_List->at(0), TIEC61850_Server{});
    EXPECT_EQ(iec[0].IEC61850_Server_List->at(1).Enable, "");  // present but empty stays empty
}

// A row that names no slave is no slave's rule, but saving the list writes it
// back as the file held it, after the slaves' rows of its section.
TEST(RuleFiles, RowsWithoutAValidOwnerAreKeptAsTheyStand) {
    auto iec = slaves(14, {3});
    std::vector<Unowned_Rule_Row> unowned;
    // Of the six rows only the last has an owner: 0x3 is read as hexadecimal and gives slave 3.
    // Text, a negative number, an empty ID, no ID and the unknown slave 4 make the five unowned
    // rows.
    ASSERT_TRUE(read_into("<IEC61850_Variables><row ID_PROFIBUS=\"abc\"/><row ID_PROFIBUS=\"-1\"/>"
                          "<row ID_PROFIBUS=\"\"/><row/><row ID_PROFIBUS=\"4\" Name=\"n\" Zed=\"z\"/>"
                          "<row ID_PROFIBUS=\"0x3\" Name=\"ok\"/></IEC61850_Variables>",
                          14, iec, &unowned)
                    .ok());
    ASSERT_EQ(iec[0].IEC61850_Server_List->size(), 1u);
    EXPECT_EQ(iec[0].IEC61850_Server_List->at(0).Name, "ok");
    ASSERT_EQ(unowned.size(), 5u);
    // The number after the section name is the row's place counted from 1, so index 4 holds row 5.
    // Zed is no attribute of a rule but is kept all the same.
    EXPECT_EQ(unowned[4],
              (Unowned_Rule_Row{"IEC61850_Variables", 5, "row", {{"ID_PROFIBUS", "4"}, {"Name", "n"}, {"Zed", "z"}}}));
    EXPECT_EQ(unowned[3], (Unowned_Rule_Row{"IEC61850_Variables", 4, "row", {}}));
    XmlDocument doc;
    Write_Rule_File(iec, 14, doc, unowned);
    // The owned row was last in the input and now comes first. It is written anew from the rule,
    // with the ID as 3 instead of 0x3 and the defaults filled in, while the unowned rows keep
    // their text and order.
    EXPECT_EQ(doc.to_string(),
              "<IEC61850_Variables><row Enable=\"Y\" Name=\"ok\" Type=\"\" Length=\"4\" ReadOnly=\"N\" "
              "ID_PROFIBUS=\"3\" Position=\"\" StartBit=\"\" Conversion=\"\" MultiplicationFactor=\"\" "
              "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/><row ID_PROFIBUS=\"abc\"/><row ID_PROFIBUS=\"-1\"/>"
              "<row ID_PROFIBUS=\"\"/><row/><row ID_PROFIBUS=\"4\" Name=\"n\" Zed=\"z\"/></IEC61850_Variables>"
              "<!--SW_VERSION = 1.103-->");

    // A row that names no slave is kept before its attributes are looked at,
    // and goes back into its own section.
    auto b = slaves(7, {3});
    unowned.clear();
    // The element has neither the name "row" nor the attributes a BACnet rule requires, and still
    // the load succeeds. Its name is kept along with its attributes.
    ASSERT_TRUE(read_into("<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write><elem ID_PROFIBUS=\"9\"/>"
                          "</BACnet_in_Write></BACnet_to_Modbus>",
                          7, b, &unowned)
                    .ok());
    ASSERT_EQ(unowned, (std::vector<Unowned_Rule_Row>{{"BACnet_in_Write", 1, "elem", {{"ID_PROFIBUS", "9"}}}}));
    // doc still holds the IEC 61850 tree from above. Finding the BACnet sections under its root
    // shows that the writer replaces earlier content.
    Write_Rule_File(b, 7, doc, unowned);
    EXPECT_EQ(doc.root().child("BACnet_in_Read").element_count(), 0u);
    EXPECT_EQ(doc.root().child("BACnet_in_Write").element_at(0).attribute("ID_PROFIBUS"), "9");
    EXPECT_EQ(Unowned_Rules_Warning(kFile, unowned),
              std::string("The file \"") + kFile +
                  "\": 1 rule names no slave of the list (BACnet_in_Write row 1, slave ID \"9\"). They are kept in "
                  "the file as they stand; give each the address of a slave, or remove it from the file.");
    // With no unowned rows the text is empty, so there is nothing to show.
    EXPECT_EQ(Unowned_Rules_Warning(kFile, {}), "");
}

TEST(RuleFiles, RowsReturnToTheirSlavesAndAreWrittenGroupedBySlave) {
    auto iec = slaves(14, {3, 5});
    ASSERT_TRUE(read_into("<IEC61850_Variables><row ID_PROFIBUS=\"5\" Name=\"a\"/><row ID_PROFIBUS=\"3\" Name=\"b\"/>"
                          "<row ID_PROFIBUS=\"5\" Name=\"c\"/></IEC61850_Variables>",
                          14, iec)
                    .ok());
    XmlDocument doc;
    Write_Rule_File(iec, 14, doc, {});
    std::vector<std::string> names;
    for (const auto& row : doc.root().elements()) names.push_back(row.attribute_or("Name", "?"));
    // The file order was a, b, c for slaves 5, 3, 5. Slave 3 comes first in the list, so b leads,
    // and a and c keep their order within slave 5.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(RuleFiles, MissingRequiredValuesStopTheLoad) {
    struct Case {
        int model;
        std::string xml, named;
        // Rules read before the failure stay in the slave's list; this is how many are expected
        // there.
        size_t rules_kept;
    };
    // Complete except for Mnemonic, so a case adds that attribute for a good row or leaves it out
    // for a failing one.
    const std::string bacnet_row =
        "Data_Type=\"a\" Eng_Unit=\"b\" ID_PROFIBUS=\"3\" Position=\"1\" Bit=\"0\" "
        "Length=\"8\"";
    // In the first case the second row fails after one rule was stored. In the second the read
    // section is done before the missing write section is noticed, so one rule remains as well.
    // The other cases stop before any rule is stored.
    const std::vector<Case> cases = {
        {7,
         "<BACnet_to_Modbus><BACnet_in_Read><row " + bacnet_row + " Mnemonic=\"x\"/><row " + bacnet_row +
             "/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "\"Mnemonic\"", 1},
        {7,
         "<BACnet_to_Modbus><BACnet_in_Read><row " + bacnet_row +
             " Mnemonic=\"x\"/></BACnet_in_Read>"
             "</BACnet_to_Modbus>",
         "\"BACnet_in_Write\"", 1},
        {7, "<?xml version=\"1.0\"?><BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus>",
         "\"BACnet_in_Read\"", 0},
        {15,
         "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"t\" Retained=\"N\" ID_PROFIBUS=\"3\" "
         "Mnemonic=\"m\"/></MQTT_Subscribe></MQTT_Set_Topic>",
         "\"QoS\"", 0},
        {15, "<MQTT_Set_Topic><MQTT_Subscribe/></MQTT_Set_Topic>", "\"MQTT_Publish\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto devices = slaves(c.model, {3});
        const Status s = read_into(c.xml, c.model, devices);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(kFile), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.named), std::string::npos) << s.message();
        // The model 7 cases put rows only in the read section and the model 15 cases only in the
        // subscribe section, so one list per model is enough to count.
        const size_t kept =
            c.model == 7 ? devices[0].BACnet_Object_Read_List->size() : devices[0].MQTT_Subscribe_List->size();
        EXPECT_EQ(kept, c.rules_kept);
    }
    // The IEC 61850 file has no required value: a file that starts with a declaration gives no rules.
    auto iec = slaves(14, {3});
    EXPECT_TRUE(
        read_into("<?xml version=\"1.0\"?><IEC61850_Variables><row ID_PROFIBUS=\"3\"/></IEC61850_Variables>", 14, iec)
            .ok());
    // The row names slave 3, which is in the list, so it is the declaration and not a missing
    // owner that leaves the list empty.
    EXPECT_TRUE(iec[0].IEC61850_Server_List->empty());
}

}  // namespace
