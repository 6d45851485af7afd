/*
 * Drives the dialogs behind the "New" and "open" buttons of the main window and checks the folders
 * on disk, the workspace and the labels afterwards. A test queues a callback in modals.actions and
 * then clicks the button; the callback receives the dialog while it is showing, fills it in and
 * closes it, so it has to be queued before the click. Values needed later are copied out of the
 * dialog inside the callback. Folders made after the program has started still count, because the
 * tests expect the dialogs to know them when they open.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <set>

#include "app/ui/TFOpenConf.h"
#include "app/ui/TFsaveproj.h"
#include "support/app_windows_fixture.h"

namespace fs = std::filesystem;

namespace {

// The program not yet started, for a test that prepares the folder first.
class Project_Dialogs_Before_Start : public App_Windows_Test {};

// Starts the program as model 17 before the test body runs, so a test that must prepare settings
// or folders ahead of the start uses the other fixture and calls Start itself.
class Project_Dialogs : public App_Windows_Test {
protected:
    void SetUp() override {
        Start(17);
        // Makes the texts show as their numbers, which is why the tests below compare with "#10"
        // or "#28" instead of wording.
        Number_Texts();
    }

    // Lists files and folders at all depths, relative to the projects folder. A set makes the
    // result independent of the order in which the file system returns entries; the iterator
    // throws if the folder itself is missing.
    std::set<std::string> everything_under_projects() const {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(projects()))
            found.insert(fs::relative(entry.path(), projects()).string());
        return found;
    }

    // Types a name into the new-configuration dialog and presses OK.
    static void type_and_ok(QDialog& dialog, const std::string& name) {
        // The cast is unchecked, so this helper may be queued only for a click that opens
        // TFsaveproj.
        auto& save = static_cast<TFsaveproj&>(dialog);
        save.E_New_Proj->setText(QString::fromStdString(name));
        save.Btn_OK->click();
    }
};

TEST_F(Project_Dialogs, NewConfigurationMakesItsFolderWithBinAndActivatesIt) {
    // The leading blank is deliberate: the name must reach the disk and the workspace untrimmed.
    modals.actions.push_back([](QDialog& d) { type_and_ok(d, " Demo 1"); });
    button("New")->click();

    EXPECT_TRUE(fs::is_directory(projects() + "/ Demo 1/bin"));
    // Comparing the whole set also shows that no extra file, such as an empty pargen.xml, is
    // created along with the two folders.
    EXPECT_EQ(everything_under_projects(), (std::set<std::string>{" Demo 1", " Demo 1/bin"}));
    const Workspace& ws = workspace();
    EXPECT_EQ(ws.Project_Name, " Demo 1");  // as typed, no leading backslash
    EXPECT_EQ(ws.Project_Dir, projects() + "/ Demo 1");
    EXPECT_EQ(ws.Pargen_File, projects() + "/ Demo 1/pargen.xml");
    EXPECT_EQ(main_window().L_Name_Conf->text(), "#10");
    EXPECT_EQ(main_window().L_Name_Conf_L2->text(), " Demo 1");
    EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(Project_Dialogs, RefusedNamesCreateNothingAndKeepTheDialogOpen) {
    // The existing folder that the rows "Demo" and "DEMO" must collide with.
    fs::create_directories(projects() + "/Demo/bin");
    const std::set<std::string> before = everything_under_projects();
    // A copy, not a reference, since it is compared with the live workspace after the dialog has
    // closed.
    const Workspace ws_before = workspace();

    struct Refusal {
        std::string name;
        std::string error;
    };
    // Each row pairs a name with the text number of its refusal: #28 for a name that is not
    // acceptable, #29 for one whose folder already exists.
    const std::vector<Refusal> refusals = {
        {"", "#28"},       {"..", "#28"},         {".", "#28"},       {"a/b", "#28"}, {"../outside", "#28"},
        {"x\\y", "#28"},   {"Plant\x01A", "#28"}, {"Esc\x1B", "#28"},  // the settings file could not hold the name
        {".Plant", "#28"},                   // a hidden folder, which Open Configuration would never offer again
        {"Demo", "#29"},   {"DEMO", "#29"},  // folder names do not differ by case
    };
    // Holds the expected error when the dialog is still visible after a refusal and "closed"
    // otherwise, so one comparison with expected_errors covers all rows and a mismatch shows which
    // name closed the dialog.
    std::vector<std::string> open_after_each;
    modals.actions.push_back([&](QDialog& d) {
        for (const Refusal& r : refusals) {
            type_and_ok(d, r.name);
            open_after_each.push_back(d.isVisible() ? r.error : "closed");
        }
        // The refusals leave the dialog open, so it has to be cancelled here for the click on
        // "New" to return.
        static_cast<TFsaveproj&>(d).Btn_Cancel->click();
    });
    button("New")->click();

    std::vector<std::string> expected_errors;
    for (const Refusal& r : refusals) expected_errors.push_back(r.error);
    EXPECT_EQ(desktop.errors(), expected_errors);
    EXPECT_EQ(open_after_each, expected_errors);
    EXPECT_EQ(everything_under_projects(), before);
    // "../outside" would land beside the projects folder, where everything_under_projects does not
    // look, so it needs its own check.
    EXPECT_FALSE(fs::exists(dir.file("outside")));
    EXPECT_EQ(workspace().Project_Name, ws_before.Project_Name);
    EXPECT_EQ(workspace().Project_Dir, ws_before.Project_Dir);
}

TEST_F(Project_Dialogs, OpenPreselectsTheActiveConfigurationIgnoringCaseAndActivatesTheChoice) {
    for (const char* name : {"Alpha", "beta", ".hidden"}) fs::create_directories(projects() + "/" + name);
    // The folder on disk is "beta"; the different case makes the preselection depend on a
    // comparison that ignores case.
    workspace().Project_Dir = projects() + "/BETA";

    std::string preselected;
    std::vector<std::string> listed;
    modals.actions.push_back([&](QDialog& d) {
        auto& open = static_cast<TFOpenConf&>(d);
        for (int i = 0; i < open.ListBox1->count(); ++i) listed.push_back(open.ListBox1->item(i)->text().toStdString());
        // Must be read before setCurrentRow below replaces the preselected row.
        preselected = open.ListBox1->currentItem()->text().toStdString();
        // The row is looked up by name, so the test does not depend on the order in which the
        // dialog lists the folders.
        open.ListBox1->setCurrentRow(
            static_cast<int>(std::find(listed.begin(), listed.end(), "Alpha") - listed.begin()));
        open.Btn_OK->click();
    });
    button("open")->click();

    // ".hidden" exists on disk but must not be offered. The set ignores the listing order.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), (std::set<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(preselected, "beta");
    const Workspace& ws = workspace();
    // A configuration chosen here is named with a leading backslash, whereas one made through
    // "New" keeps the name as typed; the folder path has no trace of the backslash in either case.
    EXPECT_EQ(ws.Project_Name, "\\Alpha");
    EXPECT_EQ(ws.Project_Dir, projects() + "/Alpha");
    EXPECT_EQ(ws.LoRaWAN_SetAccess_File, projects() + "/Alpha/LoRaWAN_SetAccess.xml");
    EXPECT_EQ(main_window().L_Name_Conf_L2->text(), "\\Alpha");
}

// A stored name finds its folder in any letter case at start, and Open
// Configuration then preselects that folder; a folder name that is not UTF-8
// could not be opened under the name shown, so it is not offered.
TEST_F(Project_Dialogs_Before_Start, LastProjectIsFoundInAnyLetterCaseAndPreselected) {
    // Written before Start, because the stored project name is read while the program starts.
    dir.write("Tessiro_PROFIm2Eth.xml",
              "<Conf_Settings><lastproj><projectname>\\plant a</projectname></lastproj></Conf_Settings>");
    // The byte E9 opens a three-byte UTF-8 sequence that never follows, which makes the last
    // folder name invalid UTF-8.
    for (const char* name : {"Other", "Plant A", "x\xE9"}) fs::create_directories(projects() + "/" + name + "/bin");
    Start(17);

    const Workspace& ws = workspace();
    EXPECT_EQ(ws.Project_Dir, projects() + "/Plant A");
    EXPECT_EQ(ws.Pargen_File, projects() + "/Plant A/pargen.xml");
    EXPECT_EQ(ws.Project_Name, "\\plant a");  // shown and stored as it was

    std::string preselected;
    std::vector<std::string> listed;
    modals.actions.push_back([&](QDialog& d) {
        auto& open = static_cast<TFOpenConf&>(d);
        for (int i = 0; i < open.ListBox1->count(); ++i) listed.push_back(open.ListBox1->item(i)->text().toStdString());
        // Without a preselection the string stays empty and the comparison below fails, instead of
        // the test crashing on a null item.
        if (open.ListBox1->currentItem()) preselected = open.ListBox1->currentItem()->text().toStdString();
        open.Btn_Cancel->click();
    });
    button("open")->click();
    EXPECT_EQ(preselected, "Plant A");
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), (std::set<std::string>{"Other", "Plant A"}));
}

TEST_F(Project_Dialogs, OpenWithNoConfigurationsActivatesNothing) {
    FOpenConf->Name_Conf = "Earlier";  // a name kept from an earlier showing
    // Starts as true so that the check below can pass only if the callback ran and found the
    // button disabled.
    bool ok_enabled = true;
    modals.actions.push_back([&](QDialog& d) {
        auto& open = static_cast<TFOpenConf&>(d);
        ok_enabled = open.Btn_OK->isEnabled();
        open.Btn_OK->click();  // does nothing: the driver then cancels the dialog
    });
    button("open")->click();

    EXPECT_FALSE(ok_enabled);
    EXPECT_EQ(workspace().Project_Name, "");
    EXPECT_EQ(workspace().Project_Dir, projects());
}

TEST_F(Project_Dialogs, CancelChangesNothing) {
    // Gives the open dialog something to choose, so the unchanged Project_Dir at the end is owed
    // to the cancel and not to an empty list.
    fs::create_directories(projects() + "/Alpha");
    modals.actions.push_back([](QDialog& d) {
        static_cast<TFsaveproj&>(d).E_New_Proj->setText("Beta");
        static_cast<TFsaveproj&>(d).Btn_Cancel->click();
    });
    button("New")->click();
    button("open")->click();  // closed as Cancel by the driver
    // The names appear in the order of the two clicks, which proves that both dialogs really
    // opened.
    EXPECT_EQ(modals.shown, (std::vector<std::string>{"Fsaveproj", "FOpenConf"}));
    EXPECT_FALSE(fs::exists(projects() + "/Beta"));
    EXPECT_EQ(workspace().Project_Dir, projects());
}

}  // namespace
