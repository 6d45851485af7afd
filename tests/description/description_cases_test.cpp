// Golden cases of the description writers. Each folder under cases/ holds the
// project files a writer reads, a file "writer" naming the writer ("gsd", or
// "gsdml" and the model), and either "expected" (the exact bytes of the file)
// or "expected_error" (a text the error message must contain).
// The EDS cases hold PDO_Access.xml and SDO_Server_Access.xml, read by the
// writer's own reader; the file is stamped 03-07-2026 02:05PM.
// TESSIRO_UPDATE_GOLDEN=1 rewrites "expected" from the current output, to be
// read line by line before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "description/eds_file.h"
#include "description/eds_writer.h"
#include "description/gsd_writer.h"
#include "description/gsdml_writer.h"
#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string cases_dir() { return Test_Data_Dir() + "/../description/cases"; }

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

platform::Result<std::string> run_writer(const fs::path& dir) {
    std::istringstream writer(read_all(dir / "writer"));
    std::string kind;
    int model = 6;
    writer >> kind >> model;
    const std::string pargen = (dir / "pargen.xml").string();
    if (kind == "gsd") {
        Gateway_Byte_Counts counts;
        if (platform::Status read = Read_Profi_NB_IO(pargen, counts); !read) return read.error();
        return Build_GSD_File(counts);
    }
    if (kind == "gsdml") {
        platform::Result<PROFINET_Project> project = Load_PROFINET_Slaves(pargen, (dir / "Net_Profi.xml").string());
        if (!project) return project.error();
        Sort_PROFINET_Slaves(project->PROFINET_Slaves);
        return Build_GSDML(Init_GSDML_Texts(model), *project);
    }
    if (kind == "eds") {
        platform::Result<EDS_Project> project =
            Read_EDS_Project((dir / "PDO_Access.xml").string(), (dir / "SDO_Server_Access.xml").string());
        if (!project) return project.error();
        return Build_EDS_File(*project, {2026, 3, 7, 14, 5, 0});
    }
    return platform::Result<std::string>::failure("unknown writer \"" + kind + "\"");
}

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(cases_dir()))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Description_Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Description_Case, GivesTheExpectedBytes) {
    const fs::path dir = fs::path(cases_dir()) / GetParam();
    const platform::Result<std::string> out = run_writer(dir);
    if (fs::exists(dir / "expected_error")) {
        ASSERT_FALSE(out.ok()) << "the writer gave a file";
        std::string wanted = read_all(dir / "expected_error");
        while (!wanted.empty() && (wanted.back() == '\n' || wanted.back() == '\r')) wanted.pop_back();
        EXPECT_NE(out.message().find(wanted), std::string::npos) << out.message();
        return;
    }
    ASSERT_TRUE(out.ok()) << out.message();
    const char* update = std::getenv("TESSIRO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") std::ofstream(dir / "expected", std::ios::binary) << *out;
    const std::string expected = read_all(dir / "expected");
    ASSERT_FALSE(expected.empty()) << "no expected file in " << dir;
    EXPECT_TRUE(*out == expected) << "output differs from " << (dir / "expected");
}

INSTANTIATE_TEST_SUITE_P(Cases, Description_Case, ::testing::ValuesIn(case_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
