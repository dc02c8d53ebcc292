/*
 * Looks for programs, starts them and collects their output through POSIX calls. `Spawn` returns
 * at once, and its caller must wait for the process. `RunProgram` builds on it, reading through a
 * pipe and waiting itself. Failing to start throws, while a program that runs and fails gives
 * nothing.
 */
#include "support/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Pipstone {

std::optional<std::string> MissingPrograms(std::initializer_list<const char*> programs)
{
    const char* path = std::getenv("PATH");
    for (const std::string program : programs) {
        bool found = false;
        // Takes one folder off the front each time. With "/usr/bin:/bin", `end` is 8 and 9
        // characters go, colon included; then `end` is 4 and the rest goes, which ends the loop.
        for (std::string_view rest = path ? path : "/usr/bin:/bin"; !found && !rest.empty();) {
            const std::size_t end = std::min(rest.find(':'), rest.size());
            found = access((std::string(rest.substr(0, end)) + "/" + program).c_str(), X_OK) == 0;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (!found) {
            return program + " is not installed (scripts/setup.sh installs it)";
        }
    }
    return std::nullopt;
}

pid_t Spawn(std::vector<std::string> arguments, StandardStreams streams)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        // These point into `arguments`, which must stay unchanged until the program is started.
        // The first is the program's name, so the list must not be empty.
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.Input >= 0) {
        // The duplicate stays open in the new program even if the original is marked
        // close-on-exec.
        posix_spawn_file_actions_adddup2(&actions, streams.Input, STDIN_FILENO);
    }
    if (streams.Output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.Output, STDOUT_FILENO);
    }
    if (streams.Error >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.Error, STDERR_FILENO);
    }
    pid_t process = 0;
    const int failure = posix_spawnp(&process, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw std::runtime_error("Cannot start " + arguments[0]);
    }
    return process;
}

std::optional<std::string> RunProgram(std::vector<std::string> arguments)
{
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("Cannot make a pipe");
    }
    const pid_t process = Spawn(std::move(arguments), {.Output = pipe[1]});
    // Reading ends only when no write end is open, so the test's own must go first.
    close(pipe[1]);
    std::string output;
    std::array<char, 4096> piece{};
    // Everything is read before the wait, because a program that fills the pipe would otherwise
    // block for ever.
    for (ssize_t size = 0; (size = read(pipe[0], piece.data(), piece.size())) > 0;) {
        output.append(piece.data(), static_cast<std::size_t>(size));
    }
    close(pipe[0]);
    int status = 0;
    waitpid(process, &status, 0);
    // Success without output gives an empty string, not nothing. An end by a signal counts as
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::optional(output) : std::nullopt;
}

} // namespace Pipstone
