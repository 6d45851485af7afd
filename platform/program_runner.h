#pragma once

#include <string>
#include <vector>

namespace platform {

// How long Start_Program waits for the program to end. Tests shorten it.
int program_time_limit_ms();
void set_program_time_limit_ms(int limit_ms);

// What became of a program that Start_Program was asked to run.
struct Program_Run {
    enum class Outcome { Not_Started, Ended, Still_Running };
    Outcome outcome = Outcome::Not_Started;
    int error_number = 0;  // Not_Started: why, as an errno value
    int exit_code = 0;     // Ended: the program's exit status, unless a signal ended it
    int signal = 0;        // Ended: the signal that ended it, 0 when it exited
};

// Starts the program with its arguments (no shell is involved, so no word of an
// argument can become a command) in the folder `working_dir`, then waits,
// looking every 10 ms, until it has ended or the time limit has passed. A
// program that cannot be started returns at once; one still running at the
// limit is left running (and reaped when it ends). The caller decides what the
// outcome means to the user.
// `tipo` 0 shows the program's window normally; other values ask for it hidden,
// which a Linux program cannot be told and so changes nothing.
Program_Run Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, unsigned char tipo,
                          const std::string& working_dir = "");

}  // namespace platform
