#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "server/Backend.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace Pipstone {
namespace {

/// Installations at once, each sending its logs in turn.
constexpr int Installations = 1000;

/// The whole server inside the benchmark, on a stepped clock, with a file that holds what a busy server keeps: full
/// round logs from many installations.
class BusyServer {
public:
    struct Installation {
        std::map<std::string, std::string> Headers;
    };

    BusyServer()
    {
        Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks());
        SetDataFolder(m_Folder.Path());
        m_Storage.Execute(
            "WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 100000) "
            "INSERT INTO logs SELECT 'round', n, 0, 'sender ' || (n % 200), '{}', 'sender ' || (n % 200) FROM item");
        m_Server.emplace(ServerSettings::Load({"PasswordKibibytes=8"}), m_Storage);
    }
    ~BusyServer()
    {
        m_Server.reset();
        EndRun();
    }

    ServerReply Call(const std::string& route, const std::string& body, std::map<std::string, std::string> headers,
                     const std::string& address)
    {
        const std::size_t space = route.find(' ');
        return m_Server->Answer({.Method = route.substr(0, space),
                                 .Path = route.substr(space + 1),
                                 .Headers = std::move(headers),
                                 .Body = body,
                                 .CallerAddress = address});
    }

    /// A new installation, from an IPv4 address of its own, or else from a /64 of its own in one of a few /48s.
    Installation Install(bool fromIpv6 = false)
    {
        const std::string address =
            fromIpv6 ? fmt::format("2001:db8:{:x}:{:x}::1", m_Made % 4, m_Made)
                     : fmt::format("10.{}.{}.{}", (m_Made >> 16) & 255, (m_Made >> 8) & 255, m_Made & 255);
        ++m_Made;
        const Json key =
            ParseJson(
                Call("POST /auth/registerdevice/", fmt::format(R"({{"device_udid":"d{}"}})", m_Made), {}, address).Body)
                .value();
        const std::string id = key["InstallationID"];
        const auto token = [&](const std::string& suffix) {
            return "CV_V1 " + ToBase64(ToHex(HmacSha1(key["SecretKey"].get<std::string>(), "iid=" + id + suffix)));
        };
        const Json session =
            ParseJson(Call("POST /auth/startsession/", "{}", {{"x-auth-token", token("")}}, address).Body).value();
        const std::string sessionToken = token(";sid=" + session["SessionID"].get<std::string>());
        const Json login =
            ParseJson(Call("GET /users/getanon", "", {{"x-auth-token", sessionToken}}, address).Body).value();
        return {{{"x-auth-token", sessionToken}, {"x-user-auth-token", login["token"]}}};
    }

    Database& Storage() { return m_Storage; }
    /// Starts the server again on what its file holds now.
    void Restart()
    {
        m_Server.reset();
        m_Server.emplace(ServerSettings::Load({"PasswordKibibytes=8"}), m_Storage);
    }

private:
    TemporaryFolder m_Folder;
    Database m_Storage{m_Folder.Path() + "/pipstone.db"};
    std::optional<Backend> m_Server;
    int m_Made = 0;
};

/// A round log from each installation in turn, as often as each may send one. With IPv6, the installations' /48s soon
/// hold the most, and each log pushes out one of theirs.
void BM_RoundLog(benchmark::State& state)
{
    BusyServer server;
    std::vector<BusyServer::Installation> installations;
    for (int made = 0; made < Installations; ++made) {
        installations.push_back(server.Install(state.range(0) != 0));
    }
    std::size_t next = 0;
    std::int64_t refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clock::Idle(10ms);
        state.ResumeTiming();
        const ServerReply reply = server.Call("POST /game/pipstone/log/seedrecord", R"({"seed":1})",
                                              installations[next].Headers, "192.0.2.1");
        refused += reply.Status == ReplyStatus::Ok ? 0 : 1;
        next = (next + 1) % installations.size();
    }
    state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(BM_RoundLog)->ArgName("ipv6")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

/// A registration from a new address each time, once a thousand installations are made: an IPv4 address, or a /64
/// of a /48 of its own, which spends the allowances of both.
void BM_Registration(benchmark::State& state)
{
    BusyServer server;
    for (int made = 0; made < Installations; ++made) {
        server.Install();
    }
    int made = 0;
    int refused = 0;
    for (auto _ : state) {
        ++made;
        const std::string address = state.range(0) != 0 ? fmt::format("2001:db8:{:x}:1::1", made)
                                                        : fmt::format("10.200.{}.{}", (made >> 8) & 255, made & 255);
        const ServerReply reply =
            server.Call("POST /auth/registerdevice/", fmt::format(R"({{"device_udid":"r{}"}})", made), {}, address);
        refused += reply.Status == ReplyStatus::Ok ? 0 : 1;
    }
    state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(BM_Registration)->ArgName("ipv6")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

/// A sign-up of a new address, each from an address of its own, on a file whose 100,000 accounts were all made by a
/// build from before addresses were compared without their spaces, and have not signed in since.
void BM_SignUpBesideAccountsFromBefore(benchmark::State& state)
{
    BusyServer server;
    server.Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp",
                R"({"email":"first@example.org","password":"secret"})", {}, "10.250.0.1");
    server.Storage().Execute(
        "WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 100000) "
        "INSERT INTO accounts SELECT 'a' || n, 'email-sha256:' || sha256_hex('p' || n || '@example.org '), "
        "password_hash, '', created, '' FROM item, accounts");
    // As the first start on such a file leaves it, where the build notes which logins may have had spaces.
    if (server.Storage().First("SELECT 1 FROM sqlite_schema WHERE name = 'logins_from_before'")) {
        server.Storage().Execute("INSERT OR IGNORE INTO logins_from_before SELECT login_key(login) FROM accounts");
    }
    server.Restart();
    int made = 0;
    for (auto _ : state) {
        ++made;
        server.Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp",
                    fmt::format(R"({{"email":"n{}@example.org","password":"secret"}})", made), {},
                    fmt::format("10.251.{}.{}", (made >> 8) & 255, made & 255));
    }
}
BENCHMARK(BM_SignUpBesideAccountsFromBefore)->Unit(benchmark::kMicrosecond)->Iterations(5'000);

} // namespace
} // namespace Pipstone
