/*
 * Tests the export of the BACnet object list to a CSV file, compared byte by byte. The exporter
 * takes its input path from the global workspace and also depends on the model type and the text
 * table, so the fixture sets these three up and restores them afterwards. A test writes the object
 * file through set_access, exports into its temporary directory, and looks at the result or at the
 * absence of a file.
 */
#include <gtest/gtest.h>

#include "access/bacnet/objects_map_export.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace {

class BACnetObjectsMap : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        Set_Model_Type_For_Test(7);
        saved_ = workspace();
        workspace().BACnet_SetAccess_File = dir.file("BACnet_SetAccess.xml");
    }
    // Workspace, model type and texts outlive the test; without this, later tests in the same
    // program would see the temporary path, the changed model or the replaced text 710.
    void TearDown() override {
        workspace() = saved_;
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
        Load_Default_Texts();
    }
    void set_access(const std::string& read_rows, const std::string& write_rows) {
        dir.write("BACnet_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + read_rows +
                                              "</BACnet_in_Read><BACnet_in_Write>" + write_rows +
                                              "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.201-->");
    }
    static std::string row(const std::string& type, const std::string& unit, const std::string& mnemonic) {
        return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit +
               "\" ID_PROFIBUS=\"3\" Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
    }

    Temp_Dir dir;
    Workspace saved_;
    const std::string header = "Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write\r\n";
};

// Instances are counted per data type, ignoring case and running on from the read rows into the
// write rows: "Set" is Analog Value 0, so "analog value" in the write section is 1. An unlisted
// type gets an empty instance. Descriptions are cut to 16 characters, and the two UTF-8 bytes of
// the accented letter become the single byte E9.
TEST_F(BACnetObjectsMap, WritesTheExactBytes) {
    set_access(row("Analog Input", "62", "Temp") + row("Binary Input", "95", "Alarm") +
                   row("Analog Input", "300", "Level of the tank 1") + row("Analog Value", "0", "Set") +
                   row("Own Type", "62", "Mixed"),
               row("Analog Out", "2", "Valve") + row("analog value", "0", "Caf\xC3\xA9"));
    const std::string csv = dir.file("map.csv");
    ASSERT_TRUE(Export_BACnet_Objects_Map(csv));
    EXPECT_EQ(dir.read("map.csv"), header +
                                       "Temp; 0; Analog Input; degrees-Celsius;Read;\r\n"
                                       "Alarm; 0; Binary Input; no-units;Read;\r\n"
                                       "Level of the tan; 1; Analog Input; unknown (300);Read;\r\n"
                                       "Set; 0; Analog Value; square-meters;Read;\r\n"
                                       "Mixed; ; Own Type; degrees-Celsius;Read;\r\n"
                                       "Valve; 0; Analog Out; milliamperes;Write;\r\n"
                                       "Caf\xE9; 1; analog value; square-meters;Write;\r\n");
}

TEST_F(BACnetObjectsMap, NoObjectFileGivesTheHeaderAlone) {
    ASSERT_TRUE(Export_BACnet_Objects_Map(dir.file("map.csv")));
    EXPECT_EQ(dir.read("map.csv"), header);
}

// Text 710 supplies the whole unit field for an unlisted number, so the 300 appears only if the
// text has a place for it.
TEST_F(BACnetObjectsMap, ATranslatedUnknownLosesTheNumber) {
    Lang_Strings()[710] = "sconosciuto";
    set_access(row("Analog Input", "300", "T"), "");
    ASSERT_TRUE(Export_BACnet_Objects_Map(dir.file("map.csv")));
    EXPECT_EQ(dir.read("map.csv"), header + "T; 0; Analog Input; sconosciuto;Read;\r\n");
}

TEST_F(BACnetObjectsMap, ABrokenFileWritesNothing) {
    const struct {
        const char* what;
        std::string read_rows;
        std::string message_part;
    } cases[] = {
        {"unit no number", row("Analog Input", "abc", "T"), "Eng_Unit \"abc\""},
        {"unit missing", "<row Data_Type=\"Analog Input\" Mnemonic=\"T\"/>", "Eng_Unit"},
        {"name missing", "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\"/>", "Mnemonic"},
    };
    for (const auto& c : cases) {
        set_access(c.read_rows, "");
        const platform::Status s = Export_BACnet_Objects_Map(dir.file("map.csv"));
        ASSERT_FALSE(s) << c.what;
        EXPECT_NE(s.message().find(c.message_part), std::string::npos) << s.message();
        // The export must fail before it creates its output, so no partial list is left behind.
        EXPECT_FALSE(platform::file_exists(dir.file("map.csv"))) << c.what;
    }
    // A file without the write section is refused, whereas a file that does not exist yields just
    // the header.
    dir.write("BACnet_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>");
    EXPECT_FALSE(Export_BACnet_Objects_Map(dir.file("map.csv")));
}

// Success does not imply a file: for model 9 the export returns without error and writes nothing.
TEST_F(BACnetObjectsMap, OtherModelsWriteNoFile) {
    Set_Model_Type_For_Test(9);
    set_access(row("Analog Input", "62", "Temp"), "");
    EXPECT_TRUE(Export_BACnet_Objects_Map(dir.file("map.csv")));
    EXPECT_FALSE(platform::file_exists(dir.file("map.csv")));
}

// An ending other than .csv is treated as part of the name, so map.txt becomes map.txt.csv.
TEST(BACnetMapFileName, AddsTheExtensionUnlessPresentInAnyCase) {
    EXPECT_EQ(BACnet_Map_File_Name("/p/map"), "/p/map.csv");
    EXPECT_EQ(BACnet_Map_File_Name("/p/map.CsV"), "/p/map.CsV");
    EXPECT_EQ(BACnet_Map_File_Name("/p/map.txt"), "/p/map.txt.csv");
}

}  // namespace
