/*
 * Drives the slave dialog through its widgets and handlers, while a fake desktop collects the
 * messages. A test primes the dialog's public fields, shows it so that it loads the GSD file, then
 * selects grid rows and presses buttons; results are read from labels and grids or from the
 * dialog's GSDFile. Nested dialogs run inside the call that opens them, so their steps must be
 * queued in the modal driver beforehand. The model type, the language texts and the three helper
 * pointers are global state, which the fixture sets up and resets around each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "app/model_type.h"
#include "app/text_table.h"
#include "platform/ui/grid.h"
#include "profibus/slave_dialog_fixture.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/ui/TFAddModule.h"
#include "profibus/ui/TFAddUsrPrm.h"
#include "profibus/ui/TFMoveModule.h"
#include "profibus/ui/TFProfi_Dev.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"

namespace {

// The slave dialog with its three helpers, as the program creates them.
class SlaveDialogGui : public ::testing::Test {
protected:
    void SetUp() override {
        saved_model_ = Model_Type();
        Set_Model_Type_For_Test(0);
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        // Each text is replaced by one that carries its own number, so an expected Text(328)
        // matches message 328 and no other, whatever the language table says.
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "text " + std::to_string(n) + " ";
        add_module = std::make_unique<TFAddModule>();
        add_usr_prm = std::make_unique<TFAddUsrPrm>();
        move_module = std::make_unique<TFMoveModule>();
        // The helpers are published through their global pointers before the slave dialog is
        // created and used.
        FAddModule = add_module.get();
        FAddUsrPrm = add_usr_prm.get();
        FMoveModule = move_module.get();
        dev = std::make_unique<TFProfi_Dev>();
        fixture_file = dir.write("GSD_File/box.gsd", Fixture_GSD);
    }
    // The pointers are cleared because the objects behind them are destroyed with the fixture,
    // after TearDown. The model type and the texts outlive the fixture and would otherwise carry
    // over into later tests.
    void TearDown() override {
        FAddModule = nullptr;
        FAddUsrPrm = nullptr;
        FMoveModule = nullptr;
        Set_Model_Type_For_Test(saved_model_);
        Load_Default_Texts();
    }

    // Primes as the slave list window does for a new slave and shows the dialog.
    void show_new(const std::string& file) {
        // The fields must be set before show(), because showing the dialog loads the file and
        // fills the widgets from them.
        dev->File_GSD = file;
        dev->New_Dev = 1;
        dev->App_Use_Usr_PRM_Manually = false;
        dev->App_Len_Usr_PRM_Manually = 0;
        dev->App_Data_Usr_PRM_Manually.fill(0);
        dev->show();
    }
    // Rows count from 1 below the header, so row r inserts Modules_List[r - 1].
    void insert_available(int row) {
        dev->ASG_Ava->set_current_cell(1, row);
        dev->SpeedButton3Click();
    }
    // Gives the names as the grid shows them, not as GSDFile holds them. With nothing selected the
    // grid still has one blank row, so the result is then one empty name and not an empty vector.
    std::vector<std::string> selected_names() const {
        std::vector<std::string> names;
        for (int r = 1; r < dev->ASG_Sel->row_count(); ++r) names.push_back(dev->ASG_Sel->cell(1, r));
        return names;
    }
    static std::string Text(int n) { return Lang_String(n); }

    // Members are destroyed in reverse order: the slave dialog goes before its helpers, and the
    // temporary directory and the fake desktop go last.
    Fake_Desktop desktop;
    Temp_Dir dir;
    std::string fixture_file;
    std::unique_ptr<TFAddModule> add_module;
    std::unique_ptr<TFAddUsrPrm> add_usr_prm;
    std::unique_ptr<TFMoveModule> move_module;
    std::unique_ptr<TFProfi_Dev> dev;
    int saved_model_ = 0;
};

TEST_F(SlaveDialogGui, NewSlaveShowsTheFileAndInsertsWithinItsLimits) {
    // Plays the address left over from an earlier slave, which showing a new one must replace by
    // 1.
    dev->E_ID->setText("77");
    show_new(fixture_file);
    EXPECT_EQ(dev->E_ID->text(), "1");
    EXPECT_FALSE(dev->CB_Use_PRM_Man->isChecked());
    EXPECT_EQ(dev->L_Len_PRM_Man1->text().toStdString(), Text(263) + "0");
    EXPECT_EQ(dev->L_Model_Name1->text().toStdString(), Text(213) + "\"Box\"");
    EXPECT_EQ(dev->L_Ident_Number1->text().toStdString(), Text(215) + "0x1234");
    EXPECT_EQ(dev->L_GSD_File_Name1->text().toStdString(), Text(978) + "box.gsd");
    // The fixture file gives no output limit, and a limit that is not given shows as -1.
    EXPECT_EQ(dev->L_Max_Output->text(), "-1");
    EXPECT_EQ(dev->ASG_Ava->row_count(), 4);
    EXPECT_EQ(dev->ASG_Ava->cell(4, 2), Text(335) + "(2)");
    EXPECT_EQ(dev->ASG_Sel->row_count(), 2);  // the empty list: one empty row
    EXPECT_EQ(dev->ASG_Sel->cell(0, 0), Text(220));

    dev->ASG_Ava->set_current_cell(1, 2);
    dev->ASG_AvaClick();
    EXPECT_EQ(dev->ASG_Conf->cell(1, 1), "13");
    EXPECT_EQ(dev->ASG_Conf->cell(2, 1), "");

    // One In4Prm takes 4 of 4 input bytes and 2 of 3 parameter bytes. A second would need 8 and 4,
    // so both limits are reported and nothing is inserted.
    insert_available(2);
    insert_available(2);  // over the inputs and the parameter bytes: two messages
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Text(328), Text(1146)}));
    dev->ASG_Ava->set_current_cell(1, 3);
    emit dev->ASG_Ava->cell_double_clicked(3, 1);  // a double click inserts as Insert does
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"In4Prm", "Out1"}));
    EXPECT_EQ(dev->L_Input->text(), "4");
    // The file's constant bytes are 0x00 and 0x00; inserting the module writes the defaults of its
    // two parameters, 1 and 7, over them.
    EXPECT_EQ(dev->L_Prm_Data1->text().toStdString(), Text(217) + "0x01, 0x07");
    EXPECT_EQ(dev->ACG_Sel_Prm->cell(1, 2), "Out1");

    // The current row follows the moved module to row 1, so the remove button pressed next takes
    // out Out1 and leaves In4Prm.
    dev->ASG_Sel->set_current_cell(1, 2);
    dev->MovesModuleOver1Click();
    EXPECT_EQ(selected_names().front(), "Out1");
    EXPECT_EQ(dev->ASG_Sel->current_row(), 1);
    dev->SpeedButton4Click();
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"In4Prm"}));

    // Ticking this box locks inserting and removing; clearing it gives inserting back.
    dev->CB_Read_Mod_Conf->click();
    EXPECT_FALSE(dev->SpeedButton3->isEnabled());
    EXPECT_FALSE(dev->SpeedButton4->isEnabled());
    dev->CB_Read_Mod_Conf->click();
    EXPECT_TRUE(dev->SpeedButton3->isEnabled());
}

TEST_F(SlaveDialogGui, ModuleParameterApplyWritesTheRawBytes) {
    show_new(fixture_file);
    insert_available(2);
    dev->AdvPageControl1->setCurrentWidget(dev->AdvTabSheet2);
    EXPECT_EQ(dev->ACG_Prm_Module->row_count(), 3);
    EXPECT_EQ(dev->ACG_Prm_Module->cell(1, 1), Text(339));
    // Row 2 is the parameter "Pick" at offset 1 of the module's bytes. The raw grid keeps its row
    // label in column 0, so that byte appears in column 2.
    dev->ACG_Prm_Module->set_current_cell(1, 2);
    dev->ACG_Prm_ModuleClick();
    EXPECT_EQ(dev->L_PRM_Def_Value->text(), "7");
    EXPECT_EQ(dev->ACG_Prm_Values->row_count(), 4);  // the allowed values 0, 2 and 5
    EXPECT_EQ(dev->ACG_RAW->current_col(), 2);       // the parameter's byte is selected
    dev->E_New_Prm_Value->setText("1");
    dev->LbButton2->click();
    EXPECT_EQ(dev->ACG_RAW->cell(2, 1), "07");  // refused: not an allowed value
    // Clicking the third value row puts 5 into the edit, and the apply button then writes it to
    // the raw byte and to the parameter's row.
    dev->ACG_Prm_ValuesClick(3);
    EXPECT_EQ(dev->E_New_Prm_Value->text(), "5");
    dev->LbButton2->click();
    EXPECT_EQ(dev->ACG_RAW->cell(2, 1), "05");
    EXPECT_EQ(dev->ACG_Prm_Module->cell(3, 2), "5");
    EXPECT_EQ(dev->ACG_Prm_Module->current_row(), 2);
    dev->LbButton3->click();  // the default 7 is no allowed value either
    EXPECT_EQ(dev->ACG_RAW->cell(2, 1), "05");
}

TEST_F(SlaveDialogGui, OkChecksAndTheCallerReadsTheRealFileBack) {
    show_new(Test_Data_Dir() + "/gsd/si04806a.gsg");
    // The dialog was shown to load the file and is hidden again, because ShowModal opens it by
    // itself.
    dev->hide();
    Modal_Driver driver;
    // One queued action covers the whole modal run: a refused OK leaves the dialog open, so the
    // same action can correct the fields and press again.
    driver.actions.push_back([&](QDialog&) {
        dev->E_ID->setText("127");
        dev->Btn_OK->click();  // address 127: refused
        dev->E_ID->setText("5");
        dev->CB_En_Modbus_TO->setChecked(true);
        dev->E_TO_Modbus->setText("99");
        // Two warnings come from this one press: 331 for the missing module and 332 for a time-out
        // of 99, one below the lowest accepted value.
        dev->Btn_OK->click();
        dev->E_TO_Modbus->setText("65535");
        insert_available(1);  // one input byte
        dev->CB_SendBroadcast->setChecked(true);
        dev->Btn_OK->click();  // broadcast with inputs: refused
        dev->CB_SendBroadcast->setChecked(false);
        dev->Btn_OK->click();
    });
    ASSERT_EQ(dev->ShowModal(), 1);
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Text(333)}));
    // No module, the time-out and the broadcast are warnings, not notices.
    EXPECT_EQ(desktop.texts_of("warning"), (std::vector<std::string>{Text(331), Text(332), Text(876)}));
    EXPECT_TRUE(desktop.texts_of("notice").empty());
    EXPECT_EQ(dev->E_ID->text(), "5");
    ASSERT_EQ(dev->GSDFile.Selected_Modules.size(), 1u);
    EXPECT_EQ(dev->GSDFile.Selected_Modules[0].Module_Reference, dev->GSDFile.Modules_List[0].Module_Reference);
    EXPECT_EQ(dev->GSDFile.Ident_Number, 0x806A);
    EXPECT_TRUE(dev->CB_En_Sync->isEnabled());
}

TEST_F(SlaveDialogGui, EditingRebuildsTheStoredSelectionAndHandTypedParameters) {
    const std::string no_sync = dir.write("GSD_File/nosync.gsd", Fixture_GSD);
    dev->New_Dev = 0;
    dev->File_GSD = no_sync;
    // Stored modules are found again by their reference: the hand-typed one brings its own name
    // and bytes, 99 matches nothing in the file and is dropped, and 3 is Out1. The parameter list
    // below runs parallel to this one, entry by entry.
    dev->List_Mod_Sel = {{Manual_Module_Reference, "Own", 1, {0x13}}, {99, "", 0, {}}, {3, "", 0, {}}};
    dev->Lista_Prm_Data_Mod = {{}, {}, {}};
    dev->CB_En_Sync->setEnabled(true);
    dev->CB_En_Sync->setChecked(true);
    dev->App_Use_Usr_PRM_Manually = true;
    // The length decides how much of the array is shown: index 1 appears as 0x00 because it lies
    // within the three bytes, while the cell for index 3 stays empty.
    dev->App_Len_Usr_PRM_Manually = 3;
    dev->App_Data_Usr_PRM_Manually = {};
    dev->App_Data_Usr_PRM_Manually[0] = 0xA1;
    dev->App_Data_Usr_PRM_Manually[2] = 0x0F;
    dev->show();
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"Own", "Out1"}));
    EXPECT_FALSE(dev->CB_En_Sync->isChecked());  // the file supports no sync
    EXPECT_FALSE(dev->CB_En_Sync->isEnabled());
    EXPECT_TRUE(dev->CB_Use_PRM_Man->isChecked());
    EXPECT_EQ(dev->L_PRM_Man1->text().toStdString(), Text(264) + "0xA1, 0x00, 0x0F");
    EXPECT_EQ(dev->ACG_User_RAW->row_count(), 2);
    EXPECT_EQ(dev->ACG_User_RAW->cell(3, 1), "0F");
    EXPECT_EQ(dev->ACG_User_RAW->cell(4, 1), "");

    // Modify the hand-typed module; the other slot stays.
    Modal_Driver driver;
    // The driver records the dialog's name followed by this text, so the comparison with
    // driver.shown checks the window title as well.
    driver.describe = [](QDialog& d) { return ":" + d.windowTitle().toStdString(); };
    driver.actions.push_back([&](QDialog&) {
        EXPECT_EQ(add_module->E_Desc_Mod->text(), "Own");
        EXPECT_EQ(add_module->ASG_Add_Mod->cell(1, 1), "13");
        add_module->E_Desc_Mod->setText("Mine");
        // 0x40 announces one length byte, here 0x07, so the two cells form a single identifier and
        // Len_Config grows from 1 to 2.
        add_module->ASG_Add_Mod->set_cell(1, 1, "40");
        add_module->ASG_Add_Mod->set_cell(2, 1, "07");
        add_module->Btn_OK->click();
    });
    dev->ASG_SelDblClickCell(1);
    dev->ASG_SelDblClickCell(2);  // a module of the file: nothing opens
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"FAddModule:" + Text(346)}));
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"Mine", "Out1"}));
    EXPECT_EQ(dev->GSDFile.Selected_Modules[0].Len_Config, 2);

    // Hand-typed user parameters: the count is kept to 237.
    driver.actions.push_back([&](QDialog&) {
        EXPECT_EQ(add_usr_prm->E_Num_Usr_Prm->text(), "3");
        EXPECT_EQ(add_usr_prm->ASG_Add_Usr_Prm->cell(1, 1), "A1");
        // The edit corrects itself and the grid is laid out again as the text changes. 237 bytes
        // make 14 full rows and 13 more cells, so with the header there are 16 rows, and the last
        // row is labelled 14 * 16 = 0xE0.
        add_usr_prm->E_Num_Usr_Prm->setText("300");
        EXPECT_EQ(add_usr_prm->E_Num_Usr_Prm->text(), "237");
        EXPECT_EQ(add_usr_prm->ASG_Add_Usr_Prm->row_count(), 16);
        EXPECT_EQ(add_usr_prm->ASG_Add_Usr_Prm->cell(0, 15), "E0");
        add_usr_prm->Btn_OK->click();  // empty cells: refused
        // The first cell still holds A1, so with the count down to 2 one more typed cell completes
        // the input.
        add_usr_prm->E_Num_Usr_Prm->setText("2");
        add_usr_prm->ASG_Add_Usr_Prm->set_cell(2, 1, "b2");
        add_usr_prm->Btn_OK->click();
    });
    dev->LbButton6Click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Text(358)}));
    EXPECT_EQ(dev->L_PRM_Man1->text().toStdString(), Text(264) + "0xA1, 0xB2");
    EXPECT_EQ(dev->ACG_User_RAW->cell(2, 1), "B2");
    EXPECT_EQ(dev->GSDFile.Data_Usr_PRM_Manually[2], 0x0F);  // later bytes keep their values
    dev->CB_Use_PRM_Man->click();
    EXPECT_FALSE(dev->GSDFile.Use_Usr_PRM_Manually);
}

TEST_F(SlaveDialogGui, ManualModuleAndMoveDialogs) {
    show_new(fixture_file);
    // This has to come after show_new, since loading the file sets the limit to 2.
    dev->GSDFile.Max_Module = 0;  // hand-typed modules pass the module limit
    Modal_Driver driver;
    driver.actions.push_back([&](QDialog&) {
        EXPECT_EQ(add_module->E_Desc_Mod->text().toStdString(), Text(345));
        // OK is pressed three times: "1G" is no hexadecimal byte (365), 13 with 23 makes two
        // identifiers where one is allowed (366), and 13 alone is accepted.
        add_module->ASG_Add_Mod->set_cell(1, 1, "1G");
        add_module->Btn_OK->click();
        add_module->ASG_Add_Mod->set_cell(1, 1, "13");
        add_module->ASG_Add_Mod->set_cell(2, 1, "23");
        add_module->Btn_OK->click();
        add_module->ASG_Add_Mod->set_cell(2, 1, "");
        add_module->E_Desc_Mod->setText("M1");
        add_module->Btn_OK->click();
    });
    dev->SpeedButton5Click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Text(365), Text(366)}));
    for (const char* name : {"M2", "M3", "M4"}) {
        // Each opening uses up one queued action, so a new one is pushed before every click.
        driver.actions.push_back([&, name](QDialog&) {
            EXPECT_EQ(add_module->ASG_Add_Mod->cell(1, 1), "");  // every add starts empty
            add_module->E_Desc_Mod->setText(name);
            add_module->ASG_Add_Mod->set_cell(1, 1, "20");
            add_module->Btn_OK->click();
        });
        dev->SpeedButton5Click();
    }
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"M1", "M2", "M3", "M4"}));

    // Row 3 is M3. Index 0 in the position list means position 1, so M3 goes to the front, M1 and
    // M2 move down one place and M4 stays.
    dev->ASG_Sel->set_current_cell(1, 3);
    driver.actions.push_back([&](QDialog&) {
        ASSERT_EQ(move_module->CB_Pos->count(), 4);
        EXPECT_EQ(move_module->CB_Pos->currentText(), "3");
        move_module->CB_Pos->setCurrentIndex(0);
        move_module->Btn_OK->click();
    });
    dev->MovesModuleinPosition1Click();
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"M3", "M1", "M2", "M4"}));
    EXPECT_EQ(dev->ASG_Sel->current_row(), 1);
}

TEST_F(SlaveDialogGui, MissingGsdFileRefusesOk) {
    // A slave with one module is loaded first, so that the failed load has a selection to clear.
    show_new(fixture_file);
    insert_available(1);
    dev->hide();
    show_new(dir.file("GSD_File/gone.gsd"));
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(dev->GSDFile.Selected_Modules.empty());  // nothing of the slave shown before
    // Pressing OK adds a second error and leaves ModalResult at 0, so the dialog is not accepted
    // without its file.
    dev->Btn_OK->click();
    EXPECT_EQ(desktop.errors().size(), 2u);
    EXPECT_EQ(dev->ModalResult(), 0);
}

TEST_F(SlaveDialogGui, OptionsPageFollowsTheModel) {
    // Expected options page for one model: which controls are offered, the text number of the
    // time-out caption, and the pixel geometry of the time-out box and its edit.
    struct Case {
        int model;
        bool modbus_address, profibus_reset, timeout_row;
        int caption, box_top, box_width, edit_left;
    };
    const Case cases[] = {{0, true, true, true, 320, 80, 329, 344},
                          {2, false, false, true, 321, 56, 368, 385},
                          {7, false, true, true, 943, 80, 368, 385},
                          {8, false, true, false, 325, 80, 368, 385},
                          {4, false, true, true, 323, 80, 388, 405}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The model must be set before the dialog is shown, as that is when the page is arranged
        // for it.
        Set_Model_Type_For_Test(c.model);
        show_new(fixture_file);
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control on a tab page that is not in front.
        EXPECT_EQ(!dev->E_ID_Modbus->isHidden(), c.modbus_address);
        EXPECT_EQ(!dev->CB_En_PROFI_TO->isHidden(), c.profibus_reset);
        EXPECT_EQ(!dev->E_TO_Modbus->isHidden(), c.timeout_row);
        EXPECT_EQ(dev->CB_SendBroadcast->isHidden(), c.model == 7);
        EXPECT_EQ(dev->CB_En_Modbus_TO->text().toStdString(), Text(c.caption));
        EXPECT_EQ(dev->CB_En_Modbus_TO->y(), c.box_top);
        EXPECT_EQ(dev->CB_En_Modbus_TO->width(), c.box_width);
        EXPECT_EQ(dev->E_TO_Modbus->x(), c.edit_left);
        // The edit sits two pixels above its check box, and it gets its place for model 8 too,
        // where it is hidden.
        EXPECT_EQ(dev->E_TO_Modbus->y(), c.box_top - 2);
        dev->hide();
    }
}

TEST_F(SlaveDialogGui, CapabilitiesShowTheFileFlags) {
    show_new(Test_Data_Dir() + "/gsd/si04806a.gsg");
    dev->AdvPageControl1->setCurrentWidget(dev->AdvTabSheet3);
    EXPECT_EQ(dev->Shape("S_Sync")->palette().color(QPalette::Window), QColor(0, 255, 0));
    // The expected colour comes from the decoded flag, so the check follows whatever the file
    // states: green for supported, red for not supported.
    EXPECT_EQ(dev->Shape("S_Baud_12M")->palette().color(QPalette::Window),
              dev->GSDFile.supp___12M ? QColor(0, 255, 0) : QColor(255, 0, 0));
    EXPECT_EQ(dev->findChild<QLabel*>("Label43")->text().toStdString(), Text(314));
}

}  // namespace
