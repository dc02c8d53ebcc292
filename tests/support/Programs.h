#pragma once

#include "base/Clock.h"

#include <sys/types.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Pipstone {

/// What a test lacks of these programs on the path, said for a test to skip with, or nothing when all are there.
std::optional<std::string> MissingPrograms(std::initializer_list<const char*> programs);

/// Where a started program reads and writes instead of the test's own standard input and output.
struct StandardStreams {
    int Input = -1;
    int Output = -1;
    int Error = -1;
};

/// Starts a program found on the path, or at its path, with the standard streams that are given. Throws when it
/// cannot start.
pid_t Spawn(std::vector<std::string> arguments, StandardStreams streams = {});

/// Waits until what other programs do makes `condition` true, looking again and again, for at most `limit`. Gives
/// whether it came true.
template <class Condition>
bool Eventually(Condition condition, Seconds limit = 60s)
{
    constexpr Seconds Pause = 0.1s;
    for (Seconds waited{}; !condition(); waited += Pause) {
        if (waited > limit) {
            return false;
        }
        std::this_thread::sleep_for(Pause);
    }
    return true;
}

/// Runs a program to its end, and gives what it wrote, or nothing when it failed.
std::optional<std::string> RunProgram(std::vector<std::string> arguments);

} // namespace Pipstone
