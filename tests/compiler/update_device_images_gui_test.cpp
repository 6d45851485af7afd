#include <filesystem>

#include "app/workspace.h"
#include "support/app_windows_fixture.h"

namespace {

// Update Device with the project compiler the program installs.
class Update_Device_Images : public App_Windows_Test {};

TEST_F(Update_Device_Images, WritesTheImagesOfTheProjectThenOpensTheUpdateWindow) {
    Start(15);
    // No project open: the PROJECTS folder has no bin folder, so nothing is written and no update runs.
    button("LbButton2")->click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("bin does not exist"), std::string::npos) << desktop.errors()[0];
    EXPECT_TRUE(modals.shown.empty());

    desktop.shown.clear();
    std::filesystem::create_directories(projects() + "/bin");
    dir.write("PROJECTS/pargen.xml", "<Par_Gen><Profi_ID>2</Profi_ID><Profi_Baud>7</Profi_Baud></Par_Gen>");
    button("LbButton2")->click();
    EXPECT_TRUE(desktop.errors().empty());
    EXPECT_EQ(dir.read("PROJECTS/bin/bank.bin").size(), 2048u);
    EXPECT_EQ(dir.read("PROJECTS/bin/bank1.bin").size(), 2560u);
    EXPECT_EQ(modals.shown.size(), 1u);
}

}  // namespace
