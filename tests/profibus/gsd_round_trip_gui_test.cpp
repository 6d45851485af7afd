/*
 * Runs each vendor GSD file through the slave list window and the slave dialog and compares the
 * saved files byte for byte. The modal dialogs are answered by actions queued beforehand, in the
 * order in which the windows open, so an action must be in the queue before the call that shows
 * its dialog. The first pass adds a slave with changed parameters and saves; the second loads it
 * in a new showing, confirms it through Modify and saves again.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/ui/grid.h"
#include "profibus/network_files.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "profibus/ui/TFProfi_Dev.h"
#include "support/app_windows_fixture.h"

// Every vendor GSD file of the test data through the real slave list window
// and slave dialog: added with parameters changed, saved, loaded again,
// opened with Modify and confirmed. What was saved is saved again unchanged.
namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator promises no order, which would otherwise let the order of the
// tests vary from machine to machine.
std::vector<std::string> Vendor_Gsd_Files() {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(Test_Data_Dir() + "/gsd"))
        if (entry.path().filename() != "README.md") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Picks the last value a parameter grid offers (or its maximum) and applies it.
void Change_First_Parameter(platform::Grid* parameters, platform::Grid* values, QLineEdit* value, QLabel* maximum,
                            const std::function<void()>& select, const std::function<void(int)>& pick,
                            const std::function<void()>& apply) {
    // Row 0 is the heading, so fewer than two rows mean there is no parameter to change.
    if (parameters->row_count() < 2) return;
    // select() is given no row, so the current cell has to be set before it.
    parameters->set_current_cell(1, 2);
    select();
    if (values->row_count() > 1)
        pick(values->row_count() - 1);
    else
        value->setText(maximum->text());
    apply();
}

class Gsd_Round_Trip : public App_Windows_Test, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { saved_ = workspace(); }
    void TearDown() override {
        // The base class tears down first, still seeing the test's workspace; the saved one is put
        // back last.
        App_Windows_Test::TearDown();
        workspace() = saved_;
    }
    std::map<std::string, std::string> Saved_Files() const {
        const Network_Files files = Network_Files_Of(workspace(), 7);
        std::map<std::string, std::string> saved;
        for (const std::string& path : {files.Net_Profi_File, files.Rule_File}) {
            // Read as binary so that nothing is translated before the comparison. A file that
            // cannot be opened gives an empty text, which the test rejects after the first save.
            std::ifstream in(path, std::ios::binary);
            saved[path] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return saved;
    }
    Workspace saved_;
};

TEST_P(Gsd_Round_Trip, AddSaveLoadModifyOkKeepsTheFilesByteForByte) {
    Start(7);
    workspace().Project_Dir = dir.file("PROJECTS/plant");
    set_files(workspace());
    desktop.file_names.push_back(GetParam());
    modals.actions.push_back([](QDialog& d) {
        ASSERT_EQ(&d, FProfi_Dev);
        TFProfi_Dev& dev = *FProfi_Dev;
        dev.ASG_Ava->set_current_cell(1, 1);
        dev.SpeedButton3Click();
        dev.E_ID->setText("12");
        dev.E_ID_Modbus->setText("3");
        dev.CB_En_Modbus_TO->setChecked(true);
        dev.E_TO_Modbus->setText("250");
        dev.AdvPageControl1->setCurrentWidget(dev.AdvTabSheet4);
        Change_First_Parameter(
            dev.ACG_User_Prm, dev.ACG_User_Prm_Values, dev.E_New_User_Prm_Val, dev.L_User_Prm_Max_Val,
            [&] { dev.ACG_User_PrmClick(); }, [&](int row) { dev.ACG_User_Prm_ValuesClick(row); },
            [&] { dev.LbButton4Click(false); });
        dev.AdvPageControl1->setCurrentWidget(dev.AdvTabSheet2);
        // The dialog may have refused the module, in which case the grid holds its heading at most
        // and this part is skipped.
        if (dev.ACG_Sel_Prm->row_count() > 1) {
            dev.ACG_Sel_Prm->set_current_cell(1, 1);
            dev.ACG_Sel_PrmClick();
            Change_First_Parameter(
                dev.ACG_Prm_Module, dev.ACG_Prm_Values, dev.E_New_Prm_Value, dev.L_PRM_Max_Value,
                [&] { dev.ACG_Prm_ModuleClick(); }, [&](int row) { dev.ACG_Prm_ValuesClick(row); },
                [&] { dev.LbButton2Click(false); });
        }
        dev.Btn_OK->click();
    });
    FPROFI_Network->LbButton1Click();
    ASSERT_EQ(FPROFI_Network->Devices.size(), 1u)
        << "the slave was not added: " << ::testing::PrintToString(modals.shown)
        << ::testing::PrintToString(desktop.errors()) << ::testing::PrintToString(desktop.texts_of("notice"));
    FPROFI_Network->bitbtn1Click();
    // A module the dialog refuses is reported there; from here on nothing may go wrong.
    desktop.shown.clear();
    const std::map<std::string, std::string> first = Saved_Files();
    for (const auto& [path, bytes] : first) ASSERT_FALSE(bytes.empty()) << path;
    const std::string& net_profi = first.at(Network_Files_Of(workspace(), 7).Net_Profi_File);
    // Shows that an edit made in the dialog reached the file, so the later comparison is not
    // between two sets of untouched defaults.
    EXPECT_NE(net_profi.find("<TO_Modbus>250</TO_Modbus>"), std::string::npos) << net_profi;

    // Loaded again by a new showing of the window, the slave opened with Modify and confirmed.
    modals.actions.push_back([](QDialog& d) {
        ASSERT_EQ(&d, FPROFI_Network);
        ASSERT_EQ(FPROFI_Network->NODE_ORIG->childCount(), 1);
        FPROFI_Network->TW->setCurrentItem(FPROFI_Network->NODE_ORIG->child(0));
        // Later, so that the driver is free to answer the slave dialog that Modify opens.
        QTimer::singleShot(0, FPROFI_Network, [] {
            // LbButton2Click opens the slave dialog and comes back once that is closed, so the
            // save in the next line already holds the confirmed slave.
            FPROFI_Network->LbButton2Click();
            FPROFI_Network->bitbtn1Click();
        });
    });
    modals.actions.push_back([](QDialog& d) {
        ASSERT_EQ(&d, FProfi_Dev);
        FProfi_Dev->Btn_OK->click();
    });
    FPROFI_Network->ShowModal();

    EXPECT_EQ(desktop.errors(), std::vector<std::string>{});
    const std::vector<std::string> shown(modals.shown.end() - 2, modals.shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"FPROFI_Network", "FProfi_Dev"}));
    const std::map<std::string, std::string> again = Saved_Files();
    for (const auto& [path, bytes] : first)
        EXPECT_TRUE(again.at(path) == bytes) << path << " changed:\n" << again.at(path);
}

INSTANTIATE_TEST_SUITE_P(VendorFiles, Gsd_Round_Trip, ::testing::ValuesIn(Vendor_Gsd_Files()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // A test name may hold letters, digits and underscores, so
                             // EASY4711.gsd becomes EASY4711_gsd. The cast matters because isalnum
                             // is undefined for negative char values.
                             std::string name = fs::path(info.param).filename().string();
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
