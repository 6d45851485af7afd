/*
 * Runs Create_GSD_File against a temporary project folder and compares the file with what
 * Build_GSD_File gives for the same counts. The counts come from pargen.xml in the folder that the
 * shared workspace names as Project_Dir.
 */
#include "description/gsd_writer.h"

#include <gtest/gtest.h>

#include "app/workspace.h"
#include "support/temp_dir.h"

namespace {

class GSD_Writer : public ::testing::Test {
protected:
    void SetUp() override {
        // The workspace is shared with other tests, so its folder is put back in TearDown.
        saved_ = workspace().Project_Dir;
        workspace().Project_Dir = project.path();
    }
    void TearDown() override { workspace().Project_Dir = saved_; }

    Temp_Dir project;
    Temp_Dir out;

private:
    std::string saved_;
};

TEST_F(GSD_Writer, WritesTheCountsOfTheOpenProject) {
    project.write("pargen.xml", "<Par_Gen><Profi_NB_IN>100</Profi_NB_IN><Profi_NB_OUT>10</Profi_NB_OUT></Par_Gen>");
    ASSERT_TRUE(Create_GSD_File(out.file("gw.gsd")).ok());
    const std::string text = out.read("gw.gsd");
    // The length is the sum of both counts, 100 + 10.
    EXPECT_NE(text.find("\r\nMax_Data_Len=110\r\n"), std::string::npos);
    EXPECT_EQ(text, *Build_GSD_File({100, 10}));
}

TEST_F(GSD_Writer, CountsOfAnEarlierRunDoNotReachTheNextFile) {
    project.write("pargen.xml", "<Par_Gen><Profi_NB_IN>100</Profi_NB_IN><Profi_NB_OUT>10</Profi_NB_OUT></Par_Gen>");
    ASSERT_TRUE(Create_GSD_File(out.file("first.gsd")).ok());
    // Without the two elements both counts must be 0, not the 100 and 10 read before.
    project.write("pargen.xml", "<Par_Gen/>");
    ASSERT_TRUE(Create_GSD_File(out.file("second.gsd")).ok());
    EXPECT_EQ(out.read("second.gsd"), *Build_GSD_File({0, 0}));
}

TEST_F(GSD_Writer, AFailedRunLeavesTheOldFile) {
    out.write("gw.gsd", "old");
    // A negative count and then an unclosed element: both must fail before the old file is
    // touched.
    project.write("pargen.xml", "<Par_Gen><Profi_NB_IN>-1</Profi_NB_IN></Par_Gen>");
    EXPECT_FALSE(Create_GSD_File(out.file("gw.gsd")).ok());
    project.write("pargen.xml", "<Par_Gen>");
    EXPECT_FALSE(Create_GSD_File(out.file("gw.gsd")).ok());
    EXPECT_EQ(out.read("gw.gsd"), "old");
    project.write("pargen.xml", "<Par_Gen/>");
    EXPECT_FALSE(Create_GSD_File(out.file("no/such/folder/gw.gsd")).ok());
}

}  // namespace
