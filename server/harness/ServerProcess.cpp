/*
 * Runs the server as a child process and learns its port from the first line that it prints. One
 * pipe carries that line; another carries the error stream, which a thread copies to this
 * program's own while it keeps the tail in m_LastWords. The constructor reads that tail only after
 * joining the thread, so it needs no lock. The thread ends when the pipe does, so the process has
 * to end before the join.
 */
#include "server/harness/ServerProcess.h"

#include "base/Numbers.h"
#include "base/Text.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Pipstone {
namespace {

/// A start takes a fraction of a second, and far longer only on a machine that is busy with much else.
constexpr std::chrono::seconds GreetingPatience{60};
/// Enough of the error stream for the few lines that say why a start failed.
constexpr std::size_t LastWordsBytes = 2048;

// The arguments are made ready before the fork, since a child of a program with several threads
// may do little but system calls until it runs another program. The pointers lead into the
// strings, and the extra null one ends the list for execv.
pid_t Spawn(std::vector<std::string> arguments, int output, int errors)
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
        // Linux sends this signal when the thread that forked ends, even if the rest of the
        // program goes on, so that thread must live as long as the server is needed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies that dup2 makes stay open across execv, while the pipes' own ends close there
        // through O_CLOEXEC.
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        execv(pointers.front(), pointers.data());
        // Unlike exit, this neither runs the parent's exit handlers nor flushes its copied buffers
        // a second time. DescribeEnd looks for the 127.
        _exit(127);
    }
    return child;
}

int EndStatus(pid_t process)
{
    // If waitpid fails for good, -1 remains, which counts neither as an exit nor as a signal, so
    // DescribeEnd calls the end unknown.
    int status = -1;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string DescribeEnd(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 127 ? "it could not be run (exit status 127)"
                                          : fmt::format("it ended with exit status {}", WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return fmt::format("it was ended by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    }
    return "its end is unknown";
}

/// The first line, or nothing once the patience is over, as a server that neither greets nor ends would otherwise hold
/// its caller for ever. A server that ends first leaves what it wrote of the line.
std::optional<std::string> ReadLine(int input, std::chrono::milliseconds patience)
{
    // One deadline for the whole line, so that neither interruptions nor a line that trickles in
    // can stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string line;
    for (char character = 0; character != '\n';) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = input, .events = POLLIN};
        // Once the deadline has passed the rest is negative, which poll would take as leave to
        // wait for ever.
        const int ready = poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        const ssize_t size = read(input, &character, 1);
        if (size < 0 && errno == EINTR) {
            continue;
        }
        if (size != 1) {
            break;
        }
        if (character != '\n') {
            line += character;
        }
    }
    return line;
}

/// The last few lines, on one line.
std::string OnOneLine(std::string_view words)
{
    std::vector<std::string> lines = Split(words, '\n');
    // A final line break or a blank line leaves no gap: "one", "", "two" become "one / two".
    std::erase(lines, std::string());
    return Join(lines, " / ");
}

} // namespace

ServerStartFailure::ServerStartFailure(const std::string& what, std::string lastWords)
    : std::runtime_error(what), m_LastWords(std::move(lastWords))
{}

bool ServerStartFailure::IsPortTaken() const
{
    // This looks for the system's own wording of the error, so it depends on the server writing
    // that wording among its last words.
    return m_LastWords.find(std::make_error_code(std::errc::address_in_use).message()) != std::string::npos;
}

ServerProcess::ServerProcess(const std::string& dataFolder, const std::vector<std::string>& settings,
                             std::uint16_t port)
{
    std::vector<std::string> arguments = {"--port", std::to_string(port), "--data-dir", dataFolder};
    for (const std::string& setting : settings) {
        arguments.insert(arguments.end(), {"--set", setting});
    }

    std::array<int, 2> greeting{};
    std::array<int, 2> errors{};
    if (pipe2(greeting.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot start the server");
    }
    if (pipe2(errors.data(), O_CLOEXEC) != 0) {
        // Closing may change errno, so the reason is kept first.
        const int error = errno;
        close(greeting[0]);
        close(greeting[1]);
        throw std::system_error(error, std::generic_category(), "Cannot start the server");
    }
    try {
        m_ID = Spawn(arguments, greeting[1], errors[1]);
    } catch (const std::system_error&) {
        for (const int end : {greeting[0], greeting[1], errors[0], errors[1]}) {
            close(end);
        }
        throw;
    }
    // While this program held the writing ends, neither pipe would come to its end when the server
    // does: ReadLine would wait out its patience and the thread would never finish.
    close(greeting[1]);
    close(errors[1]);
    // Started before the wait for the greeting, so that a server with much to say cannot fill the
    // pipe and stall.
    m_Errors = std::thread([this, input = errors[0]] { PassOnErrors(input); });

    const std::optional<std::string> line = ReadLine(greeting[0], GreetingPatience);
    close(greeting[0]);
    if (line) {
        // A line that ends in ":8080" gives 8080. Without a colon the whole line is tried, and
        // what is no number gives 0, which stands for a failed start.
        m_Port = ParseNumber<std::uint16_t>(line->substr(line->rfind(':') + 1)).value_or(0);
    }
    if (m_Port != 0) {
        return;
    }
    // What the server wrote last is all that a log of a failed run will tell of why.
    if (!line) {
        // No line after all that time means that the server may still run, and the wait below
        // would not end.
        kill(m_ID, SIGKILL);
    }
    const int status = EndStatus(std::exchange(m_ID, 0));
    // The destructor does not run when a constructor throws, and destroying a thread that is not
    // joined would terminate the program. The join also completes m_LastWords.
    m_Errors.join();
    const std::string what =
        line ? "The server did not start"
             : fmt::format("The server did not say where it listens within {} s", GreetingPatience.count());
    const std::string said = OnOneLine(m_LastWords);
    throw ServerStartFailure(
        fmt::format("{}: {}{}", what, line ? DescribeEnd(status) : "it was ended",
                    said.empty() ? ", and it wrote no error" : fmt::format(", and it wrote: {}", said)),
        m_LastWords);
}

ServerProcess::~ServerProcess()
{
    Stop(SIGKILL);
    if (m_Errors.joinable()) {
        m_Errors.join();
    }
}

bool ServerProcess::RunCommand(const std::vector<std::string>& arguments)
{
    return EndStatus(Spawn(arguments, STDERR_FILENO, STDERR_FILENO)) == 0;
}

bool ServerProcess::Stop(int signal)
{
    // With no process left this is true, whatever an earlier call returned.
    if (m_ID == 0) {
        return true;
    }
    kill(m_ID, signal);
    // The ID is forgotten as the process is reaped, since the system may give the number to
    // another one. Only exit status 0 counts as clean, so a server that the signal itself kills
    // yields false.
    return EndStatus(std::exchange(m_ID, 0)) == 0;
}

void ServerProcess::PassOnErrors(int input)
{
    std::array<char, 4096> piece{};
    for (ssize_t size = 0; (size = read(input, piece.data(), piece.size())) != 0;) {
        if (size < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (ssize_t written = 0, sent = 0; written < size; written += sent) {
            sent = write(STDERR_FILENO, piece.data() + written, static_cast<std::size_t>(size - written));
            // When this program's error stream fails, the rest of the piece is not passed on, but
            // reading continues so that the server does not block on a full pipe.
            if (sent <= 0) {
                break;
            }
        }
        m_LastWords.append(piece.data(), static_cast<std::size_t>(size));
        if (m_LastWords.size() > LastWordsBytes) {
            // With 2000 bytes kept and 100 new ones, the oldest 52 go.
            m_LastWords.erase(0, m_LastWords.size() - LastWordsBytes);
        }
    }
    close(input);
}

} // namespace Pipstone
