/*
 * Drives the CANopen windows as a user would: show, type into the cells, click a button. Show
 * loads the file named in the workspace into the grids, and OK checks the grids against the slaves
 * before it saves and closes. Workspace and slave list are global state, so the fixture redirects
 * them for each test and restores them afterwards. Fake_Desktop records the message boxes and
 * supplies the answers, so no dialog waits for input.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "access/canopen/ui/TFSet_PDO_Access.h"
#include "access/canopen/ui/TFSet_SDO_Client_Access.h"
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "platform/ui/grid.h"
#include "profibus/profibus_devices.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

// Supplies one slave, number 5, with 2 output and 2 input bytes, so addresses 0 and 1 are valid in
// both directions.
class CANopen_Windows : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        // The copy must be taken before the paths below are changed, since TearDown writes it
        // back.
        saved_workspace = workspace();
        workspace().PDO_Access_File = dir.file("PDO_Access.xml");
        workspace().SDO_Server_Access_File = dir.file("SDO_Server_Access.xml");
        devices.resize(1);
        devices[0].ID = 5;
        devices[0].Num_Out = 2;
        devices[0].Num_Inp = 2;
        // Hands over a pointer to the fixture's own vector. It must be withdrawn before the
        // fixture is destroyed, which TearDown does first.
        Set_Profibus_Devices(&devices);
    }
    void TearDown() override {
        Set_Profibus_Devices(nullptr);
        workspace() = saved_workspace;
    }

    Temp_Dir dir;
    Fake_Desktop desktop;
    std::vector<Device> devices;
    Workspace saved_workspace;
};

// One pass through the life of a window: load on show, a refused OK, a corrected OK, then the
// saved file read back.
TEST_F(CANopen_Windows, ShowLoadsTheFileAndOKSavesIt) {
    dir.write("PDO_Access.xml",
              "<PROFIBUS_Master_to_PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\" PROFIBUS_ID=\"5\" "
              "Address_B1=\"1\" TimeOut=\"0\" Mnemonic=\"m\"/></Receive_PDO>"
              "<Transmit_PDO/></PROFIBUS_Master_to_PDO_CANopen>");
    TFSet_PDO_Access window;
    EXPECT_EQ(window.objectName(), "FSet_PDO_Access");
    EXPECT_EQ(window.sgb->cell(13, 0), Lang_String(744));
    EXPECT_EQ(window.PageControl1->tabText(1).toStdString(), Lang_String(716));
    EXPECT_EQ(window.sgb->cells().column(13).editor, platform::GridEditor::CheckBox);
    // Text in the last row, which the file doesn't fill, shows whether show() empties the whole
    // grid before loading.
    window.sga->set_cell(1, 30, "left over");
    window.show();
    EXPECT_EQ(window.sga->cell(1, 1), "0x181");
    EXPECT_EQ(window.sga->cell(4, 1), "1");
    EXPECT_EQ(window.sga->cell(13, 1), "m");
    EXPECT_EQ(window.sga->cell(1, 30), "");
    EXPECT_EQ(window.sga->cell(0, 30), "30");

    window.sgb->set_cell(1, 1, "0x201");
    window.sgb->set_cell(2, 1, "1");
    window.sgb->set_cell(3, 1, "5");
    window.sgb->set_cell(4, 1, "2");  // slave 5 has inputs 0 and 1 only
    window.sgb->set_cell(12, 1, "0");
    // Input address 2 is past the last one, 1, so the check fails: the error is shown with bound
    // "1", and ModalResult stays 0 because the window was not accepted.
    window.Btn_OK->click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Lang_String(750) + "1" + Lang_String(766) + "1"}));
    EXPECT_EQ(window.ModalResult(), 0);

    window.sgb->set_cell(4, 1, "1");
    window.Btn_OK->click();
    EXPECT_EQ(window.ModalResult(), TFDialog::Result_OK);
    auto saved = Load_CANopen_File(PDO_Table(), workspace().PDO_Access_File);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ((*saved)[1].size(), 1u);
    EXPECT_EQ((*saved)[1][0][0], "0x201");
    EXPECT_EQ((*saved)[1][0][12], "");  // On Change never touched
}

// Cancel must not create the file. The second show therefore finds none, loads empty tables and
// drops the cell typed before. The 501 rows are a header and 500 data rows.
TEST_F(CANopen_Windows, CancelKeepsTheSavedFile) {
    TFSet_SDO_Server_Access window;
    window.show();
    window.sga->set_cell(1, 1, "0x2000");
    window.Btn_Cancel->click();
    EXPECT_EQ(window.ModalResult(), TFDialog::Result_Cancel);
    EXPECT_FALSE(platform::file_exists(workspace().SDO_Server_Access_File));
    window.show();
    EXPECT_EQ(window.sga->cell(1, 1), "");
    EXPECT_EQ(window.sga->row_count(), 501);
}

TEST_F(CANopen_Windows, DeleteRowActsOnTheShownPage) {
    TFSet_SDO_Client_Access window;
    window.show();
    // Each data row carries its own number, so a shift by one row is visible at once.
    for (int r = 1; r <= 256; ++r) window.sgb->set_cell(1, r, std::to_string(r));
    // Delete works on the grid of the selected tab; without this the first page would be shown.
    window.PageControl1->setCurrentIndex(1);
    window.sgb->set_current_cell(1, 5);
    // Queues one Yes, which the first delete uses up.
    desktop.answers = {platform::Answer::Yes};
    window.Btn_DelRow->click();
    EXPECT_EQ(desktop.texts_of("yes_no"), (std::vector<std::string>{Lang_String(807) + "5"}));
    // Rows below the deleted one move up and the last becomes empty, while the number column stays
    // as it was. Row 255 now holds "256", the value expected again after the second click.
    EXPECT_EQ(window.sgb->cell(1, 5), "6");
    EXPECT_EQ(window.sgb->cell(1, 256), "");
    EXPECT_EQ(window.sgb->cell(0, 256), "256");

    window.sgb->set_current_cell(1, 256);
    window.Btn_DelRow->click();  // answered No
    EXPECT_EQ(window.sgb->cell(1, 255), "256");
}

// The elements are never closed, so parsing fails. The window reports this exactly once and still
// opens, with empty tables.
TEST_F(CANopen_Windows, DamagedFileIsReportedAndGivesEmptyTables) {
    dir.write("SDO_Server_Access.xml", "<PROFIBUS_Master_to_SDO_Server_CANopen><SDO_Read>");
    TFSet_SDO_Server_Access window;
    window.show();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(window.sga->cell(1, 1), "");
}

}  // namespace
