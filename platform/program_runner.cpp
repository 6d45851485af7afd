#include "platform/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {
namespace {

std::atomic<int> time_limit_ms{150000};

// A program left running at the limit is still our child: wait for it in the
// background so that it does not linger as a zombie once it ends.
void reap_later(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

int program_time_limit_ms() { return time_limit_ms.load(); }
void set_program_time_limit_ms(int limit_ms) { time_limit_ms.store(limit_ms); }

Program_Run Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, unsigned char /*tipo*/,
                          const std::string& working_dir) {
    std::vector<std::string> words;
    words.reserve(Parameter.size() + 1);
    words.push_back(NomeSW);
    words.insert(words.end(), Parameter.begin(), Parameter.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, NomeSW.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {Program_Run::Outcome::Not_Started, rc, 0, 0};

    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(time_limit_ms.load());
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            Program_Run ended{Program_Run::Outcome::Ended, 0, 0, 0};
            if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
            return ended;
        }
        // The child is gone without a status we could read: nothing says it failed.
        if (r < 0 && errno != EINTR) return {Program_Run::Outcome::Ended, 0, 0, 0};
        if (std::chrono::steady_clock::now() - start >= limit) {
            reap_later(pid);
            return {Program_Run::Outcome::Still_Running, 0, 0, 0};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace platform
