/*
 * Drives the Profibus offset dialog through its grids and OK button, on a project folder holding
 * two slaves, Valve with two input bytes and one output byte and Pump with one input byte. Saved
 * offsets are read back through Load_Offset_Map, so the tests check the file and not the window's
 * own copy. The workspace and the model type are shared by the whole process, so the fixture
 * changes them before the window is built and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/model_type.h"
#include "app/workspace.h"
#include "numbered_texts.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"
#include "profibus/def_offset_file.h"
#include "profibus/ui/TFDefOffset.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

class Def_Offset_Window : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ws_ = workspace();
        workspace().Project_Dir = dir.path();
        // Project_Dir has to be set first, so that the file names follow the temporary folder.
        set_files(workspace());
        Set_Model_Type_For_Test(4);
        dir.write("Net_Profi.xml",
                  "<NETWORK_PROFIBUS><Device><ID>3</ID><Num_Inp>2</Num_Inp><Num_Out>1</Num_Out><Model_N>Valve</Model_N>"
                  "</Device><Device><ID>5</ID><Num_Inp>1</Num_Inp><Num_Out>0</Num_Out><Model_N>Pump</Model_N>"
                  "</Device></NETWORK_PROFIBUS>");
        dir.write("pargen.xml", "<PARGEN><Num_Byte_IN>10</Num_Byte_IN><Num_Byte_OUT>20</Num_Byte_OUT></PARGEN>");
        // Built last: the window shows the project's slaves as soon as it is open, so both XML
        // files must exist by now.
        window = std::make_unique<TFDefOffset>();
        window->show();
    }
    void TearDown() override {
        // The window goes before the workspace it was opened on is put back.
        window.reset();
        workspace() = saved_ws_;
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    // A failed load is recorded as a test failure and yields an empty list, so the caller's size
    // check stops the test before it indexes anything.
    std::vector<TSlave_DN> Saved() {
        auto map = Load_Offset_Map(dir.file("Net_Profi.xml"), workspace().DefOffset_File);
        EXPECT_TRUE(map.ok());
        return map.ok() ? *map : std::vector<TSlave_DN>{};
    }

    Numbered_Texts texts;
    Temp_Dir dir;
    Fake_Desktop desktop;
    std::unique_ptr<TFDefOffset> window;

private:
    Workspace saved_ws_;
};

TEST_F(Def_Offset_Window, ShowsTheSlavesAndTheOffsetChoicesOfTheProject) {
    // One heading row plus two slaves; cells are addressed as column, then row.
    EXPECT_EQ(window->ACG_DN_Slaves->row_count(), 3);
    EXPECT_EQ(window->ACG_DN_Slaves->cell(3, 2), "Pump");
    EXPECT_EQ(window->Slave_Before_Select, 0);
    EXPECT_EQ(window->ACG_ByteIN->row_count(), 3);
    EXPECT_EQ(window->ACG_ByteIN->cell(1, 1), "None");
    // Model 4 sizes the input bytes' list by the array the other side receives.
    EXPECT_EQ(window->ACG_ByteIN->cells().column(1).items.back(), "19");
    EXPECT_EQ(window->ACG_ByteOUT->cells().column(1).items.back(), "9");
}

TEST_F(Def_Offset_Window, EditsOfEverySlaveAreSavedOnOk) {
    window->ACG_ByteIN->set_cell(1, 2, "4");
    window->ACG_ByteIN->set_cell(2, 2, "Temperature");
    // Row 2 is Pump. Switching slaves must keep what was just typed for Valve, which the saved
    // file shows later.
    window->ACG_DN_SlavesClick(2);
    window->ACG_ByteIN->set_cell(1, 1, "5");
    window->bitbtn1Click();
    EXPECT_EQ(window->ModalResult(), 1);
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].SL_ByteIN, (std::vector<std::string>{"None", "4"}));
    EXPECT_EQ(saved[0].SL_ByteIN_M[1], "Temperature");
    EXPECT_EQ(saved[1].SL_ByteIN, (std::vector<std::string>{"5"}));
}

TEST_F(Def_Offset_Window, OffsetUsedTwiceKeepsTheDialogOpenAndWritesNothing) {
    window->ACG_ByteIN->set_cell(1, 1, "3");
    // Valve's first input byte already holds offset 3, so giving it to Pump's makes the clash.
    window->ACG_DN_SlavesClick(2);
    window->ACG_ByteIN->set_cell(1, 1, "3");
    window->bitbtn1Click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(desktop.errors()[0].substr(0, 4), T(140));
    EXPECT_NE(window->ModalResult(), 1);
    EXPECT_FALSE(platform::file_exists(workspace().DefOffset_File));
}

}  // namespace
