#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The platform layer is what every subsystem builds on, so it may use the
// system, Qt and its libraries and itself, never a subsystem above it.
TEST(Platform_Layer, IncludesOnlyItsOwnHeaders) {
    const fs::path platform = fs::path(TESSIRO_TESTDATA_DIR).parent_path().parent_path() / "platform";
    ASSERT_TRUE(fs::is_directory(platform)) << platform;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(platform)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string directive = "#include \"";
            if (line.rfind(directive, 0) != 0) continue;
            const std::string header = line.substr(directive.size());
            EXPECT_EQ(header.rfind("platform/", 0), 0u) << entry.path().string() << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
