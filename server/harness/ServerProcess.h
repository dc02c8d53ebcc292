#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Pipstone {

/// The `pipstone-server` beside this program, running on loopback. It never outlives the thread that started it.
class ServerProcess {
public:
    /// Returns once the server listens. `settings` are "Key=Value" texts; port 0 picks a free one.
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
    pid_t m_ID = 0;
    std::uint16_t m_Port = 0;
};

} // namespace Pipstone
