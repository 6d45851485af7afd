/*
 * Drives the slave list window as a user would, by selecting tree lines, clicking buttons and
 * answering dialogs, and then checks the Devices list, the tree and the files on disk. A fixture
 * puts the workspace into a temporary folder, replaces the slave dialog with a fake and records
 * messages and file dialogs through a fake desktop. Tests that need stored slaves save a project
 * first and open the window afterwards, since it reads the list while opening. The access dialogs
 * are real ones, reached through global pointers that a test sets to a local object and clears
 * before it ends. What happens inside a modal dialog is queued in modals.actions before the click
 * that opens it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/can/ui/TFCAN_Rec_Frames.h"
#include "access/can/ui/TFRec_Info.h"
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "app/model_type.h"
#include "app/workspace.h"
#include "numbered_texts.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "profibus/network_files.h"
#include "profibus/profibus_devices.h"
#include "profibus/ui/TFMasterOptions.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "profibus/ui/slave_access_handoff.h"
#include "profibus/ui/slave_dialog_handoff.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"

namespace {

// Stands in for the slave dialog: records what it was primed with and answers as a user would.
class Fake_Slave_Dialog : public Slave_Dialog_Handoff {
public:
    // The values are recorded before they are changed, so primed shows what the window handed over
    // and not what the fake typed. With a result other than 1 they go back untouched, as after a
    // cancel.
    int Edit(Slave_Dialog_Values& values) override {
        primed.push_back(values);
        if (result == 1) {
            values.E_ID = typed_id;
            values.E_ID_Modbus = "2";
            values.CB_Read_Mod_Conf = false;
        }
        return result;
    }
    // Returns the fake's own model whatever file was chosen, so a stored slave is named "New"
    // regardless of the GSD content.
    const TGSD_File& GSD_Model() const override { return gsd; }

    int result = 1;
    std::string typed_id = "007";
    TGSD_File gsd;
    std::vector<Slave_Dialog_Values> primed;
};

// Names a GSD file but creates none. A test that modifies such a slave has to write the file into
// GSD_File itself.
Device slave(int id, const std::string& model) {
    Device d;
    d.ID = id;
    d.Model_N = model;
    d.Nome_GDS = model + ".gsd";
    return d;
}

class Slave_List_Window : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ws_ = workspace();
        // Set before set_files, so the project files the tests read and write belong to the
        // temporary folder.
        workspace().Project_Dir = dir.path();
        set_files(workspace());
        dialog.gsd.Model_Name = "New";
        dialog.gsd.NameFile_GSD = dir.file("GSD_File/new.gsd");
        Set_Slave_Dialog(&dialog);
    }
    // The window goes first, while the workspace and the fake dialog it may use are still in
    // place. The dialog pointer, the workspace and the model type are global and would otherwise
    // leak into the next test.
    void TearDown() override {
        window.reset();
        Set_Slave_Dialog(nullptr);
        workspace() = saved_ws_;
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    // Call it before Open, or the window finds nothing to load. The rule lists are created first,
    // according to the model. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void Save_Project(int model, std::vector<Device> devices) {
        Profibus_Network net;
        net.Devices = std::move(devices);
        for (auto& d : net.Devices) Create_Rule_Lists(d, model);
        ASSERT_TRUE(Salva_XML(Network_Files_Of(workspace(), model), model, net).ok());
    }

    TFPROFI_Network& Open(int model) {
        // The model must be set before the window is constructed, because its buttons and root
        // text depend on it. When a test calls Open again, the new window is built before the old
        // one is destroyed.
        Set_Model_Type_For_Test(model);
        window = std::make_unique<TFPROFI_Network>();
        window->show();
        return *window;
    }

    // Gives the text of the slave lines alone, without the root and the detail lines, in tree
    // order.
    std::vector<std::string> Slave_Nodes() const {
        std::vector<std::string> nodes;
        for (int i = 0; i < window->NODE_ORIG->childCount(); ++i) {
            nodes.push_back(window->NODE_ORIG->child(i)->text(0).toStdString());
        }
        return nodes;
    }
    void Select(QTreeWidgetItem* item) { window->TW->setCurrentItem(item); }

    Numbered_Texts texts;
    Temp_Dir dir;
    Fake_Desktop desktop;
    Modal_Driver modals;
    Fake_Slave_Dialog dialog;
    std::unique_ptr<TFPROFI_Network> window;

private:
    // A copy of the global workspace as it was before the test.
    Workspace saved_ws_;
};

TEST_F(Slave_List_Window, EmptyProjectShowsTheRootAlone) {
    Open(17);
    EXPECT_EQ(window->TW->topLevelItemCount(), 1);
    EXPECT_EQ(window->NODE_ORIG->text(0).toStdString(), "DX59118 " + T(186));
    EXPECT_EQ(window->NODE_ORIG->childCount(), 0);
    EXPECT_EQ(window->WD_Fact1, "0x1E");
    // A project without a network file is a normal start and must not raise a message.
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Slave_List_Window, ShowsTheModelsAccessGroupOnly) {
    Open(8);
    // isHidden tells whether the button itself was hidden, whatever the state of its parent
    // window.
    EXPECT_FALSE(window->findChild<QPushButton*>("Btn_SDO_Server")->isHidden());
    EXPECT_TRUE(window->findChild<QPushButton*>("Btn_CAN_Receive")->isHidden());
    EXPECT_TRUE(window->findChild<QPushButton*>("Btn_Set_BACnet_Access")->isHidden());
    EXPECT_EQ(window->findChild<QPushButton*>("Btn_EDS_CANopen")->text(), "EDS File");
}

TEST_F(Slave_List_Window, RemovingTheSecondOfThreeRebuildsTheTree) {
    Save_Project(17, {slave(1, "A"), slave(2, "B"), slave(3, "C")});
    Open(17);
    EXPECT_EQ(window->NODE_ORIG->child(0)->childCount(), 9);
    // While the window is open, the global accessor returns the window's own list and not a copy,
    // so a change through either one is seen by both.
    EXPECT_EQ(&Profibus_Devices(), &window->Devices);

    Select(window->NODE_ORIG->child(1)->child(4));  // a detail line: remove does nothing
    window->LbButton3Click();
    EXPECT_EQ(window->Devices.size(), 3u);
    // The same selection that remove ignores resolves to slave index 1 here, because a detail line
    // counts for the slave above it.
    EXPECT_EQ(window->Trova_ID_Slave(), 1);  // the CAN buttons take the same line

    Select(window->NODE_ORIG->child(1));
    window->LbButton3Click();
    ASSERT_EQ(window->Devices.size(), 2u);
    // The tree must follow the list: with "B" gone, "C" moves up to index 1, the place later
    // clicks will use.
    EXPECT_EQ(Slave_Nodes(), (std::vector<std::string>{"A" + T(174) + "1", "C" + T(174) + "3"}));
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Slave_List_Window, OkChecksTheListBeforeItSaves) {
    Save_Project(17, {slave(5, "A"), slave(6, "B")});
    Open(17);
    // Changed in memory only: both slaves now have address 5, which OK has to catch.
    window->Devices[1].ID = 5;
    window->bitbtn1Click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{T(188) + "\"A\"" + T(189) + "\"B\""}));
    EXPECT_NE(window->ModalResult(), 1);

    window->show();
    window->Devices[1].ID = 9;
    window->bitbtn1Click();
    EXPECT_EQ(window->ModalResult(), 1);
    // Read back from disk into a fresh object, which shows that OK wrote the changed list and did
    // not just close the window.
    Profibus_Network read;
    ASSERT_TRUE(Carica_XML(Network_Files_Of(workspace(), 17), 17, read).ok());
    EXPECT_EQ(read.Devices[1].ID, 9);
}

TEST_F(Slave_List_Window, ListReadOnlyInPartIsNotSaved) {
    // The ID is no number and the root element is never closed, so the list cannot be read in
    // full.
    const std::string damaged = "<NETWORK_PROFIBUS><Device><ID>x</ID></Device>";
    ASSERT_TRUE(platform::write_file_atomically(workspace().Net_Profi_File, damaged).ok());
    Open(17);
    ASSERT_EQ(desktop.errors().size(), 1u);
    // OK adds a second error and leaves the file byte for byte as it was. Saving here would
    // replace it with the part that could be read.
    window->bitbtn1Click();
    EXPECT_EQ(desktop.errors().size(), 2u);
    EXPECT_NE(window->ModalResult(), 1);
    EXPECT_EQ(*platform::read_file(workspace().Net_Profi_File), damaged);
}

// A rule whose slave is not in the list is named once at opening and saved
// back by OK as it stood; the slaves' own rules are saved as always.
TEST_F(Slave_List_Window, RulesOfNoListedSlaveAreNamedAndKeptByOk) {
    Save_Project(7, {slave(3, "A")});
    // Slave ID 9 is not in the project, which has just slave 3. This exact text is searched for
    // after saving, so attribute order and spacing have to survive as well.
    const std::string orphan = R"(<row Data_Type="Analog Input" ID_PROFIBUS="9" Mnemonic="kept"/>)";
    ASSERT_TRUE(platform::write_file_atomically(workspace().BACnet_SetAccess_File,
                                                "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>" + orphan +
                                                    "</BACnet_in_Write></BACnet_to_Modbus>")
                    .ok());
    Open(7);
    const std::vector<std::string> warnings = desktop.texts_of("warning");
    ASSERT_EQ(warnings.size(), 1u);
    // The warning gives the list, the row counted from 1 and the ID, enough to find the rule in
    // the file.
    EXPECT_NE(warnings[0].find("BACnet_in_Write row 1, slave ID \"9\""), std::string::npos) << warnings[0];
    EXPECT_TRUE(desktop.errors().empty());

    // A rule of slave 3 itself. It must end up in the same file beside the kept one, so neither
    // may displace the other.
    window->Devices[0].BACnet_Object_Read_List->push_back(
        TBACnet_Rule{"Analog Input", "62", "0", "0", "4", "N", "own"});
    window->bitbtn1Click();
    EXPECT_EQ(window->ModalResult(), 1);
    const std::string saved = *platform::read_file(workspace().BACnet_SetAccess_File);
    EXPECT_NE(saved.find(orphan), std::string::npos) << saved;
    EXPECT_NE(saved.find("Mnemonic=\"own\""), std::string::npos) << saved;
}

// The byte counts of a slave may have been lowered by a modify after its frames were mapped.
TEST_F(Slave_List_Window, OkNamesTheFrameRowOfAByteMapPastTheSlavesBytes) {
    struct Case {
        bool receive;
        std::string error;
    };
    const Case cases[] = {
        {true, T(1015) + "5\nError row 2!! CAN byte 1 uses PROFIBUS byte 3, but the slave has only 2 bytes"},
        {false, T(1060) + "5\nError row 2!! CAN byte 1 uses PROFIBUS byte 3, but the slave has only 2 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receive ? "receive" : "send");
        desktop.shown.clear();
        Device stale = slave(5, "B");
        // Both counts are lowered to 2, so the same slave serves the receive and the send case.
        stale.Num_Inp = stale.Num_Out = 2;
        // Both branches are lvalues of the same type, so the reference is bound to the member of
        // stale itself and writing through it changes the slave.
        auto& count = c.receive ? stale.Num_Rec_Frames_CAN : stale.Num_Send_Frames_CAN;
        count = 2;
        for (int f = 0; f < 2; ++f) {
            auto& frame = c.receive ? stale.Def_Rec_Frame_CAN[f].Def_Byte : stale.Def_Send_Frame_CAN[f].Def_Byte;
            auto& dim = c.receive ? stale.Def_Rec_Frame_CAN[f].Dimension : stale.Def_Send_Frame_CAN[f].Dimension;
            dim = "1";
            // The first frame uses byte 2, which still fits into two bytes; the second uses byte
            // 3, which does not. The error must therefore name row 2.
            frame[0] = f == 0 ? "2" : "3";
        }
        Save_Project(11, {slave(1, "A"), stale});
        // Taken after saving and before OK, for the comparison that shows nothing was written.
        const std::string file = *platform::read_file(workspace().Net_Profi_File);
        Open(11);
        window->Devices[0].ID = 2;  // a change OK would otherwise write
        window->bitbtn1Click();
        EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.error});
        EXPECT_NE(window->ModalResult(), 1);
        EXPECT_EQ(*platform::read_file(workspace().Net_Profi_File), file);

        window->show();
        // With three bytes, the mapping to byte 3 fits again and the same window can be saved.
        window->Devices[1].Num_Inp = window->Devices[1].Num_Out = 3;
        window->bitbtn1Click();
        EXPECT_EQ(window->ModalResult(), 1);
    }
}

TEST_F(Slave_List_Window, MasterOptionsHandBackTheFactorsOnOkOnly) {
    TFMasterOptions options;
    // The window reaches the options dialog through this global. It points to a local object, so
    // it is cleared at the end of the test.
    FMasterOptions = &options;
    Open(17);
    // Queued before the click, as the dialog is already closed again when LbButton5Click returns.
    modals.actions.push_back([](QDialog& d) {
        auto& o = static_cast<TFMasterOptions&>(d);
        o.E_Fact1->setText("30");
        o.findChild<QPushButton*>("Btn_OK")->click();
    });
    window->LbButton5Click();
    EXPECT_EQ(window->WD_Fact1, "30");
    // The factor that was not edited comes back with its old value.
    EXPECT_EQ(window->WD_Fact2, "0x0A");

    // Changes the field but does not click OK, so the 99 must not reach the window.
    modals.actions.push_back([](QDialog& d) { static_cast<TFMasterOptions&>(d).E_Fact2->setText("99"); });
    window->LbButton5Click();  // closed without OK
    EXPECT_EQ(window->WD_Fact2, "0x0A");
    FMasterOptions = nullptr;
}

TEST_F(Slave_List_Window, AddCopiesTheGsdAndAppendsTheSlave) {
    Open(7);
    const std::string source = dir.write("elsewhere/new.gsd", "gsd");
    // The next file dialog answers with this path. With nothing queued it counts as cancelled.
    desktop.file_names.push_back(source);
    window->LbButton1Click();
    ASSERT_EQ(dialog.primed.size(), 1u);
    // The slave dialog gets the path of the copy inside the project, not that of the file the user
    // picked.
    EXPECT_EQ(dialog.primed[0].File_GSD, dir.file("GSD_File/new.gsd"));
    EXPECT_EQ(dialog.primed[0].New_Dev, 1);
    ASSERT_EQ(window->Devices.size(), 1u);
    // The number is stored as 7, while the node checked below still shows "007" as typed.
    EXPECT_EQ(window->Devices[0].ID, 7);
    EXPECT_TRUE(window->Devices[0].BACnet_Object_Read_List.has_value());
    EXPECT_EQ(Slave_Nodes(), (std::vector<std::string>{"New" + T(174) + "007"}));
    EXPECT_EQ(window->NODE_ORIG->child(0)->child(8)->text(0).toStdString(), T(977) + "new.gsd");

    // Cancelling the dialog adds nothing, and the copy stays.
    dialog.result = 2;
    // A second name, so the copy is made without a question. The dialog then returns 2 and no
    // slave is appended.
    desktop.file_names.push_back(dir.write("other/second.gsd", "2"));
    window->LbButton1Click();
    EXPECT_EQ(window->Devices.size(), 1u);
    EXPECT_TRUE(platform::file_exists(dir.file("GSD_File/second.gsd")));

    // A copy of that name: No leaves everything as it was and opens no dialog.
    desktop.file_names.push_back(dir.write("third/NEW.GSD", "3"));
    desktop.answers.push_back(platform::Answer::No);
    window->LbButton1Click();
    EXPECT_EQ(desktop.texts_of("yes_no"), (std::vector<std::string>{T(185)}));
    // Still the two earlier openings, the accepted one and the cancelled one.
    EXPECT_EQ(dialog.primed.size(), 2u);
    EXPECT_EQ(dir.read("GSD_File/new.gsd"), "gsd");
}

// A chosen file that the GSD reader refuses never reaches GSD_File: a copy
// that other slaves use keeps its bytes even when the user agrees to replace
// it, the reader's error is shown, and no slave dialog opens.
TEST_F(Slave_List_Window, ARefusedGsdFileReplacesNoCopy) {
    // Content of the copy already in the project. A refused file must leave exactly this behind.
    const std::string good = "#Profibus_DP\nIdent_Number = 0x0102\nUser_Prm_Data_Len = 1\n";
    // Builds a comma-separated list of n zeros: zeros(3) gives "0,0,0".
    const auto zeros = [](int n) {
        std::string list = "0";
        for (int i = 1; i < n; ++i) list += ",0";
        return list;
    };
    // The cases sit on both sides of the limit. Offset 244 is accepted and 245 refused, so offsets
    // 0 to 244 allow 245 bytes, and a list of 246 values is one too many. The module case checks
    // the limit for a module's own constant bytes, and the last one has no copy to replace.
    const struct Case {
        const char* name;
        bool copy_exists;
        std::string chosen;
        bool refused;
    } cases[] = {
        {"constant bytes past the end", true, "#Profibus_DP\n\nExt_User_Prm_Data_Const(245) = 7\n", true},
        {"more parameter bytes than the slave holds", true, "User_Prm_Data = " + zeros(246) + "\n", true},
        {"module constant bytes past the end", true,
         "Module = \"M\" 0x10\nExt_User_Prm_Data_Const(245) = 9\nEndModule\n", true},
        {"constant bytes at the last offset", true, "#Profibus_DP\nExt_User_Prm_Data_Const(244) = 7\n", false},
        {"a new file past the end", false, "Ext_User_Prm_Data_Const(300) = 1\n", true},
    };
    // One window serves the whole loop, so each case first clears the folder, the recorded
    // messages, the primed dialogs and the slave list.
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.file("GSD_File"));
        if (c.copy_exists) dir.write("GSD_File/VALVE.GSD", good);
        const std::string source = dir.write("elsewhere/valve.gsd", c.chosen);
        desktop.file_names.push_back(source);
        // The user always agrees to the replacement, so a copy that stays intact was kept by the
        // reader's refusal and not by a No.
        desktop.answers.push_back(platform::Answer::Yes);
        desktop.shown.clear();
        dialog.primed.clear();
        window->Devices.clear();

        window->LbButton1Click();
        EXPECT_EQ(desktop.texts_of("yes_no").size(), c.copy_exists ? 1u : 0u);
        // No question was asked in this case, so the unused answer is dropped from the queue.
        if (!c.copy_exists) desktop.answers.clear();
        // An existing copy keeps its name in upper case, while a new one takes the name of the
        // chosen file.
        const std::string copy = dir.file(c.copy_exists ? "GSD_File/VALVE.GSD" : "GSD_File/valve.gsd");
        if (c.refused) {
            ASSERT_EQ(desktop.errors().size(), 1u);
            // rfind with position 0 looks only at the start of the text, so this checks that the
            // message begins with the chosen path and a line number.
            EXPECT_EQ(desktop.errors()[0].rfind("GSD file \"" + source + "\", line ", 0), 0u) << desktop.errors()[0];
            if (c.copy_exists) {
                EXPECT_EQ(dir.read("GSD_File/VALVE.GSD"), good);
            } else {
                EXPECT_FALSE(std::filesystem::exists(copy));
            }
            EXPECT_TRUE(dialog.primed.empty());
            EXPECT_TRUE(window->Devices.empty());
        } else {
            EXPECT_TRUE(desktop.errors().empty());
            EXPECT_EQ(dir.read(c.copy_exists ? "GSD_File/VALVE.GSD" : "GSD_File/valve.gsd"), c.chosen);
            ASSERT_EQ(dialog.primed.size(), 1u);
            // The dialog is primed with the copy under its old name, although the chosen file was
            // called valve.gsd.
            EXPECT_EQ(dialog.primed[0].File_GSD, copy);
            EXPECT_EQ(window->Devices.size(), 1u);
        }
    }
}

TEST_F(Slave_List_Window, AddOffersEveryGsdFileInEitherLetterCase) {
    Open(0);
    // No file name is queued, so the dialog is cancelled; the request itself is recorded and its
    // filter can be examined.
    window->LbButton1Click();
    ASSERT_EQ(desktop.file_requests.size(), 1u);
    // The first entry of the filter is what the dialog lists at first: its patterns between the brackets.
    const QString filter = QString::fromStdString(desktop.file_requests[0].filter).section(";;", 0, 0);
    // Takes the text between the first pair of brackets and splits it at the spaces, which leaves
    // one wildcard pattern per entry.
    const QStringList patterns = filter.section('(', 1).section(')', 0, 0).split(' ', Qt::SkipEmptyParts);
    // The match is case-sensitive, so the filter must cover both spellings itself. This matters on
    // systems where *.gsd does not list SLAVE.GSD.
    const auto listed = [&](const QString& name) {
        for (const QString& p : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch())
                return true;
        return false;
    };
    for (const char* ext : {"gsd", "gse", "gsf", "gsg", "gsi", "gsp", "gss", "gsu"}) {
        const QString lower = QString("slave.") + ext;
        EXPECT_TRUE(listed(lower)) << lower.toStdString();
        EXPECT_TRUE(listed(lower.toUpper())) << lower.toUpper().toStdString();
    }
    // Guards against a catch-all pattern, which would pass the checks above.
    EXPECT_FALSE(listed("slave.xml"));
}

TEST_F(Slave_List_Window, AddMakesTheGsdFolderOnlyForACopy) {
    // No configuration open: the project folder is PROJECTS itself. Add is
    // refused before any file dialog, and no GSD_File folder appears there.
    workspace().Projects_Dir = dir.path();
    Open(17);
    // A file is ready to be chosen, so an empty record of "open" dialogs below proves that Add
    // stopped before asking for one.
    desktop.file_names.push_back(dir.write("elsewhere/new.gsd", "gsd"));
    window->LbButton1Click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{T(8) + "\n" + T(9)}));
    EXPECT_TRUE(desktop.texts_of("open").empty());
    EXPECT_TRUE(dialog.primed.empty());
    EXPECT_TRUE(window->Devices.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("GSD_File")));

    // A configuration open: a cancelled file dialog still makes no folder.
    workspace().Projects_Dir = dir.file("elsewhere");
    // Drops the name left over from the refused attempt, so this time the file dialog opens and is
    // cancelled.
    desktop.file_names.clear();
    window->LbButton1Click();
    EXPECT_EQ(desktop.texts_of("open").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("GSD_File")));
}

TEST_F(Slave_List_Window, ModifyChangesTheSelectedSlaveAndItsNode) {
    Save_Project(7, {slave(1, "A"), slave(2, "B")});
    // Modify looks for the slave's GSD copy first, and without this file no dialog would open.
    dir.write("GSD_File/B.gsd", "gsd");
    Open(7);
    // Two rules the slave dialog knows nothing about. They have to outlive the modify.
    window->Devices[1].BACnet_Object_Read_List->resize(2);
    Select(window->NODE_ORIG->child(1)->child(0));
    window->LbButton2Click();
    EXPECT_TRUE(dialog.primed.empty());  // a detail line is no slave

    Select(window->NODE_ORIG->child(1));
    dialog.typed_id = "12";
    window->LbButton2Click();
    ASSERT_EQ(dialog.primed.size(), 1u);
    // The dialog starts from the stored address 2, not from the 12 that is typed afterwards.
    EXPECT_EQ(dialog.primed[0].E_ID, "2");
    EXPECT_EQ(window->IND_NODO, 1);
    EXPECT_EQ(window->Devices[1].ID, 12);
    EXPECT_EQ(window->Devices[1].BACnet_Object_Read_List->size(), 2u);
    // The node takes its name from the GSD model returned by the dialog, so "B" turns into "New",
    // and the detail lines are renewed with it.
    EXPECT_EQ(Slave_Nodes()[1], "New" + T(174) + "12");
    EXPECT_EQ(window->NODE_ORIG->child(1)->child(0)->text(0).toStdString(), T(176) + "New");
}

TEST_F(Slave_List_Window, ModifyOfASlaveWhoseGsdCopyIsMissingOpensNoDialog) {
    // The slave refers to A.gsd, but no such file is written.
    Save_Project(17, {slave(1, "A")});
    Open(17);
    Select(window->NODE_ORIG->child(0));
    window->LbButton2Click();
    EXPECT_TRUE(dialog.primed.empty());
    EXPECT_EQ(desktop.errors().size(), 1u);
}

TEST_F(Slave_List_Window, CanopenTablesNeedOneSlave) {
    TFSet_SDO_Server_Access table;
    FSet_SDO_Server_Access = &table;
    Open(8);
    auto* button = window->findChild<QPushButton*>("Btn_SDO_Server");
    // The list is still empty, so the click gives an error instead of opening the table.
    button->click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{T(396)}));
    // Counts how often this dialog was shown, judged by its recorded name.
    const auto opened = [this] {
        return std::count(modals.shown.begin(), modals.shown.end(), "FSet_SDO_Server_Access");
    };
    EXPECT_EQ(opened(), 0);

    // Added straight to the list without touching the tree, so there is a slave but no line for it
    // to select.
    window->Devices.push_back(slave(1, "A"));
    button->click();  // no slave selected: the table opens all the same
    EXPECT_EQ(opened(), 1);
    FSet_SDO_Server_Access = nullptr;
}

TEST_F(Slave_List_Window, BacnetRulesTravelThroughTheDialogsGrids) {
    TFBACnetSetAccess access;
    platform::Grid* read = access.ACG_BACnet_in_Read;
    FBACnetSetAccess = &access;
    Save_Project(7, {slave(1, "A")});
    Open(7);
    auto& rules = *window->Devices[0].BACnet_Object_Read_List;
    rules.resize(3);
    // The rules are named T0, T1 and T2, so the survivors can be told apart after the dialog.
    for (int i = 0; i < 3; ++i) rules[i].DataType = "T" + std::to_string(i);
    window->Devices[0].Num_Inp = 4;

    modals.actions.push_back([read](QDialog& d) {
        // The cell is addressed by column and then row, so this blanks the type of the second
        // rule. Reading the grid back stops at that row: T2 in the third row is lost too, and only
        // T0 remains.
        read->set_cell(1, 2, "");
        static_cast<TFDialog&>(d).Set_Modal_Result(1);
    });
    Select(window->NODE_ORIG->child(0));
    window->findChild<QPushButton*>("Btn_Set_BACnet_Access")->click();
    EXPECT_EQ(access.NByte_IN, 4);
    EXPECT_FALSE(access.Only_View);
    ASSERT_EQ(window->Devices[0].BACnet_Object_Read_List->size(), 1u);
    EXPECT_EQ((*window->Devices[0].BACnet_Object_Read_List)[0].DataType, "T0");
    // The write list was never filled. It must come back present but empty.
    EXPECT_TRUE(window->Devices[0].BACnet_Object_Write_List->empty());
    FBACnetSetAccess = nullptr;
}

TEST_F(Slave_List_Window, IEC61850VariablesTravelThroughTheDialogsGrid) {
    TFIEC61850_Variables access;
    platform::Grid* grid = access.ACG;
    FIEC61850_Variables = &access;
    Save_Project(14, {slave(1, "A"), slave(2, "B")});
    Open(14);
    TIEC61850_Server first;
    first.Name = "Voltage";
    first.Position = "3";
    first.Mnemonic = "U";
    TIEC61850_Server second = first;
    second.Name = "Current";
    // The second slave gets the variables, so a dialog that always worked on the first one would
    // be noticed.
    window->Devices[1].IEC61850_Server_List = std::vector<TIEC61850_Server>{first, second};
    window->Devices[1].Num_Inp = 6;
    window->Devices[1].Num_Out = 3;

    std::vector<std::string> seen;
    modals.actions.push_back([&](QDialog& d) {
        // Columns 2, 7 and 13 of row 1 hold name, position and mnemonic. Row 2 holds the second
        // variable, and the empty row 3 shows that the grid ends there.
        seen = {grid->cell(2, 1), grid->cell(7, 1), grid->cell(13, 1), grid->cell(2, 2), grid->cell(2, 3)};
        grid->set_cell(2, 2, "");  // the second variable loses its name: no row any more
        static_cast<TFDialog&>(d).Set_Modal_Result(1);
    });
    Select(window->NODE_ORIG->child(1));
    window->findChild<QPushButton*>("Btn_Set_IEC61850_Access")->click();
    EXPECT_EQ(seen, (std::vector<std::string>{"Voltage", "3", "U", "Current", ""}));
    // The byte counts come from the selected slave and differ, so swapping inputs and outputs
    // would fail.
    EXPECT_EQ(access.NByte_IN, 6);
    EXPECT_EQ(access.NByte_OUT, 3);
    EXPECT_FALSE(access.Only_View);
    EXPECT_EQ(*window->Devices[1].IEC61850_Server_List, std::vector<TIEC61850_Server>{first});
    // The first slave may have no list or an empty one, but it must not receive the variables of
    // the second.
    EXPECT_FALSE(window->Devices[0].IEC61850_Server_List && !window->Devices[0].IEC61850_Server_List->empty());

    // Cancel keeps the slave's variables as they were.
    modals.actions.push_back([&](QDialog&) { grid->set_cell(2, 1, "Changed"); });
    window->findChild<QPushButton*>("Btn_Set_IEC61850_Access")->click();
    EXPECT_EQ(*window->Devices[1].IEC61850_Server_List, std::vector<TIEC61850_Server>{first});
    FIEC61850_Variables = nullptr;
}

TEST_F(Slave_List_Window, MqttTopicsTravelThroughTheDialogsGrids) {
    TFMQTT_Set_Topic access;
    platform::Grid* pub = access.ACG_Pub;
    platform::Grid* sub = access.ACG_Sub;
    FMQTT_Set_Topic = &access;
    Save_Project(15, {slave(4, "A")});
    Open(15);
    TMQTT_Publish published;
    published.Topic = "plant/temp";
    published.Position = "2";
    published.Mnemonic = "T";
    TMQTT_Subscribe subscribed;
    subscribed.Topic = "plant/set";
    subscribed.Port = "1883";
    subscribed.Mnemonic = "S";
    window->Devices[0].MQTT_Publish_List = std::vector<TMQTT_Publish>{published};
    window->Devices[0].MQTT_Subscribe_List = std::vector<TMQTT_Subscribe>{subscribed};
    // The counts differ from each other, so exchanged directions would show up in the dialog.
    window->Devices[0].Num_Inp = 10;
    window->Devices[0].Num_Out = 20;

    std::vector<std::string> seen;
    modals.actions.push_back([&](QDialog& d) {
        // Topic, position and mnemonic of the publish grid, then topic, port and mnemonic of the
        // subscribe grid. The two grids use different columns for them.
        seen = {pub->cell(1, 1), pub->cell(7, 1), pub->cell(18, 1), sub->cell(1, 1), sub->cell(9, 1), sub->cell(15, 1)};
        // Row 2 was empty, so filling its topic adds a second entry on the way back.
        pub->set_cell(1, 2, "plant/added");
        sub->set_cell(1, 1, "");  // the subscription goes
        static_cast<TFDialog&>(d).Set_Modal_Result(1);
    });
    Select(window->NODE_ORIG->child(0));
    window->findChild<QPushButton*>("Btn_Set_MQTT_Access")->click();
    EXPECT_EQ(seen, (std::vector<std::string>{"plant/temp", "2", "T", "plant/set", "1883", "S"}));
    EXPECT_EQ(access.Byte_IN, 10);
    EXPECT_EQ(access.Byte_OUT, 20);
    EXPECT_FALSE(access.Only_View);
    const std::vector<TMQTT_Publish>& topics = *window->Devices[0].MQTT_Publish_List;
    ASSERT_EQ(topics.size(), 2u);
    // The untouched row must come back equal in all its fields, including those the test never
    // looks at in the grid.
    EXPECT_EQ(topics[0], published);
    EXPECT_EQ(topics[1].Topic, "plant/added");
    EXPECT_TRUE(window->Devices[0].MQTT_Subscribe_List->empty());
    FMQTT_Set_Topic = nullptr;
}

TEST_F(Slave_List_Window, EachModelShowsItsAccessButtonsInOrder) {
    const std::vector<std::string> all = {
        "Btn_Set_BACnet_Access", "Btn_SDO_Server",          "Btn_SDO_Client",       "Btn_PDO",
        "Btn_EDS_CANopen",       "Btn_CAN_Receive",         "Btn_CAN_Receive_Info", "Btn_CAN_Send",
        "Btn_CAN_Send_Info",     "Btn_Set_IEC61850_Access", "Btn_Set_MQTT_Access"};
    const std::vector<std::string> canopen = {"Btn_SDO_Server", "Btn_SDO_Client", "Btn_PDO", "Btn_EDS_CANopen"};
    const std::vector<std::string> can = {"Btn_CAN_Receive", "Btn_CAN_Receive_Info", "Btn_CAN_Send",
                                          "Btn_CAN_Send_Info"};
    // Each model number is paired with the buttons it shows, listed from top to bottom. An empty
    // list means that none of the access buttons may appear.
    const std::map<int, std::vector<std::string>> shown = {
        {0, {}},
        {1, {}},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, {}},
        {7, {"Btn_Set_BACnet_Access"}},
        {8, canopen},
        {9, {}},
        {10, {}},
        {11, can},
        {12, can},
        {13, canopen},
        {14, {"Btn_Set_IEC61850_Access"}},
        {15, {"Btn_Set_MQTT_Access"}},
        {16, {}},
        {17, {}},
        {1006, {}},
        {19, {}},
    };
    for (const auto& [model, expected] : shown) {
        SCOPED_TRACE(model);
        Open(model);
        // Position comes first in the pair, so sorting puts the buttons in the order in which they
        // appear on screen.
        std::vector<std::pair<int, std::string>> visible;
        for (const std::string& name : all) {
            auto* button = window->findChild<QPushButton*>(QString::fromStdString(name));
            ASSERT_NE(button, nullptr) << name;
            if (!button->isHidden()) visible.push_back({button->y(), name});
        }
        std::sort(visible.begin(), visible.end());
        std::vector<std::string> names;
        for (size_t i = 0; i < visible.size(); ++i) {
            names.push_back(visible[i].second);
            // Visible buttons stand 32 apart from 241 with no gaps for hidden ones: four CAN
            // buttons lie at 241, 273, 305 and 337.
            EXPECT_EQ(visible[i].first, 241 + 32 * int(i)) << visible[i].second;
        }
        EXPECT_EQ(names, expected);
    }
}

TEST_F(Slave_List_Window, CanFramesOfTheSlaveOfADetailLine) {
    TFCAN_Rec_Frames frames;
    platform::Grid* sga = frames.sga;
    FCAN_Rec_Frames = &frames;
    Save_Project(11, {slave(1, "A"), slave(5, "B")});
    Open(11);
    QString caption;
    modals.actions.push_back([sga, &caption](QDialog& d) {
        caption = d.windowTitle();
        // In this grid column 1 takes the frame's ID and column 5 its mnemonic. Filling row 1
        // makes one frame.
        sga->set_cell(1, 1, "256");
        sga->set_cell(5, 1, "Speed");
        static_cast<TFDialog&>(d).Set_Modal_Result(1);
    });
    // A detail line of the second slave. Unlike remove and modify, the CAN buttons accept it and
    // work on the slave above it.
    Select(window->NODE_ORIG->child(1)->child(3));
    window->findChild<QPushButton*>("Btn_CAN_Receive")->click();
    // The caption shows the slave's address 5, not its index 1 in the list.
    EXPECT_EQ(caption.toStdString(), T(991) + "5");
    EXPECT_EQ(window->Devices[1].Num_Rec_Frames_CAN, 1);
    EXPECT_EQ(window->Devices[1].Def_Rec_Frame_CAN[0].Menmonic, "Speed");
    EXPECT_EQ(window->Devices[0].Num_Rec_Frames_CAN, 0);
    FCAN_Rec_Frames = nullptr;
}

TEST_F(Slave_List_Window, ByteMapOfTheSlavesReceiveFrames) {
    TFRec_Info map;
    FRec_Info = &map;
    Save_Project(11, {slave(5, "B")});
    Open(11);
    Device& d = window->Devices[0];
    // Three output bytes give the byte boxes four entries: "None" at index 0, then 1, 2 and 3.
    d.Num_Out = 3;
    d.Num_Rec_Frames_CAN = 2;
    d.Def_Rec_Frame_CAN[0].Cob_ID = "256";
    d.Def_Rec_Frame_CAN[0].Dimension = "2";
    // The first two data bytes use slave bytes 1 and 3, the rest stay at "0". Just the first is
    // changed in the dialog, so the 3 must survive.
    d.Def_Rec_Frame_CAN[0].Def_Byte = {"1", "3", "0", "0", "0", "0", "0", "0"};
    d.Def_Rec_Frame_CAN[1].Cob_ID = "300";
    modals.actions.push_back([&map](QDialog& dialog) {
        EXPECT_EQ(map.LB_CobID->count(), 2);
        EXPECT_EQ(map.LB_CobID->item(1)->text(), "300");
        EXPECT_EQ(map.CB_Byte[0]->count(), 4);  // "None" and the slave's three output bytes
        EXPECT_EQ(map.CB_Byte[1]->currentText(), "3");
        map.CB_Byte[0]->setCurrentIndex(2);
        // Qt sends activated only for a choice made by the user and not for setCurrentIndex, so
        // the test sends it itself. Index 2 is slave byte 2.
        emit map.CB_Byte[0]->activated(2);
        static_cast<TFDialog&>(dialog).Set_Modal_Result(1);
    });
    Select(window->NODE_ORIG->child(0));
    window->findChild<QPushButton*>("Btn_CAN_Receive_Info")->click();
    EXPECT_EQ(map.windowTitle().toStdString(), T(1015) + "5");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[0], "2");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[1], "3");
    FRec_Info = nullptr;
}

TEST_F(Slave_List_Window, EdsFileGoesToTheChosenName) {
    std::vector<std::string> written;
    // Replaces the real writer, so the test sees the requested name without creating a file. The
    // lambda refers to the local vector, so it has to be removed before the test ends.
    Set_EDS_File_Writer([&](const std::string& name) {
        written.push_back(name);
        return platform::Status();
    });
    Open(13);
    auto* button = window->findChild<QPushButton*>("Btn_EDS_CANopen");
    // No name is queued yet: the save dialog opens, is cancelled, and the writer must not be
    // called.
    button->click();  // cancelled
    desktop.file_names.push_back(dir.file("out.eds"));
    button->click();
    EXPECT_EQ(written, (std::vector<std::string>{dir.file("out.eds")}));
    // Both clicks opened a save dialog, yet only the second one led to a written file.
    EXPECT_EQ(desktop.texts_of("save").size(), 2u);
    Set_EDS_File_Writer(nullptr);
}

}  // namespace
