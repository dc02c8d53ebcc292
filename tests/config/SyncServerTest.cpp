/*
 * Tests the sync server over real UDP between two network namespaces. Each test hands its body to
 * Isolated, which runs the test again in a child process, where MakeNetwork lays the cable and
 * registers the Ping handler before the body starts. Send then plays the companion,
 * TakeAnnouncements reads what the device sent out, and m_Pings collects the payloads that reached
 * a handler.
 */
#include "config/inspector/SyncServer.h"

#include "base/Hash.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "config/inspector/HawkInspector.h"
#include "engine/Puppeteer.h"
#include "platform/Device.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr UdpEndPoint DeviceEndPoint{.Address = {0x0A070001}, .Port = SyncServer::ActionPort};
constexpr IPv4Address Neighbour{0x0A070002};
constexpr IPv4Address Stranger{0x0A090002};
constexpr const char* IsolationMark = "PIPSTONE_TEST_ISOLATED";

bool Succeeds(const std::string& command)
{
    return std::system(("PATH=$PATH:/usr/sbin; " + command).c_str()) == 0;
}

struct Ping final : ISyncMessage {
    explicit Ping(std::vector<std::string>& heard) : Heard(heard) {}

    void OnReceived(const std::string& payload) override
    {
        // Recorded before the throw, so a payload whose handling fails is still seen in the list.
        Heard.push_back(payload);
        if (payload == "fail") {
            throw std::runtime_error("It failed");
        }
    }

    std::vector<std::string>& Heard;
};

/// The device at 10.7.0.1 and a companion, each in a network namespace made here, with one cable between them. The
/// companion has an address in the device's subnet and one outside it.
class SyncServerTest : public GameTest {
protected:
    /// Only a process with a user namespace of its own may make networks, so the test starts itself again in one.
    void Isolated(const std::function<void()>& body)
    {
        // The mark is set in the child alone. Without it the child would start a child of its own,
        // and so on.
        if (std::getenv(IsolationMark)) {
            ASSERT_NO_FATAL_FAILURE(MakeNetwork());
            body();
            return;
        }
        // A trial in a namespace that ends with the command: where it fails, the test is skipped.
        if (!Succeeds("unshare --map-root-user --net ip link add name one type veth peer name two")) {
            GTEST_SKIP() << "Network namespaces cannot be made here";
        }
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The child's exit status is the verdict, so a failure in the body fails this line too.
        // The program's path is resolved here because /proc/self/exe would mean another program
        // inside the command.
        EXPECT_TRUE(Succeeds(fmt::format("{}=1 unshare --map-root-user '{}' --gtest_filter={}.{}", IsolationMark,
                                         std::filesystem::read_symlink("/proc/self/exe").string(),
                                         test.test_suite_name(), test.name())));
    }

    void Send(std::string_view message, IPv4Address source = Neighbour)
    {
        // The step that follows lets the game handle the datagram before the test looks at the
        // result.
        m_Companion->Send(message, DeviceEndPoint, source);
        Step(0.1s);
    }

    std::vector<std::string> TakeAnnouncements()
    {
        std::vector<std::string> heard;
        while (const std::optional<Datagram> datagram = m_Companion->Receive()) {
            heard.push_back(datagram->Bytes);
        }
        return heard;
    }

    std::vector<std::string> m_Pings;

private:
    void MakeNetwork()
    {
        // The calling thread moves into a new namespace, which will be the device's. The game has
        // to open its sockets from this thread to be on the cable.
        ASSERT_EQ(unshare(CLONE_NEWNET), 0);
        // A namespace belongs to a thread, and lasts as long as a socket that was opened in it.
        std::thread([this] {
            ASSERT_EQ(unshare(CLONE_NEWNET), 0);
            // The command inherits the companion thread's namespace, while getpid() names the
            // process by its main thread. The end called device therefore lands in the namespace
            // made first.
            ASSERT_TRUE(Succeeds(fmt::format("ip link add name companion type veth peer name device netns {} && "
                                             "ip address add 10.7.0.2/24 dev companion && "
                                             "ip address add 10.9.0.2/24 dev companion && ip link set companion up",
                                             getpid())));
            m_Companion.emplace(UdpEndPoint{.Port = SyncServer::DiscoveryPort});
        }).join();
        // A failed assertion in the thread leaves only its lambda, so the missing socket is what
        // stops the setup here.
        ASSERT_TRUE(m_Companion);
        // With a way back to the stranger, the kernel leaves it to the game to drop its datagrams.
        ASSERT_TRUE(Succeeds("ip address add 10.7.0.1/24 dev device && ip link set device up && "
                             "ip route add 10.9.0.0/24 dev device && "
                             "timeout 10 sh -c 'until ip link show device | grep -q \"state UP\"; do :; done'"));
        SyncServer::RegisterHandler("Ping", [this] { return std::make_unique<Ping>(m_Pings); });
    }

    std::optional<UdpSocket> m_Companion;
};

TEST_F(SyncServerTest, AnnouncesItselfOnceAnIntervalWhileItsSwitchIsOn)
{
    Isolated([this] {
        const std::string announcement = "Device:10.7.0.1:" + Device::Model();
        HawkInspector::Create()->Open();
        Step(6s);
        EXPECT_THAT(TakeAnnouncements(), IsEmpty());

        Puppeteer::Tap("SyncButton");
        Step(1s);
        EXPECT_THAT(TakeAnnouncements(), ElementsAre(announcement));

        Hawk::ToggleSyncServer(false);
        Hawk::ToggleSyncServer(true);
        // Switching off and on announces at once and starts the interval over. An interval of 5 s,
        // for one, gives announcements at 0, 5 and 10 s, three within the 11.
        Step(11s);
        EXPECT_THAT(TakeAnnouncements(), ElementsAre(announcement, announcement, announcement));

        Puppeteer::Tap("SyncButton");
        Step(11s);
        EXPECT_THAT(TakeAnnouncements(), IsEmpty());
    });
}

TEST_F(SyncServerTest, HandsActionsToTheirHandlersAndSurvivesBadOnes)
{
    Isolated([this] {
        Hawk::ToggleSyncServer(true);
        const std::string failed = "Error processing received message: ";
        for (const auto& [message, complaint] : std::vector<std::pair<std::string, std::string>>{
                 {"X-Action:Ping", "Invalid message format."},
                 {"Y-Action:Ping:", "Invalid message format."},
                 {"X-Action:ping:", "No message handler found for action: ping"},
                 {"X-Action:Ping:@@@", failed},
                 {"X-Action:Ping:YQ==:", failed},
                 {"X-Action:Ping:" + ToBase64("fail"), failed + "It failed"}}) {
            Send(message);
            // A bad message leaves two entries, one that quotes it and then the complaint. YQ==
            // alone would decode to "a", but the colon after it belongs to the payload and spoils
            // it.
            EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(message), StartsWith(complaint)));
        }
        // The prefix may be in any case, unlike the action's name above, and an empty payload
        // still reaches the handler.
        Send("x-action:Ping:");
        Send("X-Action:Ping:" + ToBase64("a:b"));
        EXPECT_THAT(m_Pings, ElementsAre("fail", "", "a:b"));
        // The loop took the entries of the bad messages, so these two come from the good ones: a
        // message is logged even when nothing is wrong with it.
        EXPECT_EQ(TakeErrors().size(), 2U);
    });
}

TEST_F(SyncServerTest, DropsUnloggedWhatComesFromAnotherSubnetOrWithoutAnAddress)
{
    Isolated([this] {
        {
            // Holds the action port first, for two proofs: the stranger's datagrams do arrive, so
            // a later silence is the game's doing, and a port in use makes the switch throw and
            // stay off. The end of the block frees the port.
            const UdpSocket rival({.Port = SyncServer::ActionPort});
            Send("Hello", Stranger);
            ASSERT_TRUE(rival.Receive()) << "The stranger should be able to reach the device";
            EXPECT_THROW(Hawk::ToggleSyncServer(true), std::system_error);
            EXPECT_FALSE(Hawk::SyncServerActive());
        }
        Hawk::ToggleSyncServer(true);
        // Counting starts after the switch, so that what switching on may log is left out.
        int lines = 0;
        const Subscription counting = Log::Subscribe([&lines](const LogEntry&) { ++lines; });
        Send("X-Action:Ping:", Stranger);

        // Without an address the device has no subnet to compare a sender with, so even a datagram
        // from its own loopback is dropped. The server has to stay on through the 6 s and log
        // nothing.
        ASSERT_TRUE(Succeeds("ip address flush dev device && ip link set lo up"));
        UdpSocket().Send("X-Action:Ping:", {.Address = {0x7F000001}, .Port = SyncServer::ActionPort});
        Step(6s);
        EXPECT_TRUE(Hawk::SyncServerActive());
        EXPECT_THAT(m_Pings, IsEmpty());
        EXPECT_EQ(lines, 0);
    });
}

} // namespace
} // namespace Pipstone
