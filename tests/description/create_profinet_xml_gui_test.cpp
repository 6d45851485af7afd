/*
 * Runs the button that creates the PROFINET description through the real windows, from the click
 * to the file on disk. A click first loads the slave list, then opens the file-name dialog, then
 * the save dialog, and writes the document into the folder chosen there. Modal actions and file
 * names are queued before the click, because the dialogs run inside it. The written bytes are
 * compared with a document built directly from the same project files, so these tests cover the
 * path to the file and not the XML itself.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "description/gsdml_writer.h"
#include "description/ui/TFProfinetFileName.h"
#include "platform/local_clock.h"
#include "support/app_windows_fixture.h"

namespace {

// Passes everything to the fake and keeps the save dialog's request, which the fake does not record.
class Save_Request_Desktop final : public platform::Desktop {
public:
    // Installs itself as the desktop for its lifetime, and the destructor puts the fake back. It
    // holds only a reference, so the fake must outlive it; a local in the test body meets this.
    explicit Save_Request_Desktop(Fake_Desktop& fake) : fake_(fake) { platform::set_desktop(this); }
    ~Save_Request_Desktop() override { platform::set_desktop(&fake_); }

    std::vector<platform::FileDialogRequest> saves;

    void show_error(const std::string& t) override { fake_.show_error(t); }
    void show_warning(const std::string& t) override { fake_.show_warning(t); }
    void show_notice(const std::string& t) override { fake_.show_notice(t); }
    bool ask_yes_no(const std::string& t) override { return fake_.ask_yes_no(t); }
    platform::Answer ask_yes_no_cancel(const std::string& t) override { return fake_.ask_yes_no_cancel(t); }
    std::optional<std::string> choose_file_to_open(const platform::FileDialogRequest& r) override {
        return fake_.choose_file_to_open(r);
    }
    std::optional<std::string> choose_file_to_save(const platform::FileDialogRequest& r) override {
        // Recorded before forwarding, so a request counts even when the fake answers with a
        // cancel.
        saves.push_back(r);
        return fake_.choose_file_to_save(r);
    }
    void open_url(const std::string& url) override { fake_.open_url(url); }

private:
    Fake_Desktop& fake_;
};

class Create_PROFINET_XML_Test : public App_Windows_Test {
protected:
    void SetUp() override {
        // The date is part of the file name: 7 March 2026 becomes 20260307, with month and day
        // padded to two digits.
        platform::set_clock_for_test([] { return platform::Local_Date_Time{2026, 3, 7, 9, 5, 0}; });
    }
    void TearDown() override {
        platform::set_clock_for_test({});
        App_Windows_Test::TearDown();
    }

    void Start_Project(int model) {
        Start(model);
        Number_Texts();
        dir.write("PROJECTS/pargen.xml",
                  "<Par_Gen><PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC></Par_Gen>");
        // The IDs stand in descending order, 12 before 3, so the file order is not already
        // ascending when the list is sorted.
        dir.write("PROJECTS/Net_Profi.xml",
                  "<NETWORK_PROFIBUS><Device><ID>12</ID><Num_Inp>4</Num_Inp><Num_Out>2</Num_Out></Device>"
                  "<Device><ID>3</ID><Num_Inp>1</Num_Inp><Num_Out>0</Num_Out></Device></NETWORK_PROFIBUS>");
    }

    // Types the user part and presses OK in the file-name dialog; the dialog stays open on a refusal.
    static Modal_Driver::Action type_and_ok(std::vector<std::string> attempts) {
        // The attempts are captured by value because the action runs later, when the caller's list
        // is gone.
        return [attempts](QDialog& d) {
            for (const std::string& text : attempts) {
                // An accepted name closes the dialog, and any attempts left are then skipped.
                if (!d.isVisible()) return;
                d.findChild<QLineEdit*>("E_XML_User")->setText(QString::fromStdString(text));
                d.findChild<QPushButton*>("Btn_OK")->click();
            }
        };
    }

    static std::string label(QDialog& d, const char* name) { return d.findChild<QLabel*>(name)->text().toStdString(); }

    // Reads the project files anew and sorts before building, so call it while they still hold
    // what the click read.
    std::string expected_document(int model) const {
        auto project = Load_PROFINET_Slaves(workspace().Pargen_File, workspace().Net_Profi_File);
        Sort_PROFINET_Slaves(project->PROFINET_Slaves);
        return Build_GSDML(Init_GSDML_Texts(model), *project);
    }

    // Separate from the project folder, so a test can demand that it stays empty.
    Temp_Dir target;
};

TEST_F(Create_PROFINET_XML_Test, WritesTheDescriptionUnderTheJoinedNameInTheChosenFolder) {
    Start_Project(6);
    Save_Request_Desktop recorder(desktop);
    std::string fixed;
    // Captures the name parts as the dialog opens, before the queued action types Line3.
    modals.describe = [&fixed](QDialog& d) {
        fixed = label(d, "L_XML_Fix1") + "|" + d.findChild<QLineEdit*>("E_XML_User")->text().toStdString() + "|" +
                label(d, "L_XML_Fix2");
        return "";
    };
    modals.actions = {type_and_ok({"Line3"})};
    desktop.file_names = {target.file("typed-name.txt")};
    // Text from an earlier use must be gone on opening, hence nothing between the two bars below.
    FProfinetFileName->E_XML_User->setText("left over");

    button("Btn_PROFINET_XML")->click();

    EXPECT_EQ(fixed, "GSDML-V2.31-Velmaro-DX59107||-20260307.xml");
    const std::string name = "GSDML-V2.31-Velmaro-DX59107_Line3-20260307.xml";
    ASSERT_EQ(recorder.saves.size(), 1u);
    EXPECT_EQ(recorder.saves[0].filter, "PROFINET XML (" + name + ")");
    EXPECT_EQ(recorder.saves[0].file_name, name);
    EXPECT_EQ(recorder.saves[0].initial_dir, workspace().Project_Dir);
    // Only the folder of the chosen path counts; its file name gives way to the joined one.
    EXPECT_FALSE(std::filesystem::exists(target.file("typed-name.txt")));
    EXPECT_EQ(target.read(name), expected_document(6));
    EXPECT_EQ(desktop.texts_of("notice"),
              std::vector<std::string>{"The file \"" + name + "\" is created in folder\n\r" + target.path()});
    EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(Create_PROFINET_XML_Test, FileNameDialogRefusesBlankMinusAndSlashAndKeepsTheText) {
    Start_Project(16);
    // "a b-c" breaks two rules but gives only #116, so the blank is reported before the minus. The
    // last attempt, an empty text, is accepted, which makes three errors from four attempts.
    modals.actions = {type_and_ok({"a b-c", "a-b", "a/b", ""})};
    desktop.file_names = {target.file("x.xml")};
    button("Btn_PROFINET_XML")->click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{"#116", "#117", "Error! Slash (\"/\") is not admitted"}));
    // With an empty user part the underscore is dropped too: DX59117-20260307, against
    // DX59107_Line3-20260307.
    EXPECT_EQ(target.read("GSDML-V2.31-Velmaro-DX59117-20260307.xml"), expected_document(16));
}

TEST_F(Create_PROFINET_XML_Test, CancelInEitherDialogWritesNothing) {
    Start_Project(6);
    Save_Request_Desktop recorder(desktop);
    button("Btn_PROFINET_XML")->click();  // the file-name dialog is cancelled
    EXPECT_TRUE(recorder.saves.empty());
    // No file name is queued, so the save dialog returns without a choice.
    modals.actions = {type_and_ok({""})};
    button("Btn_PROFINET_XML")->click();  // the save dialog is cancelled
    // One request after two clicks: the first click never got as far as the save dialog.
    EXPECT_EQ(recorder.saves.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(target.path()));
    EXPECT_TRUE(desktop.texts_of("notice").empty());
    EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(Create_PROFINET_XML_Test, ABadSlaveListStopsBeforeAnyDialog) {
    Start_Project(6);
    dir.write("PROJECTS/Net_Profi.xml", "<NETWORK_PROFIBUS><Device><ID>x</ID></Device></NETWORK_PROFIBUS>");
    button("Btn_PROFINET_XML")->click();
    EXPECT_TRUE(modals.shown.empty());
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("ID \"x\" is not a decimal number"), std::string::npos);
}

TEST_F(Create_PROFINET_XML_Test, AFolderThatCannotBeWrittenIsAnErrorWithoutConfirmation) {
    Start_Project(6);
    modals.actions = {type_and_ok({""})};
    // The folders missing/sub do not exist under the target, so the file cannot be created there.
    desktop.file_names = {target.file("missing/sub/x.xml")};
    button("Btn_PROFINET_XML")->click();
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.texts_of("notice").empty());
}

}  // namespace

namespace {

TEST_F(App_Windows_Test, FileNameDialogTakesItsTextsAndCancelsWithoutACheck) {
    Start(6);
    // Must come before Set_Lang, which copies the numbered texts into the widgets.
    Number_Texts();
    TFProfinetFileName& d = *FProfinetFileName;
    d.Set_Lang();
    EXPECT_EQ(d.windowTitle(), "#108");
    EXPECT_EQ(d.findChild<QLabel*>("L_SW_Desc")->text(), "#109");
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "#110"}, {"Label2", "#111"}, {"Label4", "#112"}, {"Label5", "#113"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(d.findChild<QLabel*>(name)->text(), text) << name;
    EXPECT_EQ(d.Btn_OK->text(), "#114");
    EXPECT_EQ(d.Btn_Cancel->text(), "#115");
    EXPECT_EQ(d.size(), QSize(532, 193));

    modals.actions = {[](QDialog& dialog) {
        // OK would refuse this blank; Cancel closes without an error and leaves the text in place.
        dialog.findChild<QLineEdit*>("E_XML_User")->setText("a b");
        dialog.findChild<QPushButton*>("Btn_Cancel")->click();
    }};
    EXPECT_EQ(d.ShowModal(), TFDialog::Result_Cancel);
    EXPECT_TRUE(desktop.errors().empty());
    EXPECT_EQ(d.E_XML_User->text(), "a b");
}

}  // namespace
