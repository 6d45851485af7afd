/*
 * Checks how a GSDML file name is put together from a fixed first part, an optional user part and
 * a dated last part, and how the user part is checked. The folder helper and the confirmation text
 * are covered too.
 */
#include "description/gsdml_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(GSDML_File_Name, FixedPartsCarryTheCodeAndTheDateWithLeadingZeros) {
    EXPECT_EQ(GSDML_Name_First_Part("DX59107"), "GSDML-V2.31-Velmaro-DX59107");
    EXPECT_EQ(GSDML_Name_Last_Part({2026, 3, 7, 23, 59, 0}), "-20260307.xml");
    EXPECT_EQ(GSDML_Name_Last_Part({2026, 12, 21, 0, 0, 0}), "-20261221.xml");
}

TEST(GSDML_File_Name, UserPartJoinsWithOneUnderscore) {
    // A blank user part adds nothing, and "_A" brings its own underscore, so no second one is put
    // before it.
    const struct {
        const char* user;
        const char* name;
    } cases[] = {
        {"", "GSDML-V2.31-Velmaro-DX59107-20261221.xml"},
        {"   ", "GSDML-V2.31-Velmaro-DX59107-20261221.xml"},
        {"Line3", "GSDML-V2.31-Velmaro-DX59107_Line3-20261221.xml"},
        {"_A", "GSDML-V2.31-Velmaro-DX59107_A-20261221.xml"},
        {"A_B", "GSDML-V2.31-Velmaro-DX59107_A_B-20261221.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Join_GSDML_File_Name("GSDML-V2.31-Velmaro-DX59107", c.user, "-20261221.xml"), c.name) << c.user;
}

TEST(GSDML_File_Name, UserPartCheckLooksForBlankThenMinusThenSlash) {
    EXPECT_EQ(Check_GSDML_User_Part(""), User_Part_Check::Accepted);
    EXPECT_EQ(Check_GSDML_User_Part("a_b.c\\d:e"), User_Part_Check::Accepted);
    EXPECT_EQ(Check_GSDML_User_Part("   "), User_Part_Check::Has_Blank);
    // This text breaks all three rules; the blank is reported because it is looked for first.
    EXPECT_EQ(Check_GSDML_User_Part("a -b/"), User_Part_Check::Has_Blank);
    EXPECT_EQ(Check_GSDML_User_Part("a-b/"), User_Part_Check::Has_Minus);
    EXPECT_EQ(Check_GSDML_User_Part("a/b"), User_Part_Check::Has_Slash);
    // The explicit length keeps the zero byte in the view, and that byte is reported like a slash.
    EXPECT_EQ(Check_GSDML_User_Part(std::string_view("a\0b", 3)), User_Part_Check::Has_Slash);
}

TEST(GSDML_File_Name, OnlyTheFolderOfTheChosenPathCounts) {
    EXPECT_EQ(Folder_Of("/home/u/proj/whatever.xml"), "/home/u/proj");
    // Directly under the root the slash itself is the folder; a bare name has an empty one.
    EXPECT_EQ(Folder_Of("/top.xml"), "/");
    EXPECT_EQ(Folder_Of("plain.xml"), "");
}

TEST(GSDML_File_Name, ConfirmationNamesTheFileInQuotesAndTheFolderAfterALineFeedAndACarriageReturn) {
    EXPECT_EQ(GSDML_Created_Message("G.xml", "/p"), "The file \"G.xml\" is created in folder\n\r/p");
}

}  // namespace
