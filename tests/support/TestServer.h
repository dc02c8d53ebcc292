#pragma once

#include "server/harness/ServerProcess.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <random>

namespace Pipstone {

/// The real server program on a free loopback port, with an empty data folder. The test fails if it crashes.
class TestServer {
public:
    /// `settings` are "Key=Value" texts, as docs/SERVER.md lists them.
    explicit TestServer(const std::vector<std::string>& settings = {})
    {
        m_Settings.insert(m_Settings.end(), settings.begin(), settings.end());
        Start();
    }

    ~TestServer() { EXPECT_TRUE(!m_Process || m_Process->Stop(SIGTERM)) << "The server did not end cleanly"; }

    /// Ends the server as `kill -9` does.
    void Kill() { m_Process.reset(); }

    /// Starts it again, on the same port and data folder.
    void Start()
    {
        if (m_Port != 0) {
            m_Process.emplace(DataFolder(), m_Settings, m_Port);
            return;
        }
        // The system lends ports from its ephemeral range to outgoing connections, so one picked from there may be
        // taken while a test has the server down. Below that range only another listener can take it.
        std::random_device entropy;
        for (int attempt = 1;; ++attempt) {
            const auto port = static_cast<std::uint16_t>(FirstPort + (entropy() % PortCount));
            try {
                m_Process.emplace(DataFolder(), m_Settings, port);
                m_Port = port;
                return;
            } catch (const std::runtime_error&) {
                if (attempt == 20) {
                    throw;
                }
            }
        }
    }

    /// The operator's command. `player` is a user identifier or a display name.
    [[nodiscard]] bool GiveCoins(const std::string& player, int coins) const
    {
        return ServerProcess::RunCommand({"give-coins", "--data-dir", DataFolder(), player, std::to_string(coins)});
    }

    /// The value for the game's "Server" setting.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    std::uint16_t Port() const { return m_Port; }
    const std::string& DataFolder() const { return m_Folder.Path(); }

private:
    static constexpr unsigned FirstPort = 20'000;
    static constexpr unsigned PortCount = 12'000;

    TemporaryFolder m_Folder;
    /// Cheap passwords, and patience with a game that stands still while the test steps another.
    std::vector<std::string> m_Settings = {"PasswordKibibytes=8", "LobbySeconds=600", "SignInsPerMinute=1000"};
    std::uint16_t m_Port = 0;
    std::optional<ServerProcess> m_Process;
};

} // namespace Pipstone
