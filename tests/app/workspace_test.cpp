/*
 * Checks how the workspace comes into being at program start and how its settings are saved. The
 * path runs from creating the folders through reading the settings, from XML or else from an INI
 * file, to activating the last project, which fixes the project folder and the file paths in it.
 * Each test prepares files in a temporary folder, calls start and compares the fields. The model
 * type is global and decides the name of the settings file and some of the paths, so the fixture
 * sets it before a test and restores it afterwards.
 */
#include <gtest/gtest.h>


#include "app/model_type.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

class WorkspaceTest : public ::testing::Test {
protected:
    // Model 17 keeps its settings in Tessiro_PROFIm2Eth.xml, the file name that most tests here
    // write or read.
    void SetUp() override { Set_Model_Type_For_Test(17); }
    // Puts back the model the program was built for, as several tests switch it and the value
    // outlives the fixture.
    void TearDown() override { Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE); }

    // A fresh workspace started as the main window starts it.
    Workspace start() {
        Workspace ws;
        // The order matters: the settings are looked up in the folder set here, and the last
        // project can be activated once its name has been read from them.
        Init_Workspace_Folders(ws, dir.path());
        Read_Settings(ws);
        Activate_Last_Project(ws);
        return ws;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    Temp_Dir dir;
};

TEST_F(WorkspaceTest, FirstStartCreatesFoldersAndWritesDefaults) {
    Workspace ws = start();
    for (const char* folder : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"}) {
        EXPECT_TRUE(platform::dir_exists(dir.file(folder))) << folder;
    }
    EXPECT_EQ(ws.App_Dir, dir.path());
    EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS"));
    EXPECT_EQ(ws.Project_Name, "");
    ASSERT_TRUE(Save_Setting(ws).ok());
    // Compared as a whole, which fixes the element order, the absence of white space and the
    // defaults written on a first start.
    EXPECT_EQ(dir.read("Tessiro_PROFIm2Eth.xml"),
              "<Conf_Settings><lastproj><projectname/></lastproj><Settings><IP_ADDRESS>192.168.2.205</IP_ADDRESS>"
              "<LANGUAGE>English</LANGUAGE><INTERNET><ENABLE_INTERNET>0</ENABLE_INTERNET>"
              "<ENABLE_UPDATE>0</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
}

TEST_F(WorkspaceTest, LastProjectBecomesActiveAndIsWrittenWithBackslash) {
    // The file has no meaning of its own; writing it creates the project folder that activation
    // looks for.
    dir.write("PROJECTS/Demo/bin/.keep", "");
    dir.write("Tessiro_PROFIm2Eth.xml",
              "<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj>"
              "<Settings><IP_ADDRESS>10.0.0.7</IP_ADDRESS><LANGUAGE>Italiano</LANGUAGE>"
              "<INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET><ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET>"
              "</Settings></Conf_Settings>");
    Workspace ws = start();
    // The file holds "Demo" without a backslash. It is added on activation and, as checked at the
    // end, written back on saving.
    EXPECT_EQ(ws.Project_Name, "\\Demo");
    EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS/Demo"));
    EXPECT_EQ(ws.Pargen_File, dir.file("PROJECTS/Demo/pargen.xml"));
    EXPECT_EQ(ws.Device_IP, "10.0.0.7");
    EXPECT_EQ(ws.Language_Name, "Italiano");
    EXPECT_TRUE(ws.Enable_Internet);
    EXPECT_TRUE(ws.Enable_Update);
    ASSERT_TRUE(Save_Setting(ws).ok());
    EXPECT_NE(dir.read("Tessiro_PROFIm2Eth.xml").find("<projectname>\\Demo</projectname>"), std::string::npos);
}

TEST_F(WorkspaceTest, VanishedProjectStaysNamedButWorksInProjects) {
    dir.write("Tessiro_PROFIm2Eth.xml", "<Conf_Settings><lastproj><projectname>\\Gone</projectname></lastproj></Conf_Settings>");
    Workspace ws = start();
    // The name is kept although its folder is gone, while the paths fall back to PROJECTS. The
    // settings missing from the file take their defaults.
    EXPECT_EQ(ws.Project_Name, "\\Gone");
    EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS"));
    EXPECT_EQ(ws.Net_Profi_File, dir.file("PROJECTS/Net_Profi.xml"));
    EXPECT_EQ(ws.Device_IP, "192.168.2.205");
    EXPECT_EQ(ws.Language_Name, "English");
}

TEST_F(WorkspaceTest, ProjectNamesThatLeaveProjectsCountAsMissing) {
    // Names with a separator inside or made of dots could point outside PROJECTS. Both kinds of
    // slash are tried, with and without the leading backslash that a stored name may carry.
    for (const char* name : {"..\\..\\x", "\\..", "a/b", "\\a/../..", "..", "."}) {
        SCOPED_TRACE(name);
        platform::XmlDocument doc;
        doc.add_root("Conf_Settings").add_child("lastproj").add_child("projectname", name);
        ASSERT_TRUE(doc.save_file(dir.file("Tessiro_PROFIm2Eth.xml")).ok());
        Workspace ws = start();
        // Unlike a project whose folder has vanished, such a name is dropped altogether.
        EXPECT_EQ(ws.Project_Name, "");
        EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS"));
    }
}

TEST_F(WorkspaceTest, FlagsCountOnlyWhenExactlyOne) {
    // Near misses of "1", among them blanks around it and a leading zero. The second flag stays at
    // a plain 1 to show that the file was read and the first flag was refused for its value.
    for (const char* value : {"true", " 1", "1 ", "01", "", "yes"}) {
        SCOPED_TRACE(value);
        dir.write("Tessiro_PROFIm2Eth.xml",
                  std::string("<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>") + value +
                      "</ENABLE_INTERNET><ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
        Workspace ws = start();
        EXPECT_FALSE(ws.Enable_Internet);
        EXPECT_TRUE(ws.Enable_Update);
    }
}

TEST_F(WorkspaceTest, IniFallbackWhenXmlIsMissing) {
    dir.write("PROJECTS/Old/.keep", "");
    // Covers CRLF line ends and blanks around the equals sign and after the value, which must not
    // end up in the address.
    dir.write("Tessiro_PROFIm2Eth.ini", "[LastProj]\r\nProjectName=\\Old\r\n[Settings]\r\nIP_ADDRESS = 172.16.0.9 \r\n");
    Workspace ws = start();
    EXPECT_EQ(ws.Project_Name, "\\Old");
    EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS/Old"));
    EXPECT_EQ(ws.Device_IP, "172.16.0.9");
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_FALSE(ws.Enable_Internet);

    // Section and key are in lower case this time, and the address is left out, so it returns to
    // the default. This file is still consulted because nothing has been saved as XML yet.
    dir.write("Tessiro_PROFIm2Eth.ini", "[lastproj]\nprojectname=Old\n");
    ws = start();
    EXPECT_EQ(ws.Device_IP, "192.168.2.205");
    // Saving goes to the XML file, and the INI file stays byte for byte as it was.
    ASSERT_TRUE(Save_Setting(ws).ok());
    EXPECT_TRUE(platform::file_exists(dir.file("Tessiro_PROFIm2Eth.xml")));
    EXPECT_EQ(dir.read("Tessiro_PROFIm2Eth.ini"), "[lastproj]\nprojectname=Old\n");
}

TEST_F(WorkspaceTest, MalformedSettingsFileCountsAsMissing) {
    dir.write("Tessiro_PROFIm2Eth.ini", "[Settings]\nIP_ADDRESS=1.2.3.4\n");
    // Breaks off in the middle, so it cannot be parsed. It must be passed over like an absent
    // file, without using parts of it.
    dir.write("Tessiro_PROFIm2Eth.xml", "<Conf_Settings><lastproj>");
    Workspace ws = start();
    EXPECT_EQ(ws.Device_IP, "1.2.3.4");  // the INI is the next choice
    EXPECT_EQ(ws.Project_Dir, dir.file("PROJECTS"));
}

TEST_F(WorkspaceTest, ModbusModelsKeepTheirOwnSettingsFile) {
    Set_Model_Type_For_Test(1);
    Workspace modbus = start();
    modbus.Device_IP = "1.1.1.1";
    ASSERT_TRUE(Save_Setting(modbus).ok());
    Set_Model_Type_For_Test(19);
    Workspace other = start();
    EXPECT_EQ(other.Device_IP, "192.168.2.205");
    ASSERT_TRUE(Save_Setting(other).ok());
    EXPECT_TRUE(platform::file_exists(dir.file("Tessiro_PROFIm2Modbus-s.xml")));
    EXPECT_TRUE(platform::file_exists(dir.file("Tessiro_PROFIm2Eth.xml")));
}

TEST_F(WorkspaceTest, UnwritableSettingsFileGivesAnErrorNamingIt) {
    // Started before the obstacle is put in place, so the failure comes from the save alone.
    Workspace ws = start();
    // A folder in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(platform::make_dir(dir.file("Tessiro_PROFIm2Eth.xml")));
    platform::Status saved = Save_Setting(ws);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("Tessiro_PROFIm2Eth.xml"), std::string::npos);
    // The failed save must not have removed what stood in the way.
    EXPECT_TRUE(platform::dir_exists(dir.file("Tessiro_PROFIm2Eth.xml")));
}

TEST_F(WorkspaceTest, SetFilesPerModel) {
    // Mixes models 8 and 13, which have the three extra access files, with others that do not.
    for (int model : {0, 7, 8, 9, 13, 17, 1006, 19}) {
        SCOPED_TRACE(model);
        Set_Model_Type_For_Test(model);
        Workspace ws;
        // The folder need not exist: the test compares the resulting path strings and opens no
        // file.
        ws.Project_Dir = "/p";
        set_files(ws);
        EXPECT_EQ(ws.Pargen_File, "/p/pargen.xml");
        EXPECT_EQ(ws.Net_Profi_File, "/p/Net_Profi.xml");
        EXPECT_EQ(ws.Profi_Opt_File, "/p/Profi_Opt.xml");
        EXPECT_EQ(ws.DefOffset_File, "/p/DefOffset.xml");
        EXPECT_EQ(ws.BACnet_SetAccess_File, "/p/BACnet_SetAccess.xml");
        EXPECT_EQ(ws.BACnet_BDT_File, "/p/BACnet_BDT.xml");
        EXPECT_EQ(ws.BACnet_Access_File, "/p/BACnet_Access.xml");
        EXPECT_EQ(ws.IEC61850_Variables_File, "/p/IEC61850_Variables.xml");
        EXPECT_EQ(ws.TLS_Known_Cert_File, "/p/TLS_Known_Cert.xml");
        EXPECT_EQ(ws.MQTT_Set_Topic_File, "/p/MQTT_Set_Topic.xml");
        EXPECT_EQ(ws.LoRaWAN_SetAccess_File, "/p/LoRaWAN_SetAccess.xml");
        const bool canopen = model == 8 || model == 13;
        // The workspace is new for each model, so an empty path means it was not set. This does
        // not show whether set_files clears a path left over from another model.
        EXPECT_EQ(ws.PDO_Access_File, canopen ? "/p/PDO_Access.xml" : "");
        EXPECT_EQ(ws.SDO_Client_Access_File, canopen ? "/p/SDO_Client_Access.xml" : "");
        EXPECT_EQ(ws.SDO_Server_Access_File, canopen ? "/p/SDO_Server_Access.xml" : "");
    }
}

}  // namespace
