/*
 * Compiles each scanned sample project and compares the images it writes byte by byte with the
 * files in the project's expected folder. A case that carries an error text must instead fail with
 * that text in its message and leave no images. In update mode the folder is rewritten first and
 * then read back through the same comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/compile_case.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// TESSIRO_UPDATE_GOLDEN=1 rewrites expected/ from the compiler's output; the
// hand-derived checks in image_fields_test.cpp then vouch for the new bytes.
bool Updating_Golden() {
    const char* flag = std::getenv("TESSIRO_UPDATE_GOLDEN");
    return flag && std::string(flag) == "1";
}

class Golden_Images : public testing::TestWithParam<Compile_Case> {};

TEST_P(Golden_Images, UpdateDeviceWritesExactlyTheExpectedImages) {
    const Compile_Case& c = GetParam();
    Temp_Dir project;
    const Compile_Outcome outcome = Run_Compile_Case(c, project.path());
    if (!c.error.empty()) {
        ASSERT_FALSE(outcome.status.ok()) << "the broken project compiled";
        EXPECT_NE(outcome.status.message().find(c.error), std::string::npos) << outcome.status.message();
        EXPECT_TRUE(outcome.images.empty()) << "a failed compile wrote " << outcome.images.begin()->first;
        return;
    }
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    const fs::path expected_dir = fs::path(c.folder) / "expected";
    if (Updating_Golden()) {
        // Only a successful compile gets this far, so a failed one cannot erase the stored images.
        // Clearing the folder drops files no longer written.
        fs::remove_all(expected_dir);
        fs::create_directories(expected_dir);
        for (const auto& [name, bytes] : outcome.images) std::ofstream(expected_dir / name, std::ios::binary) << bytes;
    }
    const std::map<std::string, std::string> expected = Read_Folder(expected_dir.string());
    ASSERT_FALSE(expected.empty()) << "no expected images in " << expected_dir;
    for (const auto& [name, bytes] : expected) {
        const auto written = outcome.images.find(name);
        ASSERT_NE(written, outcome.images.end()) << name << " was not written";
        // Sizes come first so that the index below stays inside both strings.
        ASSERT_EQ(written->second.size(), bytes.size()) << name;
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(static_cast<uint8_t>(written->second[i]), static_cast<uint8_t>(bytes[i]))
                << name << " differs first at byte " << i;
    }
    // The loop above finds missing and changed images, this one finds extra ones.
    for (const auto& [name, bytes] : outcome.images)
        EXPECT_TRUE(expected.count(name)) << name << " was written but is not expected";
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden_Images, testing::ValuesIn(Scan_Compile_Cases()),
                         [](const testing::TestParamInfo<Compile_Case>& info) {
                             std::string name = info.param.name;
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so "a-b" and "a_b" would collide.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
