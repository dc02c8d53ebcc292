#pragma once

#include <sys/types.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Pipstone {

/// A server that ended, or was given up on, before it said where it listens.
class ServerStartFailure : public std::runtime_error {
public:
    ServerStartFailure(const std::string& what, std::string lastWords);

    /// Whether it could not listen because another program had the port.
    bool IsPortTaken() const;

private:
    std::string m_LastWords;
};

/// The `pipstone-server` beside this program, running on loopback. It never outlives the thread that started it.
class ServerProcess {
public:
    /// Returns once the server listens. `settings` are "Key=Value" texts; port 0 picks a free one. Throws
    /// `ServerStartFailure` saying how the server ended and what it wrote last on its error stream.
    ServerProcess(const std::string& dataFolder, const std::vector<std::string>& settings, std::uint16_t port = 0);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    /// Runs the program to its end, as for an operator's command, and tells whether it succeeded.
    static bool RunCommand(const std::vector<std::string>& arguments);

    /// Sends the signal, waits for the end, and tells whether that was a clean exit.
    bool Stop(int signal);

    pid_t ID() const { return m_ID; }
    std::uint16_t Port() const { return m_Port; }

private:
    void PassOnErrors(int input);

    pid_t m_ID = 0;
    std::uint16_t m_Port = 0;
    /// The end of what the server wrote on its error stream, which this program's error stream gets as it comes.
    std::string m_LastWords;
    std::thread m_Errors;
};

} // namespace Pipstone
