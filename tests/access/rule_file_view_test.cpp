#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "access/iec61850/iec61850_variables.h"
#include "access/mqtt/mqtt_topics.h"
#include "platform/grid_cells.h"
#include "platform/xml_document.h"

// The views of the per-slave rule files show the file as the compiler reads
// it: row k of the file in table row k + 1, whatever slave it names (or none),
// every text as stored.

namespace {

struct Stored_Row {
    std::optional<std::string> id;  // ID_PROFIBUS; none: the attribute is missing
    std::string key;
    std::optional<std::string> value;
};

// Rows of two slaves mixed, rows without a usable address, and values missing.
const std::vector<Stored_Row> kRows = {
    {"7", "a", std::nullopt}, {std::nullopt, "b", "2"}, {"x", "c", "2"}, {"3", "d", "1"}, {"7", "e", "8"},
};

struct View_Case {
    const char* name;
    const char* before_rows;
    const char* after_rows;
    const char* key_attribute;
    const char* value_attribute;
    const char* required;  // further attributes that every row carries
    int key_col, id_col, value_col;
    // Loads the file and gives the grid that shows the rows.
    std::function<platform::GridCells&(const platform::XmlDocument&)> load;
};

platform::GridCells& iec_view(const platform::XmlDocument& doc) {
    static platform::GridCells grid;
    Setup_IEC61850_Columns(grid);
    Reset_IEC61850_Rows(grid);
    Set_IEC61850_View_Mode(grid, true);
    EXPECT_TRUE(Load_IEC61850_View(grid, doc, "IEC61850_Variables.xml"));
    return grid;
}

platform::GridCells& mqtt_view(const platform::XmlDocument& doc, bool publish) {
    static platform::GridCells pub, sub;
    Setup_MQTT_Columns(pub, sub);
    Set_MQTT_Layout(pub, sub, true);
    Reset_MQTT_Rows(pub);
    Reset_MQTT_Rows(sub);
    EXPECT_TRUE(Load_MQTT_View(pub, sub, doc, "MQTT_Set_Topic.xml"));
    return publish ? pub : sub;
}

const View_Case kCases[] = {
    {"IEC 61850", "<IEC61850_Variables>", "</IEC61850_Variables>", "Name", "Length", "", iec61850::Col_Name,
     iec61850::Col_ID_PROFIBUS, iec61850::Col_Length, iec_view},
    {"MQTT publish", "<MQTT_Set_Topic><MQTT_Publish>", "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>", "Topic",
     "Dimension", " Retained=\"N\" QoS=\"0\" Mnemonic=\"\"", mqtt::Pub_Topic, mqtt::Pub_ID_PROFIBUS,
     mqtt::Pub_Dimension,
     [](const platform::XmlDocument& doc) -> platform::GridCells& { return mqtt_view(doc, true); }},
    {"MQTT subscribe", "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe>", "</MQTT_Subscribe></MQTT_Set_Topic>", "Topic",
     "Dimension", " Retained=\"N\" QoS=\"0\" Mnemonic=\"\"", mqtt::Sub_Topic, mqtt::Sub_ID_PROFIBUS,
     mqtt::Sub_Dimension,
     [](const platform::XmlDocument& doc) -> platform::GridCells& { return mqtt_view(doc, false); }},
};

TEST(Rule_File_View, ShowsTheFilesRowsByPositionWithTheirTextsAsStored) {
    for (const View_Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string text = c.before_rows;
        for (const Stored_Row& r : kRows) {
            text += "<row";
            if (r.id) text += " ID_PROFIBUS=\"" + *r.id + "\"";
            text += std::string(" ") + c.key_attribute + "=\"" + r.key + "\"";
            if (r.value) text += std::string(" ") + c.value_attribute + "=\"" + *r.value + "\"";
            text += std::string(c.required) + "/>";
        }
        text += c.after_rows;
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.load_string(text));
        const platform::GridCells& grid = c.load(doc);
        for (size_t k = 0; k < kRows.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            SCOPED_TRACE(row);
            EXPECT_EQ(grid.cell(c.key_col, row), kRows[k].key);
            EXPECT_EQ(grid.cell(c.id_col, row), kRows[k].id.value_or(""));
            EXPECT_EQ(grid.cell(c.value_col, row), kRows[k].value.value_or(""));
        }
        EXPECT_EQ(grid.cell(c.key_col, static_cast<int>(kRows.size()) + 1), "");
    }
}

}  // namespace
