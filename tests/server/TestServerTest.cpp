/*
 * Checks how a test server finds a free port, keeps it from other test programs and takes it back
 * after being killed. The search is driven through two callbacks, one that claims a port and one
 * that starts a server on it, so a test can make either fail without a real server. A claim is
 * tested through its lifetime, since a port stays refused until the claim on it is destroyed. The
 * comeback tests run a real server: they note its port, kill it, put an obstacle in its way and
 * start it again with a callback that counts the failed tries.
 */
#include "support/TestServer.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <limits>
#include <set>

namespace Pipstone {
namespace {

/// A fault that never clears in the search for a port, and what the test is told of it.
struct PortFault {
    // The count of claims never gets this far, so every claim is refused.
    static constexpr int Always = std::numeric_limits<int>::max();

    // How many claims are refused from the first on; those after them go to the real PortClaim.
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
        // The count goes up after the comparison, so with 10 refusals the calls that see 0 to 9
        // are refused and the eleventh makes a real claim.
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

// In the last case the first ten tries end at the claim and the other ten reach the start, which
// throws, so the message must count only the refused ones as held.
INSTANTIATE_TEST_SUITE_P(Faults, TestServerTest,
                         testing::Values(PortFault{.RefusedClaims = PortFault::Always,
                                                   .Message = "20 tries, 20 of them held by other test servers"},
                                         PortFault{.StartsFail = true,
                                                   .Message = "0 of them held by other test servers. The last start: "
                                                              "The server did not start"},
                                         PortFault{
                                             .RefusedClaims = 10, .StartsFail = true, .Message = "10 of them held"}));

TEST(TestServerPorts, AClaimKeepsItsPortFromEveryOtherTestProgramWhateverItsTemporaryFolder)
{
    // Programs that the system runs apart may each have a temporary folder of their own, and still share the ports.
    const TemporaryFolder mine;
    // Stands for the folder of a second program; the claim made under the first must still be seen
    // from here.
    const TemporaryFolder theirs;
    const char* kept = std::getenv("TMPDIR");
    // Copied before the first setenv, which may overwrite the text that getenv points to. The
    // pointer itself serves later only to tell whether the variable was set.
    const std::string keptFolder = kept ? kept : "";
    setenv("TMPDIR", mine.Path().c_str(), 1);
    std::optional<PortClaim> claim;
    std::uint16_t port = 20'000;
    // A port here may already be claimed by another test program, so the loop goes on to the first
    // that can be had.
    for (; port < 20'100; ++port) {
        if (std::optional<PortClaim> held = PortClaim::Try(port)) {
            // Moved out of the loop because the port is held only as long as its claim lives.
            claim.emplace(std::move(*held));
            break;
        }
    }
    ASSERT_TRUE(claim);
    setenv("TMPDIR", theirs.Path().c_str(), 1);
    EXPECT_FALSE(PortClaim::Try(port));
    // A variable that was not set is removed again, as an empty one would not be the same to code
    // that reads it.
    kept ? setenv("TMPDIR", keptFolder.c_str(), 1) : unsetenv("TMPDIR");
    claim.reset();
    // Shows that the refusal above came from the claim and not from some other holder of the port.
    EXPECT_TRUE(PortClaim::Try(port));
}

TEST(TestServerPorts, ArePickedFromOursUpOutsideWhatTheSystemLendsToConnections)
{
    // A range lent to connections, both ends included, and the lowest and highest port that may
    // then be picked. Lending 1,024 to 29,999 leaves 30,000 to 65,535, while lending 25,000 to
    // 30,000 leaves ports on both sides.
    struct Lent {
        std::pair<unsigned, unsigned> Range;
        unsigned Lowest;
        unsigned Highest;
    };
    for (const Lent& lent : {Lent{{32'768, 60'999}, 20'000, 65'535}, Lent{{1'024, 29'999}, 30'000, 65'535},
                             Lent{{40'000, 65'535}, 20'000, 39'999}, Lent{{25'000, 30'000}, 20'000, 65'535}}) {
        std::set<bool> sides;
        unsigned lowest = std::numeric_limits<unsigned>::max();
        unsigned highest = 0;
        // There are 45,536 ports from 20,000 to 65,535, so the draws outnumber whatever a range
        // leaves, and the exact ends can be expected below.
        for (unsigned draw = 0; draw < 50'000; ++draw) {
            const unsigned port = TestServer::PortOutside(lent.Range, draw).value();
            EXPECT_TRUE(port < lent.Range.first || port > lent.Range.second) << port;
            sides.insert(port < lent.Range.first);
            lowest = std::min(lowest, port);
            highest = std::max(highest, port);
        }
        EXPECT_EQ(lowest, lent.Lowest) << lent.Range.first;
        EXPECT_EQ(highest, lent.Highest) << lent.Range.first;
    }
    // With all ports from 20,000 up lent there is nothing to pick, which is told by an empty
    // result and not by a port from the lent range.
    EXPECT_EQ(TestServer::PortOutside({1'024, 65'535}, 5), std::nullopt);
}

/// Another program that listens on a port, as one might that took a test server's port while it was down.
class PortHolder {
public:
    // Closed on exec, because a server started meanwhile would otherwise inherit the socket and
    // keep the port held after this object is gone.
    explicit PortHolder(std::uint16_t port) : m_Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (bind(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_Socket, 1) != 0) {
            throw std::system_error(errno, std::generic_category(), "Cannot hold the port");
        }
    }
    // A copy would close the same descriptor a second time.
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    ~PortHolder() { close(m_Socket); }

private:
    int m_Socket;
};

/// What keeps a test server from coming back, and what becomes of its start.
struct Comeback {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    /// Tries after which another program lets go of the port.
    int HeldFor = 0;
    // HeldFor stays 0 with this, a number that no try has, so the port is never let go.
    bool IsHeldForGood = false;
    bool IsFileDamaged = false;
    /// What the start says when it gives up; nothing for one that succeeds.
    std::vector<std::string> Says;
};

class TestServerComeback : public testing::TestWithParam<Comeback> {};

TEST_P(TestServerComeback, WaitsForItsPortWhileAnotherProgramHoldsItAndSaysWhyItCannotStart)
{
    const Comeback& comeback = GetParam();
    TestServer server;
    // Read while the server runs, as the holder needs this very port and the server must come back
    // on it.
    const std::uint16_t port = server.Port();
    server.Kill();
    std::optional<PortHolder> other;
    if (comeback.HeldFor != 0 || comeback.IsHeldForGood) {
        other.emplace(port);
    }
    if (comeback.IsFileDamaged) {
        // The stream is a temporary, so the file is written and closed before the server starts
        // and reads it.
        std::ofstream(server.DataFolder() + "/pipstone.db", std::ios::trunc) << std::string(4096, 'x');
    }
    constexpr int GivesUpAfter = 3;
    int pauses = 0;
    // Called after a try that found the port taken, with the number of tries so far from 1 on; the
    // result says whether to try again.
    const auto again = [&](int tries) {
        EXPECT_EQ(tries, ++pauses);
        if (tries == comeback.HeldFor) {
            // Let go before returning, so that the next try finds the port free.
            other.reset();
        }
        return tries < GivesUpAfter;
    };

    if (comeback.Says.empty()) {
        ASSERT_NO_THROW(server.Start(again));
        EXPECT_EQ(server.Port(), port);
    } else {
        // All the phrases must be found in the one message that the start throws.
        std::vector<testing::Matcher<const std::string&>> says;
        for (const std::string& words : comeback.Says) {
            says.push_back(testing::HasSubstr(words));
        }
        EXPECT_THAT([&] { server.Start(again); },
                    testing::ThrowsMessage<std::runtime_error>(testing::AllOfArray(says)));
    }
    // Held for 2 tries, the port is free for the third, which makes 2 pauses. Held for good, the
    // third pause ends it. A damaged file makes none, since waiting is only for a taken port.
    EXPECT_EQ(pauses, comeback.IsHeldForGood ? GivesUpAfter : comeback.HeldFor);
}

INSTANTIATE_TEST_SUITE_P(
    Comebacks, TestServerComeback,
    testing::Values(Comeback{.Name = "PortHeldAWhile", .HeldFor = 2},
                    Comeback{.Name = "PortKept",
                             .IsHeldForGood = true,
                             .Says = {"The server did not start: it ended with exit status 1, and it wrote: Cannot "
                                      "listen on 127.0.0.1",
                                      "Address already in use", "was taken in each of 3 tries"}},
                    Comeback{.Name = "FileDamaged",
                             .IsFileDamaged = true,
                             .Says = {"it ended with exit status 1, and it wrote: ", "not a database"}}),
    [](const auto& comeback) { return std::string(comeback.param.Name); });

} // namespace
} // namespace Pipstone
