#pragma once

#include "server/harness/ServerProcess.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

namespace Pipstone {

/// A test server's hold on its port, which lasts while the server is down too, so that no other test server of any
/// test process picks that port meanwhile. The lock goes with the process, however it ends.
class PortClaim {
public:
    /// Empty when another test server holds the port.
    static std::optional<PortClaim> Try(std::uint16_t port)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pipstone-test-ports";
        std::filesystem::create_directories(folder);
        const int file = ::open((folder / std::to_string(port)).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (file < 0) {
            throw std::runtime_error("Cannot claim a port for a test server");
        }
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            ::close(file);
            return std::nullopt;
        }
        return PortClaim(file);
    }

    PortClaim(PortClaim&& other) noexcept : m_File(std::exchange(other.m_File, -1)) {}
    PortClaim& operator=(PortClaim&&) = delete;
    ~PortClaim()
    {
        if (m_File >= 0) {
            ::close(m_File);
        }
    }

private:
    explicit PortClaim(int file) : m_File(file) {}

    int m_File;
};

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
        m_Claim.emplace(OnSomeFreePort([this](std::uint16_t port) {
            m_Process.emplace(DataFolder(), m_Settings, port);
            m_Port = port;
        }));
    }

    /// Calls `start` with random ports that `claim` holds, until one start succeeds. A port held by another test server
    /// is a try as much as a start that throws, so that a fault that persists ends the test, saying what it was.
    static PortClaim
    OnSomeFreePort(const std::function<void(std::uint16_t)>& start,
                   const std::function<std::optional<PortClaim>(std::uint16_t)>& claim = PortClaim::Try)
    {
        // The system lends ports from its ephemeral range to outgoing connections, so one picked from there may be
        // taken while a test has the server down. Below that range only another listener can take it, and the claim
        // keeps the other test servers off it.
        std::random_device entropy;
        int held = 0;
        std::string lastFailure;
        for (int attempt = 0; attempt < PortTries; ++attempt) {
            const auto port = static_cast<std::uint16_t>(FirstPort + (entropy() % PortCount));
            std::optional<PortClaim> claimed = claim(port);
            if (!claimed) {
                ++held;
                continue;
            }
            try {
                start(port);
                return std::move(*claimed);
            } catch (const std::runtime_error& error) {
                lastFailure = error.what();
            }
        }
        throw std::runtime_error("No port for a test server in " + std::to_string(PortTries) + " tries, " +
                                 std::to_string(held) + " of them held by other test servers" +
                                 (lastFailure.empty() ? "" : ". The last start: " + lastFailure));
    }

    /// The operator's command. `player` is a user identifier or a display name.
    [[nodiscard]] bool GiveCoins(const std::string& player, int coins) const
    {
        return ServerProcess::RunCommand({"give-coins", "--data-dir", DataFolder(), player, std::to_string(coins)});
    }

    /// Serves a remote configuration under which a game collects gifts from its first start on, and nothing else opens
    /// over its home screen. `moreRecords` are further members of that JSON object.
    void ServeQuietHome(std::string_view moreRecords = {}) const
    {
        std::ofstream(DataFolder() + "/remote-config.json")
            << R"({"TutorialConfig": {"_Version": 1, "ShouldShow": false, "MsgAutoCloseSec": 2},)"
            << R"( "NotificationsConfig": {"_Version": 1, "RequiredGames": 0, "FakerTimeoutMin": 120})"
            << (moreRecords.empty() ? "" : ", ") << moreRecords << "}";
    }

    /// The value for the game's "Server" setting.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    std::uint16_t Port() const { return m_Port; }
    const std::string& DataFolder() const { return m_Folder.Path(); }

private:
    static constexpr unsigned FirstPort = 20'000;
    static constexpr unsigned PortCount = 12'000;
    static constexpr int PortTries = 20;

    TemporaryFolder m_Folder;
    /// Cheap passwords, and patience with a game that stands still while the test steps another.
    std::vector<std::string> m_Settings = {"PasswordKibibytes=8", "LobbySeconds=600", "SignInsPerMinute=1000"};
    std::uint16_t m_Port = 0;
    std::optional<PortClaim> m_Claim;
    std::optional<ServerProcess> m_Process;
};

} // namespace Pipstone
