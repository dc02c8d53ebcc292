#pragma once

#include "server/harness/ServerProcess.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

namespace Pipstone {

/// A test server's hold on its port, which lasts while the server is down too, so that no other test server of any
/// test program picks that port meanwhile. It is a name among the system's local sockets, which every program that
/// shares the ports shares, whatever its temporary folder, and which goes with the program however it ends.
class PortClaim {
public:
    /// Empty when another test server holds the port.
    static std::optional<PortClaim> Try(std::uint16_t port)
    {
        const int name = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (name < 0) {
            throw std::system_error(errno, std::generic_category(), "Cannot claim a port for a test server");
        }
        // A leading zero keeps the name off the file system.
        sockaddr_un address{.sun_family = AF_UNIX};
        const std::string text = "pipstone-test-port-" + std::to_string(port);
        std::ranges::copy(text, address.sun_path + 1);
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
        if (::bind(name, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
            const int error = errno;
            ::close(name);
            if (error == EADDRINUSE) {
                return std::nullopt;
            }
            throw std::system_error(error, std::generic_category(), "Cannot claim a port for a test server");
        }
        return PortClaim(name);
    }

    PortClaim(PortClaim&& other) noexcept : m_Name(std::exchange(other.m_Name, -1)) {}
    PortClaim& operator=(PortClaim&&) = delete;
    ~PortClaim()
    {
        if (m_Name >= 0) {
            ::close(m_Name);
        }
    }

private:
    explicit PortClaim(int name) : m_Name(name) {}

    int m_Name;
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

    /// Starts it again, on the same port and data folder, as the game keeps the server's address. Another program may
    /// hold that port for a while meanwhile, so a start that finds it taken goes again while `again`, told how many
    /// tries found it taken, says so.
    void Start(const std::function<bool(int)>& again = WaitForThePort)
    {
        if (m_Port == 0) {
            m_Claim.emplace(OnSomeFreePort([this](std::uint16_t port) {
                m_Process.emplace(DataFolder(), m_Settings, port);
                m_Port = port;
            }));
            return;
        }
        for (int tries = 1;; ++tries) {
            try {
                m_Process.emplace(DataFolder(), m_Settings, m_Port);
                return;
            } catch (const ServerStartFailure& failure) {
                if (!failure.IsPortTaken()) {
                    throw;
                }
                if (!again(tries)) {
                    throw std::runtime_error(std::string(failure.what()) + ". Its port " + std::to_string(m_Port) +
                                             " was taken in each of " + std::to_string(tries) + " tries");
                }
            }
        }
    }

    /// Calls `start` with random ports that `claim` holds, until one start succeeds. A port held by another test server
    /// is a try as much as a start that throws, so that a fault that persists ends the test, saying what it was.
    static PortClaim
    OnSomeFreePort(const std::function<void(std::uint16_t)>& start,
                   const std::function<std::optional<PortClaim>(std::uint16_t)>& claim = PortClaim::Try)
    {
        // The system lends ports from its ephemeral range to outgoing connections, so one picked from there may be
        // taken while a test has the server down. Outside that range only another listener can take it, and the claim
        // keeps the other test servers off it.
        const std::pair<unsigned, unsigned> lent = LentPorts();
        std::random_device entropy;
        int held = 0;
        std::string lastFailure;
        for (int attempt = 0; attempt < PortTries; ++attempt) {
            const std::optional<std::uint16_t> port = PortOutside(lent, entropy());
            if (!port) {
                throw std::runtime_error(
                    "The system lends every port from " + std::to_string(FirstPort) +
                    " up to outgoing connections, so no test server could keep its port while it is down");
            }
            std::optional<PortClaim> claimed = claim(*port);
            if (!claimed) {
                ++held;
                continue;
            }
            try {
                start(*port);
                return std::move(*claimed);
            } catch (const std::runtime_error& error) {
                lastFailure = error.what();
            }
        }
        throw std::runtime_error("No port for a test server in " + std::to_string(PortTries) + " tries, " +
                                 std::to_string(held) + " of them held by other test servers" +
                                 (lastFailure.empty() ? "" : ". The last start: " + lastFailure));
    }

    /// A port from ours up that is not in the system's `lent` range, first to last, picked by `draw`.
    static std::optional<std::uint16_t> PortOutside(std::pair<unsigned, unsigned> lent, unsigned draw)
    {
        const unsigned below = lent.first > FirstPort ? std::min(lent.first, LastPort + 1) - FirstPort : 0;
        const unsigned aboveFrom = std::max(lent.second + 1, FirstPort);
        const unsigned above = aboveFrom <= LastPort ? LastPort + 1 - aboveFrom : 0;
        if (below + above == 0) {
            return std::nullopt;
        }
        const unsigned pick = draw % (below + above);
        return static_cast<std::uint16_t>(pick < below ? FirstPort + pick : aboveFrom + pick - below);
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
    static constexpr unsigned LastPort = 65'535;
    static constexpr int PortTries = 20;
    static constexpr int PortTakenTries = 120;

    /// The first and last of the ports that the system lends to outgoing connections and to listeners on port 0.
    static std::pair<unsigned, unsigned> LentPorts()
    {
        unsigned first = 0;
        unsigned last = 0;
        if (std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first >> last) {
            return {first, last};
        }
        // The range that the system lends unless told otherwise.
        return {32'768, 60'999};
    }

    /// Another program holds a port for as long as it likes, so this waits on the system and not on the game: however
    /// long it takes, the test goes on as it would have.
    static bool WaitForThePort(int tries)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return tries < PortTakenTries;
    }

    TemporaryFolder m_Folder;
    /// Cheap passwords, and patience with a game that stands still while the test steps another.
    std::vector<std::string> m_Settings = {"PasswordKibibytes=8", "LobbySeconds=600", "SignInsPerMinute=1000"};
    std::uint16_t m_Port = 0;
    std::optional<PortClaim> m_Claim;
    std::optional<ServerProcess> m_Process;
};

} // namespace Pipstone
