/*
 * Checks the lookup of a file or folder whose name may differ in case from the one asked for. Each
 * test fills a temporary folder and compares the name found with the one really on disk. The tests
 * need a file system that tells names apart by case, since one of them keeps three spellings side
 * by side.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace {

using platform::EntryKind;
using platform::find_name_ignoring_case;

TEST(FindNameIgnoringCase, FindsTheRealNameOfTheKindAsked) {
    Temp_Dir dir;
    dir.write("Sim59113.sim", "fw");
    dir.write("\xC3\x84nderung.gsd", "gsd");  // "Änderung.gsd"
    std::filesystem::create_directories(dir.file("Plant A"));
    dir.write("plant b", "a file, not a folder");

    struct Case {
        const char* asked;
        EntryKind kind;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"sim59113.sim", EntryKind::File, "Sim59113.sim"},
        {"SIM59113.SIM", EntryKind::File, "Sim59113.sim"},
        {"Sim59113.sim", EntryKind::File, "Sim59113.sim"},
        {"\xC3\xA4nderung.GSD", EntryKind::File, "\xC3\x84nderung.gsd"},  // beyond ASCII
        {"plant a", EntryKind::Folder, "Plant A"},
        {"plant a", EntryKind::File, std::nullopt},    // a folder is not a file
        {"Plant B", EntryKind::Folder, std::nullopt},  // nor a file a folder
        {"sim59114.sim", EntryKind::File, std::nullopt},
        {"../Sim59113.sim", EntryKind::File, std::nullopt},
        {"", EntryKind::File, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(find_name_ignoring_case(dir.path(), c.asked, c.kind), c.found) << c.asked;
    // A folder that does not exist counts as no match.
    EXPECT_EQ(find_name_ignoring_case(dir.file("no such folder"), "x", EntryKind::File), std::nullopt);
}

TEST(FindNameIgnoringCase, PrefersTheExactNameThenTheFirstInByteOrder) {
    Temp_Dir dir;
    dir.write("valve.GSD", "1");
    dir.write("Valve.gsd", "2");
    dir.write("VALVE.gsd", "3");
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "Valve.gsd"), "Valve.gsd");
    // No name matches exactly, so byte order decides: capitals come before small letters, which
    // puts VALVE.gsd ahead of Valve.gsd and valve.GSD.
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "valve.gsd"), "VALVE.gsd");
    EXPECT_EQ(platform::path_ignoring_case(dir.path(), "vAlVe.GsD"), dir.file("VALVE.gsd"));
    // Without a match the path is built from the name as asked.
    EXPECT_EQ(platform::path_ignoring_case(dir.path(), "none.gsd"), dir.file("none.gsd"));
}

TEST(FindNameIgnoringCase, ANameThatIsNotUtf8MatchesOnlyItself) {
    Temp_Dir dir;
    // A lone E9 byte is not valid UTF-8, so case folding cannot apply: even the capital A in the
    // next lookup prevents a match.
    dir.write("a\xE9.gsd", "latin-1 name");
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "a\xE9.gsd"), "a\xE9.gsd");
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "A\xE9.GSD"), std::nullopt);
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "a\xC3\xA9.gsd"), std::nullopt);
    EXPECT_FALSE(platform::same_name_ignoring_case("a\xE9", "a\xEF\xBF\xBD"));  // not via U+FFFD
    EXPECT_TRUE(platform::same_name_ignoring_case("Plant A", "pLANT a"));
}

}  // namespace
