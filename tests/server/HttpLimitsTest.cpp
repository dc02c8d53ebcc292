#include "server/BackendTest.h"

#include <list>

namespace Pipstone {
namespace {

struct HttpLimitsTest : BackendTest {
    HttpLimitsTest() : BackendTest({"MaxConnectionsPerAddress=8"}) {}
};

TEST_F(HttpLimitsTest, BadRequestsGetAnErrorAndSlowOnesHoldNobodyUp)
{
    WireClient slow(Server.Port());
    slow.Send("POST /links HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");

    const std::vector<std::pair<std::string, int>> cases = {
        {"\x01\x02 nonsense\r\n\r\n", 400},
        {"GET /nowhere HTTP/1.1\r\n\r\n", 404},
        {"GET /.ws HTTP/1.1\r\n\r\n", 404},
        {"POST /reportLog HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
    };
    for (const auto& [request, status] : cases) {
        WireClient client(Server.Port());
        client.Send(request);
        EXPECT_EQ(client.ReadReply().Status, status) << request;
    }
    EXPECT_EQ(Call("POST /auth/registerdevice/", std::string(100'000, '[')).Status, 400);
    EXPECT_NE(Call("GET /status", "", "Padding: " + std::string(20'000, 'x') + "\r\n").Status, 200);
    EXPECT_EQ(Call("GET /status").Status, 200);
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

} // namespace
} // namespace Pipstone
