#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "profibus/gsd_file.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "profibus/ui/TFProfi_Dev.h"
#include "support/app_windows_fixture.h"

namespace {

class Slave_Dialog_Connection : public App_Windows_Test {
protected:
    void SetUp() override { saved_ = workspace(); }
    void TearDown() override {
        App_Windows_Test::TearDown();
        workspace() = saved_;
    }
    Workspace saved_;
};

// From the slave list window's Add through the real slave dialog: the user
// picks a vendor's GSD file, inserts its first module, types the addresses and
// presses OK; the new slave carries what the dialog decoded and chose.
TEST_F(Slave_Dialog_Connection, AddingASlaveGoesThroughTheSlaveDialog) {
    Start(0);
    workspace().Project_Dir = dir.file("PROJECTS/plant");
    set_files(workspace());
    const std::string source = Test_Data_Dir() + "/gsd/sew_movidrive_pb_slave.gsd";
    desktop.file_names.push_back(source);
    modals.actions.push_back([](QDialog& d) {
        ASSERT_EQ(&d, FProfi_Dev);
        FProfi_Dev->ASG_Ava->set_current_cell(1, 1);
        FProfi_Dev->SpeedButton3Click();
        FProfi_Dev->E_ID->setText("12");
        FProfi_Dev->E_ID_Modbus->setText("3");
        FProfi_Dev->Btn_OK->click();
    });

    FPROFI_Network->LbButton1Click();

    EXPECT_EQ(desktop.errors(), std::vector<std::string>{});
    ASSERT_EQ(FPROFI_Network->Devices.size(), 1u);
    const Device& added = FPROFI_Network->Devices[0];
    TGSD_File expected;
    expected.NameFile_GSD = source;
    ASSERT_TRUE(expected.Decode_File().ok());
    EXPECT_EQ(added.ID, 12);
    EXPECT_EQ(added.ID_Modbus, 3);
    EXPECT_EQ(added.Nome_GDS, "sew_movidrive_pb_slave.gsd");
    EXPECT_TRUE(platform::file_exists(workspace().Project_Dir + "/GSD_File/sew_movidrive_pb_slave.gsd"));
    EXPECT_EQ(added.Model_N, expected.Model_Name);
    EXPECT_EQ(added.Vendor_N, expected.Vendor_Name);
    EXPECT_EQ(added.Index_N, expected.Ident_Number);
    ASSERT_EQ(added.Mod_Sel.size(), 1u);
    EXPECT_EQ(added.Num_Inp, 2);
    EXPECT_EQ(added.Num_Out, 2);
}

// The EDS button reaches the EDS writer: with no tables saved yet the file has no PDOs.
TEST_F(Slave_Dialog_Connection, TheEdsButtonWritesTheEdsFile) {
    Start(8);
    workspace().Project_Dir = dir.file("PROJECTS/canopen");
    set_files(workspace());
    desktop.file_names.push_back(dir.file("converter.eds"));

    FPROFI_Network->findChild<QAbstractButton*>("Btn_EDS_CANopen")->click();

    EXPECT_EQ(desktop.errors(), std::vector<std::string>{});
    EXPECT_NE(dir.read("converter.eds").find("\r\nNrOfRXPDO=0\r\nNrOfTXPDO=0\r\n"), std::string::npos);
}

}  // namespace
