/*
 * Checks how language files are found, paged and matched with a flag picture. The file tests build
 * a temporary folder with names that should and should not qualify, then compare the whole result,
 * so an extra entry fails as well as a missing one. The paging test needs no files and works from
 * a count and a page number alone.
 */
#include "app/language_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(List_Language_Files, ListsWritablePlainLngFilesSortedIgnoringCase) {
    Temp_Dir dir;
    for (const char* name : {"italiano.lng", "Deutsch.lng", "English.lng", ".Hidden.lng", "notes.txt", "Shout.LNG",
                             "lng", "English.lng.bak"})
        dir.write(name, "STR1 = x\n");
    // With all three write bits gone the file is read-only, which keeps it out of the list
    // although its name fits.
    fs::permissions(dir.write("Locked.lng", "STR1 = x\n"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directory(dir.file("Folder.lng"));
    // The link is left out even though its target is a listed file.
    fs::create_symlink(dir.file("English.lng"), dir.file("Link.lng"));

    // The dot sorts before the letters, and "italiano" comes last with its small initial.
    // "Shout.LNG" is absent because the extension must be in small letters.
    EXPECT_EQ(List_Language_Files(dir.path()),
              (std::vector<std::string>{".Hidden.lng", "Deutsch.lng", "English.lng", "italiano.lng"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(List_Language_Files(dir.file("missing")).empty());
}

TEST(Language_Page_Of, PagesOfSix) {
    const struct {
        int count, page;
        int pages, first, shown;
        bool prev, next;
    } cases[] = {
        {7, 1, 2, 0, 6, false, true},  {7, 2, 2, 6, 1, true, false}, {6, 1, 1, 0, 6, false, false},
        {12, 2, 2, 6, 6, true, false}, {13, 2, 3, 6, 6, true, true}, {1, 1, 1, 0, 1, false, false},
        {0, 1, 0, 0, 0, false, false},
    };
    // Pages count from 1 but first is an index from 0. For 13 files on page 2 that means 3 pages,
    // first 6, 6 shown and both arrows; for 7 files on page 2 only 1 is shown and the next arrow
    // goes.
    for (const auto& c : cases) {
        const Language_Page page = Language_Page_Of(c.count, c.page);
        EXPECT_EQ(page.pages, c.pages) << c.count << " page " << c.page;
        EXPECT_EQ(page.first, c.first) << c.count << " page " << c.page;
        EXPECT_EQ(page.shown, c.shown) << c.count << " page " << c.page;
        EXPECT_EQ(page.prev_shown, c.prev) << c.count << " page " << c.page;
        EXPECT_EQ(page.next_shown, c.next) << c.count << " page " << c.page;
    }
}

TEST(Flag_Picture_File, OwnPictureThenTheDefaultThenNone) {
    Temp_Dir dir;
    EXPECT_EQ(Flag_Picture_File(dir.path(), "Deutsch"), "");
    const std::string fallback = dir.write("DefaultFlag.bmp", "BM");
    EXPECT_EQ(Flag_Picture_File(dir.path(), "Deutsch"), fallback);
    // The default picture is still in the folder, so this proves that the language's own picture
    // wins.
    const std::string own = dir.write("Deutsch.bmp", "BM");
    EXPECT_EQ(Flag_Picture_File(dir.path(), "Deutsch"), own);
}

TEST(Language_Of_File, DropsTheExtension) {
    EXPECT_EQ(Language_Of_File("Deutsch.lng"), "Deutsch");
    EXPECT_EQ(Language_Of_File(".lng"), "");
}

}  // namespace
