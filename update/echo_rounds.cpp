/*
 * Runs the echoes one by one in the caller's thread; an echo that ends in an error stops them at
 * once as failed, with ping_res still telling of the echo before it.
 */
#include "update/echo_rounds.h"

#include <chrono>
#include <thread>

namespace update {

Echo_Rounds_Result Send_Echo_Rounds(Pinger& pinger, const std::string& host, const std::function<void()>& idle,
                                    int limit_ms) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Echo_Rounds_Result result;
    int answered = 0;
    while (answered < 2) {
        const Echo_Result echo = pinger.Echo(host, Echo_Rounds_Timeout_ms, idle);
        if (echo.outcome == Echo_Outcome::Error) return {false, result.ping_res};
        // Not cleared between echoes: a later unanswered echo overwrites an answer.
        result.ping_res = echo.outcome == Echo_Outcome::Reply ? 1 : 2;
        if (result.ping_res == 1) ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (idle) idle();
        // Tested only after an echo, so one is sent even with a limit of 0.
        if (Clock::now() - start > std::chrono::milliseconds(limit_ms)) break;
    }
    result.passed = result.ping_res == 1;
    return result;
}

}  // namespace update
