#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <limits>

namespace Pipstone {
namespace {

/// A fault that never clears in the search for a port, and what the test is told of it.
struct PortFault {
    static constexpr int Always = std::numeric_limits<int>::max();

    int RefusedClaims = 0;
    bool StartsFail = false;
    const char* Message = "";
};

class TestServerTest : public testing::TestWithParam<PortFault> {};

TEST_P(TestServerTest, APortThatCannotBeHadEndsTheSearchSayingWhy)
{
    const PortFault fault = GetParam();
    int claims = 0;
    const auto claim = [&](std::uint16_t port) {
        return claims++ < fault.RefusedClaims ? std::nullopt : PortClaim::Try(port);
    };
    const auto start = [&](std::uint16_t) {
        if (fault.StartsFail) {
            throw std::runtime_error("The server did not start");
        }
    };
    EXPECT_THAT([&] { TestServer::OnSomeFreePort(start, claim); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(fault.Message)));
}

INSTANTIATE_TEST_SUITE_P(Faults, TestServerTest,
                         testing::Values(PortFault{.RefusedClaims = PortFault::Always,
                                                   .Message = "20 tries, 20 of them held by other test servers"},
                                         PortFault{.StartsFail = true,
                                                   .Message = "0 of them held by other test servers. The last start: "
                                                              "The server did not start"},
                                         PortFault{
                                             .RefusedClaims = 10, .StartsFail = true, .Message = "10 of them held"}));

} // namespace
} // namespace Pipstone
