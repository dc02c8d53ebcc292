/*
 * Runs an Xvfb process for as long as the object lives and points DISPLAY at it, so that programs
 * started in between open their windows there. The constructor waits until the display takes
 * clients, and the destructor ends the process before it puts the earlier DISPLAY back.
 */
#include "support/VirtualDisplay.h"

#include "support/Programs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace Pipstone {

std::optional<std::string> VirtualDisplay::Missing()
{
    return MissingPrograms({"Xvfb", "xdotool"});
}

VirtualDisplay::VirtualDisplay()
{
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("Cannot make a pipe");
    }
    // Xvfb picks a free display itself, and writes its number once it takes clients.
    m_Process =
        Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, {.Output = pipe[1]});
    // The parent's copy has to go before the reads: while it is open, they would never meet the
    // end of the pipe if Xvfb died without writing a number.
    close(pipe[1]);
    std::string number;
    std::array<char, 32> piece{};
    for (ssize_t size = 0; !number.ends_with('\n') && (size = read(pipe[0], piece.data(), piece.size())) > 0;) {
        number.append(piece.data(), static_cast<std::size_t>(size));
    }
    close(pipe[0]);
    if (!number.ends_with('\n')) {
        kill(m_Process, SIGKILL);
        waitpid(m_Process, nullptr, 0);
        throw std::runtime_error("The virtual display did not start");
    }
    // From "99\n" this leaves "99", and DISPLAY becomes ":99".
    number.pop_back();
    if (const char* kept = std::getenv("DISPLAY")) {
        m_KeptDisplay = kept;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    kill(m_Process, SIGTERM);
    waitpid(m_Process, nullptr, 0);
    m_KeptDisplay ? setenv("DISPLAY", m_KeptDisplay->c_str(), 1) : unsetenv("DISPLAY");
}

bool VirtualDisplay::ShowsWindow(const std::string& title) const
{
    return RunProgram({"xdotool", "search", "--onlyvisible", "--name", title}).has_value();
}

} // namespace Pipstone
