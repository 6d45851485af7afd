#include "description/eds_file.h"

#include <gtest/gtest.h>

#include "access/canopen/canopen_tables.h"
#include "app/workspace.h"
#include "platform/local_clock.h"
#include "support/temp_dir.h"

namespace {

// A project of model 8 with its saved PDO and SDO server tables.
class EDS_File : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = workspace();
        workspace().PDO_Access_File = dir.file("PDO_Access.xml");
        workspace().SDO_Server_Access_File = dir.file("SDO_Server_Access.xml");
        platform::set_clock_for_test([] { return platform::Local_Date_Time{2026, 12, 21, 9, 5, 0}; });
    }
    void TearDown() override {
        platform::set_clock_for_test({});
        workspace() = saved_;
    }

    // Rows as the table windows save them, columns from 1 on.
    void Save_PDO(CANopen_Rows receive, CANopen_Rows transmit) {
        ASSERT_TRUE(Save_CANopen_File(PDO_Table(), {receive, transmit}, workspace().PDO_Access_File).ok());
    }
    void Save_SDO_Server(CANopen_Rows read, CANopen_Rows write) {
        ASSERT_TRUE(Save_CANopen_File(SDO_Server_Table(), {read, write}, workspace().SDO_Server_Access_File).ok());
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    Temp_Dir dir;
    Workspace saved_;
};

TEST_F(EDS_File, WritesThePdosAndServerObjectsOfTheSavedTables) {
    Save_PDO({{"0x201", "4", "3", "0", "1", "2", "3", "", "", "", "", "100", "in"}},
             {{"$181", "2", "3", "0", "1", "", "", "", "", "", "", "100", "out"},
              {"390", "8", "3", "0", "1", "2", "3", "4", "5", "6", "7", "100", "out2"}});
    Save_SDO_Server({{"0x2000", "2", "1", "3", "0", "", "", "", "a"}, {"0x2000", "1", "2", "3", "1", "", "", "", "b"}},
                    {{"0x2001", "0", "4", "3", "0", "", "", "", "c"}});

    ASSERT_TRUE(Create_EDS_File(dir.file("out.eds")).ok());
    const std::string eds = dir.read("out.eds");
    EXPECT_TRUE(Has(eds, "\r\nNrOfRXPDO=1\r\nNrOfTXPDO=2\r\n"));
    EXPECT_TRUE(Has(eds, "\r\nCreationTime=09:05AM\r\nCreationDate=12-21-2026\r\n"));
    EXPECT_TRUE(Has(eds, "[ManufacturerObjects]\r\nSupportedObjects=2\r\n1=0x2000\r\n2=0x2001\r\n"));
    for (const char* section :
         {"[1400]", "[1600]", "[1800]", "[1801]", "[1A01]", "[6000]", "[6051]", "[2000]", "[2001]"})
        EXPECT_TRUE(Has(eds, section)) << section;
    EXPECT_FALSE(Has(eds, "[1401]"));
    // The COB-IDs as the table accepts them: 0x and $ hexadecimal, and decimal.
    EXPECT_TRUE(Has(eds,
                    "[1400sub1]\r\nParameterName=COB-ID\r\nObjectType=0x07\r\nDataType=0x0007\r\n"
                    "AccessType=rw\r\nDefaultValue=0x00000201\r\n"));
    EXPECT_TRUE(Has(eds, "AccessType=rw\r\nDefaultValue=0x00000181\r\n"));
    EXPECT_TRUE(Has(eds, "AccessType=rw\r\nDefaultValue=0x00000186\r\n"));
}

TEST_F(EDS_File, MissingTablesGiveNoRowsAndADamagedOneWritesNothing) {
    ASSERT_TRUE(Create_EDS_File(dir.file("empty.eds")).ok());
    const std::string eds = dir.read("empty.eds");
    EXPECT_TRUE(Has(eds, "\r\nNrOfRXPDO=0\r\nNrOfTXPDO=0\r\n"));
    EXPECT_TRUE(Has(eds, "[ManufacturerObjects]\r\nSupportedObjects=0\r\n"));

    // Models without CANopen tables have no paths for them.
    workspace().PDO_Access_File.clear();
    workspace().SDO_Server_Access_File.clear();
    EXPECT_TRUE(Create_EDS_File(dir.file("none.eds")).ok());

    dir.write("SDO_Server_Access.xml", "<PROFIBUS_Master_to_SDO_Server_CANopen><SDO_Read>");
    workspace().SDO_Server_Access_File = dir.file("SDO_Server_Access.xml");
    EXPECT_FALSE(Create_EDS_File(dir.file("bad.eds")).ok());
    EXPECT_FALSE(platform::file_exists(dir.file("bad.eds")));
}

}  // namespace
