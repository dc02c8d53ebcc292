#include "base/Folders.h"
#include "server/Backend.h"
#include "server/BackendTest.h"
#include "server/ServerSettings.h"
#include "server/harness/WireClient.h"
#include "server/net/BudgetAddress.h"
#include "server/net/Router.h"
#include "server/net/WebServer.h"
#include "support/TemporaryFolder.h"

#include <list>
#include <optional>

namespace Pipstone {
namespace {

/// Requests that a connection reads whole, and the status of their answers.
const std::vector<std::pair<std::string, int>> Unusual = {
    {"\x01\x02 nonsense\r\n\r\n", 400},
    {"GET /nowhere HTTP/1.1\r\n\r\n", 404},
    {"GET /.ws HTTP/1.1\r\n\r\n", 404},
    {"POST /reportLog HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
    {"GET /status HTTP/1.1\r\nPadding: " + std::string(20'000, 'x') + "\r\n\r\n", 413},
    {"GET /st%61tus HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 200},
};

/// Transfer codings that do not end in "chunked", so that nothing tells where the body ends.
const std::vector<std::string> UnframedCodings = {"gzip", "xchunked", "chunked, gzip", "chunked, chunked", ""};

/// A request whose body would pass for a second request, if the first were read as having none.
std::string Unframed(const std::string& coding)
{
    return "POST /reportLog HTTP/1.1\r\nTransfer-Encoding: " + coding + "\r\n\r\nGET /status HTTP/1.1\r\n\r\n";
}

struct HttpLimitsTest : BackendTest {
    HttpLimitsTest() : BackendTest({"MaxConnectionsPerAddress=8"}) {}
};

TEST_F(HttpLimitsTest, BadRequestsGetAnErrorAndSlowOnesHoldNobodyUp)
{
    WireClient slow(Server.Port());
    slow.Send("POST /links HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");

    for (const auto& [request, status] : Unusual) {
        WireClient client(Server.Port());
        client.Send(request);
        EXPECT_EQ(client.ReadReply().Status, status) << request;
    }
    EXPECT_EQ(Call("POST /auth/registerdevice/", std::string(100'000, '[')).Status, 400);
    EXPECT_NE(Call("GET /status", "", "Padding: " + std::string(20'000, 'x') + "\r\n").Status, 200);
    EXPECT_EQ(Call("GET /status").Status, 200);
}

TEST_F(HttpLimitsTest, ABodyWithoutChunkedFramingIsRefusedAndEndsTheConnection)
{
    for (const std::string& coding : UnframedCodings) {
        WireClient client(Server.Port());
        client.Send(Unframed(coding));
        EXPECT_EQ(client.ReadReply().Status, 400) << coding;
        EXPECT_EQ(client.ReadReply().Status, 0) << coding;
    }
}

TEST(HttpReading, WithoutTheNetworkARequestIsReadAsOnThePort)
{
    const TemporaryFolder folder;
    SetDataFolder(folder.Path());
    Database database(folder.Path() + "/pipstone.db");
    Backend backend(ServerSettings::Load({"PasswordKibibytes=8"}), database);
    for (const auto& [request, status] : Unusual) {
        EXPECT_THAT(backend.Answer(request), testing::StartsWith("HTTP/1.1 " + std::to_string(status)))
            << request.substr(0, 40);
    }
    for (const std::string& coding : UnframedCodings) {
        EXPECT_THAT(backend.Answer(Unframed(coding)), testing::AllOf(testing::StartsWith("HTTP/1.1 400"),
                                                                     testing::HasSubstr("\r\nConnection: close\r\n")))
            << coding;
    }
    EXPECT_EQ(backend.Answer(""), "");
    EXPECT_THAT(backend.Answer("POST /links HTTP/1.1\r\nContent-Length: 100\r\n\r\n{"),
                testing::StartsWith("HTTP/1.1 400"));
    EXPECT_THAT(backend.Answer("GET /status HTTP/1.1\r\n\r\n"),
                testing::AllOf(testing::HasSubstr("\r\nContent-Type: application/json\r\n"),
                               testing::HasSubstr("\r\n\r\n{\"Version\"")));
}

TEST(HttpTurns, ConnectionsThatWaitTogetherAreTakenInATurnOfTheLoopWhateverElseItHasToDo)
{
    constexpr int Callers = 40;
    const ServerSettings settings;
    Router router;
    int served = 0;
    router.Add("GET /status", [&served](const ServerRequest&) {
        ++served;
        return ServerReply{};
    });
    WebServer server(settings, router, {});
    const std::string url = server.Listen("127.0.0.1", 0);
    const auto port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    std::list<WireClient> callers;
    for (int caller = 0; caller < Callers; ++caller) {
        ASSERT_TRUE(callers.emplace_back(port).SendRequest("GET /status"));
    }
    // Work that is never done, as many players' messages keep the loop busy: each turn of the loop runs it once.
    int turns = 0;
    std::function<void()> playing = [&] {
        ++turns;
        server.Post(playing);
    };
    server.Post(playing);
    while (served < Callers && turns < 10 * Callers) {
        server.RunOne();
    }
    EXPECT_EQ(served, Callers);
    EXPECT_LT(turns, 10) << "The callers should not wait for a turn each";
}

TEST_F(HttpLimitsTest, OneAddressGetsOnlyItsShareOfConnections)
{
    std::list<WireClient> clients;
    for (int count = 0; count < 8; ++count) {
        EXPECT_EQ(clients.emplace_back(Server.Port()).Request("GET /status").Status, 200);
    }
    EXPECT_EQ(Call("GET /status").Status, 0);
    EXPECT_EQ(clients.front().Request("GET /status").Status, 200);
}

TEST(BudgetAddress, AnIpv6CallerCountsByItsSlash64AndAnIpv4OneByItsAddress)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:DB8:1:2::ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"192.0.2.7", "192.0.2.7"},
        // How proxies and clients also write an address: brackets, a port and a zone say nothing of the caller.
        {"[2001:db8:a:b::5]", "2001:db8:a:b::/64"},
        {"[2001:db8:a:b::6]:443", "2001:db8:a:b::/64"},
        {"2001:db8:a:b::7%eth0", "2001:db8:a:b::/64"},
        {"[fe80::1%eth0]:8470", "fe80::/64"},
        {"[::ffff:10.0.0.1]:80", "10.0.0.1"},
        {"10.0.0.1:5555", "10.0.0.1"},
        // Anything else could be spelt a new way for each attempt.
        {"010.000.000.001", std::nullopt},
        {"10.0.0.1:", std::nullopt},
        {"10.0.0.1:http", std::nullopt},
        {"10.0.0.1:5555:1", std::nullopt},
        {"[2001:db8:a:b::5", std::nullopt},
        {"[2001:db8:a:b::5]443", std::nullopt},
        {"not an address", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, budget] : cases) {
        EXPECT_EQ(BudgetAddress(address), budget) << address;
    }
}

TEST(BudgetAddress, TheNetworkOfAnIpv6CallerIsItsSlash48AndAnIpv4OneIsItsOwn)
{
    for (const auto& [address, network] : std::vector<std::pair<std::string, std::string>>{
             {"2001:db8:1:2::/64", "2001:db8:1::/48"},
             {"2001:db8:1:ffff::/64", "2001:db8:1::/48"},
             {"2001:db8:2:2::/64", "2001:db8:2::/48"},
             {"192.0.2.7", "192.0.2.7"},
             {"", ""},
         }) {
        EXPECT_EQ(BudgetNetwork(address), network) << address;
    }
}

struct ProxiedLimitsTest : BackendTest {
    ProxiedLimitsTest() : BackendTest({"BehindProxy=true", "SignInsPerMinute=1"}) {}

    bool IsRefusedAt(const std::string& address) const
    {
        const WireReply reply = Call("POST /social/login", "{}", "X-Forwarded-For: " + address + "\r\n");
        return reply.Body.find("TOO_MANY_ATTEMPTS") != std::string::npos;
    }
};

TEST_F(ProxiedLimitsTest, OneHostCannotWidenItsBudgetWithTheRestOfItsSlash64)
{
    EXPECT_FALSE(IsRefusedAt("2001:db8:1:2::1"));
    EXPECT_TRUE(IsRefusedAt("2001:db8:1:2:ffff:ffff:ffff:ffff"));
    EXPECT_FALSE(IsRefusedAt("2001:db8:1:3::1"));
    EXPECT_FALSE(IsRefusedAt("192.0.2.1"));
    EXPECT_TRUE(IsRefusedAt("::ffff:192.0.2.1"));
}

TEST_F(ProxiedLimitsTest, EverySpellingOfOneCallerSharesItsBudget)
{
    EXPECT_FALSE(IsRefusedAt("2001:db8:a:b::1"));
    EXPECT_FALSE(IsRefusedAt("10.0.0.1"));
    for (const std::string spelling :
         {"[2001:db8:a:b::5]", "[2001:db8:a:b::6]:443", "2001:db8:a:b::7%eth0", "10.0.0.1:5555"}) {
        EXPECT_TRUE(IsRefusedAt(spelling)) << spelling;
    }
    // An empty entry names nobody, and must not pass for the proxy itself.
    for (const std::string spelling : {"010.000.000.001", "10.0.0.1:http", "somewhere", "", " ", "10.0.0.9,"}) {
        EXPECT_EQ(Call("GET /status", "", "X-Forwarded-For: " + spelling + "\r\n").Status, 400) << spelling;
    }
    EXPECT_EQ(Call("GET /status", "", "X-Forwarded-For: 10.0.0.9, 10.0.0.8\r\n").Status, 200);
}

struct ProxiedRegistrationsTest : BackendTest {
    ProxiedRegistrationsTest() : BackendTest({"BehindProxy=true", "RegistrationsPerDay=2"}) {}

    int Register(const std::string& address) const
    {
        return Call("POST /auth/registerdevice/", R"({"device_udid":"a device"})",
                    "X-Forwarded-For: " + address + "\r\n")
            .Status;
    }
};

TEST_F(ProxiedRegistrationsTest, AnAddressRegistersADaysShareHoweverItIsWrittenAndAfterARestart)
{
    EXPECT_EQ(Register("[2001:db8:5:6::1]:443"), 200);
    EXPECT_EQ(Register("2001:db8:5:6::2"), 200);
    EXPECT_EQ(Register("198.51.100.4:5555"), 200);
    EXPECT_EQ(Register("198.51.100.4"), 200);
    Server.Kill();
    Server.Start();
    EXPECT_EQ(Register("2001:db8:5:6:ffff::9"), 429);
    EXPECT_EQ(Register("::ffff:198.51.100.4"), 429);
    EXPECT_EQ(Register("2001:db8:5:7::1"), 200);
}

} // namespace
} // namespace Pipstone
