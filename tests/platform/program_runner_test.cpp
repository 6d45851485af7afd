#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

#include "platform/program_runner.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

class ProgramRunnerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::set_program_time_limit_ms(150000); }

    // A stand-in updater that records its arguments (one per line) and its folder.
    std::string stand_in(const std::string& name, const std::string& body) {
        const std::string path = dir.write(name, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    Temp_Dir dir;
};

TEST_F(ProgramRunnerTest, ArgumentsArriveAsGivenWithoutAShell) {
    const std::string program =
        stand_in("TCP_59118_Update.exe", "pwd > \"$(dirname \"$0\")/args.txt\"\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args.txt\"; done\n");
    const std::vector<std::string> args = {"-f", "my file.bin", "$(touch pwned)", "a;b", "\"q\""};
    platform::Start_Program(program, args, 0, dir.path());
    EXPECT_EQ(dir.read("args.txt"), dir.path() + "\n-f\nmy file.bin\n$(touch pwned)\na;b\n\"q\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(ProgramRunnerTest, ReturnsAtOnceWhenTheProgramCannotStart) {
    const auto start = Clock::now();
    platform::Start_Program(dir.file("missing.exe"), {}, 0);
    const std::string not_executable = dir.write("plain.exe", "data");
    platform::Start_Program(not_executable, {}, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(ProgramRunnerTest, WaitsForTheEndButNotPastTheLimit) {
    const std::string quick = stand_in("quick.exe", "sleep 0.3\nexit 259\n");
    auto start = Clock::now();
    platform::Start_Program(quick, {}, 0);
    auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(1500));

    platform::set_program_time_limit_ms(300);
    const std::string slow = stand_in("slow.exe", "sleep 3\ntouch \"$(dirname \"$0\")/finished\" 2>/dev/null\n");
    start = Clock::now();
    platform::Start_Program(slow, {}, 0);
    took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    EXPECT_FALSE(std::filesystem::exists(dir.file("finished")));  // left running
}

}  // namespace
