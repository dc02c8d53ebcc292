#include "server/harness/ServerProcess.h"

#include "base/Numbers.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>

namespace Pipstone {
namespace {

/// A start takes a fraction of a second, and far longer only on a machine that is busy with much else.
constexpr std::chrono::seconds GreetingPatience{60};

pid_t Spawn(std::vector<std::string> arguments, int output)
{
    arguments.insert(arguments.begin(),
                     std::filesystem::read_symlink("/proc/self/exe").replace_filename("pipstone-server"));
    std::vector<char*> pointers(arguments.size() + 1, nullptr);
    std::ranges::transform(arguments, pointers.begin(), [](std::string& argument) { return argument.data(); });

    const pid_t child = fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot start the server");
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        execv(pointers.front(), pointers.data());
        _exit(127);
    }
    return child;
}

bool EndsCleanly(pid_t process)
{
    int status = -1;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return status == 0;
}

/// Gives up after the patience, as a server that neither greets nor ends would otherwise hold its caller for ever.
std::string ReadLine(int input, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string line;
    for (char character = 0; character != '\n';) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = input, .events = POLLIN};
        const int ready = poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            throw std::runtime_error(fmt::format("The server did not say where it listens within {} s",
                                                 std::chrono::duration_cast<std::chrono::seconds>(patience).count()));
        }
        if (read(input, &character, 1) != 1) {
            break;
        }
        if (character != '\n') {
            line += character;
        }
    }
    return line;
}

} // namespace

ServerProcess::ServerProcess(const std::string& dataFolder, const std::vector<std::string>& settings,
                             std::uint16_t port)
{
    std::vector<std::string> arguments = {"--port", std::to_string(port), "--data-dir", dataFolder};
    for (const std::string& setting : settings) {
        arguments.insert(arguments.end(), {"--set", setting});
    }

    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot start the server");
    }
    m_ID = Spawn(arguments, pipeEnds[1]);
    close(pipeEnds[1]);
    std::string greeting;
    try {
        greeting = ReadLine(pipeEnds[0], GreetingPatience);
    } catch (const std::runtime_error&) {
        close(pipeEnds[0]);
        Stop(SIGKILL);
        throw;
    }
    close(pipeEnds[0]);

    m_Port = ParseNumber<std::uint16_t>(greeting.substr(greeting.rfind(':') + 1)).value_or(0);
    if (m_Port == 0) {
        Stop(SIGKILL);
        throw std::runtime_error("The server did not start");
    }
}

ServerProcess::~ServerProcess()
{
    Stop(SIGKILL);
}

bool ServerProcess::RunCommand(const std::vector<std::string>& arguments)
{
    return EndsCleanly(Spawn(arguments, STDERR_FILENO));
}

bool ServerProcess::Stop(int signal)
{
    if (m_ID == 0) {
        return true;
    }
    kill(m_ID, signal);
    return EndsCleanly(std::exchange(m_ID, 0));
}

} // namespace Pipstone
