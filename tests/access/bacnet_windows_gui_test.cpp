/*
 * Drives the BACnet windows without a user: the tests fill grids, click buttons and compare the
 * cells, the reported errors and the written files. Windows are shown non-modally so the test
 * keeps control, while a dialog that a window opens itself is handled by an action queued
 * beforehand. Several tests show the same window again to tell saved values from discarded ones.
 * The workspace, the model type and the unit picker are shared by the whole program, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "access/bacnet/bdt_table.h"
#include "access/bacnet/client_tables.h"
#include "access/bacnet/set_access_check.h"
#include "access/bacnet/ui/TFBACnetAccess.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/bacnet/ui/TFBACnet_BDT.h"
#include "access/bacnet/ui/TFBACnet_Eng_Unit.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "profibus/rule_files.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"

namespace {

// The BACnet windows in a fresh project folder, the unit picker as the program's instance.
class BACnetWindows : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        saved_ = workspace();
        // The folder has to be set before set_files runs, so that the files the windows load and
        // save belong to this test's own folder.
        workspace().Project_Dir = dir.path();
        set_files(workspace());
        picker = std::make_unique<TFBACnet_Eng_Unit>();
        FBACnet_Eng_Unit = picker.get();
    }
    void TearDown() override {
        // The picker is destroyed with the fixture, after TearDown, so the program-wide pointer is
        // cleared first and does not outlive it.
        FBACnet_Eng_Unit = nullptr;
        workspace() = saved_;
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    Temp_Dir dir;
    Fake_Desktop desktop;
    Modal_Driver modals;
    Workspace saved_;
    std::unique_ptr<TFBACnet_Eng_Unit> picker;
};

// Shows a window the way its FormShow runs, without a modal loop; the test then drives it.
void show(TFDialog& w) {
    w.setModal(false);
    w.show();
}

TEST_F(BACnetWindows, UnitPickerSelectsByTypeAndPosition) {
    show(*picker);
    EXPECT_EQ(picker->CB_Select_Type->count(), 23);
    EXPECT_EQ(picker->CB_Select_Unit->count(), 0);  // no type chosen yet
    picker->E_Selected_EU->setText("300");
    picker->Btn_Select_Eng_Unit->click();
    EXPECT_EQ(picker->E_Selected_EU->text(), "300");  // nothing to select: the typed text stays

    picker->CB_Select_Type->setCurrentIndex(1);
    // Setting the index from code stands in for the user's choice, and the handler is called
    // directly to fill the unit list.
    picker->CB_Select_TypeSelect();
    ASSERT_EQ(picker->CB_Select_Unit->count(), 4);
    EXPECT_EQ(picker->CB_Select_Unit->currentIndex(), 0);
    picker->CB_Select_Unit->setCurrentIndex(1);
    picker->Btn_Select_Eng_Unit->click();
    EXPECT_EQ(picker->E_Selected_EU->text(), "116");
    EXPECT_EQ(picker->Label5->text().toStdString(), "-> " + Lang_String(475));

    picker->Btn_OK->click();
    EXPECT_EQ(picker->ModalResult(), TFDialog::Result_OK);
    show(*picker);  // the type stays chosen, its list refilled from the first unit
    EXPECT_EQ(picker->CB_Select_Type->currentIndex(), 1);
    EXPECT_EQ(picker->CB_Select_Unit->currentIndex(), 0);
}

TEST_F(BACnetWindows, ObjectsEditModeChecksAndPicksUnits) {
    TFBACnetSetAccess w;
    w.NByte_IN = 4;
    w.NByte_OUT = 2;
    w.Only_View = false;
    w.setModal(false);
    platform::GridCells& read = w.ACG_BACnet_in_Read->cells();
    // With 4 input bytes, the 2 in column 4 and the 4 in column 6 are refused at the first OK,
    // because 2 + 4 runs past the end. The 0 set near the end of the test passes, because 0 + 4
    // just fits.
    read.set_cell(1, 1, "Analog Input");
    read.set_cell(2, 1, "62");
    read.set_cell(4, 1, "2");
    read.set_cell(6, 1, "4");
    show(w);
    EXPECT_TRUE(w.ACG_BACnet_in_Read->is_column_hidden(bacnet_objects::Col_PROFIBUS_Device));
    // The choices come from the byte counts given before the show: 4 input bytes offer positions 0
    // to 3, and 2 output bytes offer two positions.
    EXPECT_EQ(read.column(bacnet_objects::Col_Position).items, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(w.ACG_BACnet_in_Write->cells().column(bacnet_objects::Col_Position).items.size(), 2u);
    EXPECT_TRUE(w.Btn_Cancel->isVisibleTo(&w));

    w.Btn_OK->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(432) + "1" + Lang_String(436)});
    EXPECT_TRUE(w.isVisible());

    // The action must be queued before the double click, because the picker runs its modal loop
    // inside that signal and control returns only once it is closed.
    modals.actions.push_back([](QDialog& d) {
        auto& unit = dynamic_cast<TFBACnet_Eng_Unit&>(d);
        EXPECT_EQ(unit.E_Selected_EU->text(), "62");
        EXPECT_EQ(unit.Label5->text().toStdString(), "-> " + Lang_String(604));
        // A number that belongs to no known unit is still accepted and goes back into the grid
        // cell as typed.
        unit.E_Selected_EU->setText("300");
        unit.Btn_OK->click();
    });
    emit w.ACG_BACnet_in_Read->cell_double_clicked(1, bacnet_objects::Col_Eng_Unit);
    emit w.ACG_BACnet_in_Read->cell_double_clicked(1, bacnet_objects::Col_Mnemonic);  // not the unit column
    // The window under test is recorded as well. A single picker entry after two double clicks
    // shows that the second one opened nothing.
    EXPECT_EQ(modals.shown, (std::vector<std::string>{"FBACnetSetAccess", "FBACnet_Eng_Unit"}));
    EXPECT_EQ(read.cell(2, 1), "300");

    // Choosing this object type in row 3 makes the window fill in the length by itself.
    emit w.ACG_BACnet_in_Write->combo_changed(1, "Large Analog Value", 5, 3);
    EXPECT_EQ(w.ACG_BACnet_in_Write->cell(bacnet_objects::Col_Length, 3), "8");

    read.set_cell(4, 1, "0");
    w.Btn_OK->click();
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
}

TEST_F(BACnetWindows, ObjectsViewModeShowsTheSavedRowsOfEverySlave) {
    std::vector<Device> slaves(1);
    slaves[0].ID = 9;
    // The rule lists are reached through pointers, so they are created before a rule can be added.
    Create_Rule_Lists(slaves[0], 7);
    TBACnet_Rule rule;
    rule.DataType = "Analog Input";
    rule.EngUnit = "abc";  // bad values are shown as they are
    rule.Mnemonic = "Temp";
    slaves[0].BACnet_Object_Read_List->push_back(rule);
    platform::XmlDocument doc;
    Write_Rule_File(slaves, 7, doc, {});
    ASSERT_TRUE(doc.save_file(workspace().BACnet_SetAccess_File));

    TFBACnetSetAccess w;
    // This cell is set before the show to prove that loading the saved rows also empties the rows
    // below them.
    w.ACG_BACnet_in_Read->set_cell(1, 5, "left from an earlier edit");
    w.Only_View = true;
    show(w);
    platform::Grid& grid = *w.ACG_BACnet_in_Read;
    EXPECT_EQ(grid.cell(1, 1), "Analog Input");
    // The owning slave's ID appears beside the rule. This is why the device column is visible here
    // but hidden in edit mode, which deals with one slave.
    EXPECT_EQ(grid.cell(3, 1), "9");
    EXPECT_EQ(grid.cell(1, 5), "");
    EXPECT_FALSE(grid.is_column_hidden(bacnet_objects::Col_PROFIBUS_Device));
    EXPECT_TRUE(grid.is_read_only(bacnet_objects::Col_Swap));
    EXPECT_FALSE(grid.is_read_only(bacnet_objects::Col_Mnemonic));
    EXPECT_FALSE(w.Btn_Cancel->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_DelRow->isVisibleTo(&w));

    emit grid.cell_double_clicked(1, bacnet_objects::Col_Eng_Unit);
    EXPECT_EQ(modals.shown, std::vector<std::string>{"FBACnetSetAccess"});  // no picker in view mode
    w.Btn_OK->click();
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
    EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(BACnetWindows, BDTSavesOnOKAndReloadsAtEveryShow) {
    TFBACnet_BDT w;
    show(w);
    platform::Grid& grid = *w.ACG;
    // No table has been saved in this project yet, so this value in row 10 is a default of the
    // window.
    EXPECT_EQ(grid.cell(bdt::Col_Enable, 10), "Y");
    EXPECT_EQ(w.Btn_OK->toolTip().toStdString(), Lang_String(1308));
    EXPECT_EQ(grid.cells().column(bdt::Col_Port).hint, Lang_String(1323));

    // Three parts do not make an address. OK must report row 1 and leave the disk untouched, which
    // the missing file proves.
    grid.set_cell(bdt::Col_IP_Address, 1, "1.2.3");
    w.Btn_OK->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(1325) + "1" + Lang_String(1326)});
    EXPECT_FALSE(platform::file_exists(workspace().BACnet_BDT_File));

    grid.set_cell(bdt::Col_IP_Address, 1, "192.168.1.10");
    grid.set_cell(bdt::Col_SubNet_Mask, 1, "255.255.255.0");
    grid.set_cell(bdt::Col_Port, 1, "47808");
    w.Btn_OK->click();
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
    ASSERT_TRUE(platform::file_exists(workspace().BACnet_BDT_File));

    show(w);
    // The edit is still in the grid when Cancel closes the window. It disappears because the next
    // show loads the saved file again.
    grid.set_cell(bdt::Col_Mnemonic, 1, "cancelled edit");
    w.Btn_Cancel->click();
    show(w);
    EXPECT_EQ(grid.cell(bdt::Col_IP_Address, 1), "192.168.1.10");
    EXPECT_EQ(grid.cell(bdt::Col_Mnemonic, 1), "");
}

TEST_F(BACnetWindows, BDTPastesOnlyARowCopiedDuringThisShowing) {
    TFBACnet_BDT w;
    show(w);
    w.ACG->set_cell(bdt::Col_IP_Address, 1, "10.0.0.1");
    w.ACG->set_current_cell(1, 1);
    w.Btn_CopyRow->click();
    w.Btn_Cancel->click();
    show(w);
    w.ACG->set_current_cell(1, 2);
    // The row was copied before the window was closed, and showing it again forgets the copy, so
    // this paste is refused.
    w.Btn_PasteRow->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(1013)});
    w.Btn_CopyRow->click();
    w.ACG->set_current_cell(1, 3);
    w.Btn_PasteRow->click();
    // Still the one error from before: a copy made in this showing can be pasted.
    EXPECT_EQ(desktop.errors().size(), 1u);

    // The answer is queued first because the delete button asks for confirmation during the click.
    desktop.answers.push_back(platform::Answer::Yes);
    w.ACG->set_current_cell(1, 1);
    w.Btn_DelRow->click();
    EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{Lang_String(1329) + "1"});
    // Deleting row 1 moves the others up, and the row freed at the end is left blank instead of
    // getting the default Y.
    EXPECT_EQ(w.ACG->cell(bdt::Col_Enable, 10), "");  // the freed last row
}

TEST_F(BACnetWindows, ClientTablesFollowTheNetworkTypeAndSaveOnOK) {
    Set_Model_Type_For_Test(9);
    TFBACnetAccess w;
    show(w);
    // The project has no parameter file yet, so the network type cannot be read; the window
    // reports that and goes on with type 0.
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(935)});
    EXPECT_EQ(w.App_BACnet_Type, 0);
    EXPECT_EQ(w.ACG1->cells().column(bacnet_client::read::Col_Position).items.size(), 6000u);

    platform::write_file_atomically(workspace().Pargen_File,
                                    "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
    // The window is still visible from the first show, so it is hidden first to make the next show
    // load the new network type.
    w.hide();
    show(w);
    EXPECT_EQ(w.ACG1->cell(1, 0), Lang_String(888));
    EXPECT_EQ(w.ACG2->cell(1, 0), Lang_String(900));
    const std::vector<std::string> row = {"12", "Analog Input", "0", "Present Value (85)", "4", "100", "0"};
    // Column 0 holds the row header, so the first value goes into column 1.
    for (size_t c = 0; c < row.size(); ++c) w.ACG1->set_cell(static_cast<int>(c) + 1, 1, row[c]);
    EXPECT_EQ(w.Str_Hint_Read(1, bacnet_client::read::Col_NByte), "4");
    EXPECT_EQ(w.Str_Hint_Read(1, bacnet_client::read::Col_Poll_Time), "");
    w.Btn_OK->click();
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);

    platform::write_file_atomically(workspace().Pargen_File,
                                    "<Par_Gen><BACnet_Master_Type>7</BACnet_Master_Type></Par_Gen>");
    show(w);
    // Type 7 has no use for the address column, but the columns keep their numbers, so the other
    // values need no shifting.
    EXPECT_TRUE(w.ACG1->is_column_hidden(bacnet_client::Col_Address));
    EXPECT_EQ(w.ACG1->cell(1, 1), "12");  // the hidden address still loads with its row
    EXPECT_EQ(w.ACG1->cell(2, 1), "Analog Input");
    EXPECT_EQ(desktop.errors().size(), 1u);

    desktop.answers.push_back(platform::Answer::Yes);
    w.ACG1->set_current_cell(2, 1);
    // Inserting pushes the filled row down to row 2, and deleting the new row 1 brings it back up.
    // Only the delete asks, so one queued answer is enough.
    w.Btn_InsRow->click();
    EXPECT_EQ(w.ACG1->cell(2, 2), "Analog Input");
    w.Btn_DelRow->click();
    EXPECT_EQ(w.ACG1->cell(2, 1), "Analog Input");
    EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{Lang_String(914) + "1"});
}

}  // namespace
