/*
 * Runs real child processes to check how a program is started, waited for and reported. Shell
 * scripts in a temporary folder play the program and leave their arguments, working folder or
 * process id in files there, which the test reads after the call. Between them the tests cover a
 * program that cannot start, one that ends in time and one that outlasts the limit. Elapsed times
 * are taken from a monotonic clock, with some slack on either side.
 */
#include "platform/program_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

class ProgramRunnerTest : public ::testing::Test {
protected:
    // The limit is set through a free function and outlives a test, so it is put back here, even
    // after a failed ASSERT.
    void TearDown() override { platform::set_program_time_limit_ms(150000); }

    // A stand-in updater that records its arguments (one per line) and its folder.
    std::string stand_in(const std::string& name, const std::string& body) {
        // The script needs the chmod below to be runnable; a file that is merely written is
        // refused with EACCES, as the plain.exe case expects.
        const std::string path = dir.write(name, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    Temp_Dir dir;
};

TEST_F(ProgramRunnerTest, ArgumentsArriveAsGivenWithoutAShell) {
    const std::string program =
        stand_in("TCP_59118_Update.exe",
                 "pwd > \"$(dirname \"$0\")/args.txt\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args.txt\"; done\n");
    // A shell would split, expand or run these: "my file.bin" would become two arguments and
    // $(touch pwned) would create a file.
    const std::vector<std::string> args = {"-f", "my file.bin", "$(touch pwned)", "a;b", "\"q\""};
    platform::Start_Program(program, args, 0, dir.path());
    EXPECT_EQ(dir.read("args.txt"), dir.path() + "\n-f\nmy file.bin\n$(touch pwned)\na;b\n\"q\"\n");
    // The program ran in this folder, so a touch carried out by a shell there would have left its
    // file here.
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(ProgramRunnerTest, ReturnsAtOnceWhenTheProgramCannotStart) {
    using Outcome = platform::Program_Run::Outcome;
    const auto start = Clock::now();
    const platform::Program_Run missing = platform::Start_Program(dir.file("missing.exe"), {}, 0);
    const std::string not_executable = dir.write("plain.exe", "data");
    const platform::Program_Run plain = platform::Start_Program(not_executable, {}, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    // The failed start itself is reported, with its errno value, and not as the exit code of a
    // child.
    EXPECT_EQ(missing.outcome, Outcome::Not_Started);
    EXPECT_EQ(missing.error_number, ENOENT);
    EXPECT_EQ(plain.outcome, Outcome::Not_Started);
    EXPECT_EQ(plain.error_number, EACCES);
}

TEST_F(ProgramRunnerTest, WaitsForTheProgramToEnd) {
    const std::string quick = stand_in("quick.exe", "sleep 0.3\nexit 259\n");
    auto start = Clock::now();
    const platform::Program_Run run = platform::Start_Program(quick, {}, 0);
    auto took = Clock::now() - start;
    EXPECT_EQ(run.outcome, platform::Program_Run::Outcome::Ended);
    EXPECT_EQ(run.exit_code, 259 % 256);  // only the low byte of an exit status survives
    EXPECT_EQ(run.signal, 0);
    // The script sleeps 300 ms: the lower bound shows that the call waited, the upper one that it
    // noticed the end promptly.
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(1500));
}

// The state letter of a process in /proc ('Z' for an unreaped zombie), or 0
// when the process no longer exists.
char Process_State(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // The name stands in parentheses and may contain some itself, so the last one counts: in "12
    // (a) b) S 1" the state S is two places after it.
    const size_t name_end = line.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= line.size() ? 0 : line[name_end + 2];
}

TEST_F(ProgramRunnerTest, AProgramStillRunningAtTheLimitIsLeftRunningAndReapedWhenItEnds) {
    platform::set_program_time_limit_ms(300);
    // exec keeps the shell's process id, so the recorded id is that of the sleep itself.
    const std::string slow = stand_in("slow.exe", "echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 1.2\n");
    const auto start = Clock::now();
    const platform::Program_Run run = platform::Start_Program(slow, {}, 0);
    const auto took = Clock::now() - start;
    EXPECT_EQ(run.outcome, platform::Program_Run::Outcome::Still_Running);
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(1000));

    const pid_t pid = std::stoi(dir.read("pid"));
    ASSERT_GT(pid, 0);
    // Signal 0 only asks whether the process exists. A zombie answers too, hence the look at its
    // state as well.
    EXPECT_EQ(::kill(pid, 0), 0) << "the program was stopped at the limit";
    const char running = Process_State(pid);
    EXPECT_TRUE(running != 0 && running != 'Z') << "state " << running;

    // Once it ends, nothing is left behind: not even a zombie answers kill -0.
    const auto give_up = Clock::now() + std::chrono::seconds(5);
    while (::kill(pid, 0) == 0 && Clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(::kill(pid, 0), 0) << "not reaped, state " << Process_State(pid);
    // The end came after about 1.2 s, so the program ran its course and was not stopped when the
    // call returned.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1100));
}

}  // namespace
