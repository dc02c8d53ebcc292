/*
 * Drives realtime sessions by direct calls, with no network, to check refused paths and the
 * closing of silent connections. A test connects users, hands request frames to their sessions and
 * reads the answers from the frames sent back to each connection. The sessions share one tree and
 * one roster, so a write can reach a listener and one sweep can close several connections.
 */
#include "server/realtime/RealtimeSession.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/PerRun.h"
#include "server/ServerSettings.h"
#include "server/accounts/Tokens.h"
#include "server/harness/WireClient.h"
#include "server/realtime/Matchmaker.h"
#include "server/realtime/SessionRoster.h"
#include "server/storage/Database.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <list>

namespace Pipstone {
namespace {

/// Connections to the realtime database inside the test, on a stepped clock.
class RealtimeSessionTest : public testing::Test {
protected:
    /// One game's end of a connection.
    struct Connection final : IFrameSink {
        void Send(std::string frame) override { Frames.push_back(std::move(frame)); }
        void Close() override { IsClosed = true; }

        /// The status of the answer to the last request.
        std::string Ask(std::string_view action, const Json& body)
        {
            // Relies on the session answering before OnFrame returns, with the answer as its last
            // frame.
            Session->OnFrame(DatabaseRequest(++LastRequest, action, body.dump()));
            return Json::parse(Frames.back())["d"]["b"]["s"];
        }

        std::vector<std::string> Frames;
        bool IsClosed = false;
        int LastRequest = 0;
        // Declared last, so the session is destroyed before the frames and the flag that its sink
        // writes to.
        std::unique_ptr<RealtimeSession> Session;
    };

    RealtimeSessionTest()
    {
        Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks());
    }
    ~RealtimeSessionTest() override { EndRun(); }

    /// A connection signed in as the user, or one that has not signed in.
    Connection& Connect(const std::string& user = "")
    {
        // A list leaves its elements in place as it grows, so the sink given to a session and the
        // references held by a test stay valid.
        Connection& connection = Connections.emplace_back();
        connection.Session = std::make_unique<RealtimeSession>(connection, "localhost", Keys, Tree, Matches, Roster);
        if (!user.empty()) {
            EXPECT_EQ(connection.Ask("auth", {{"cred", Keys.Issue(TokenPurpose::Identity, user, 1h)}}), "ok");
        }
        return connection;
    }

    /// The warnings that the server has logged since the last call.
    std::vector<std::string> TakeWarnings() { return std::exchange(Warnings, {}); }

    TemporaryFolder Folder;
    Database Base{Folder.Path() + "/test.db"};
    Tokens Keys{Base};
    ServerSettings Settings;
    RealtimeTree Tree;
    Matchmaker Matches{Settings, Tree, [](const std::string&) { return PlayerCard(); }};
    SessionRoster Roster{Settings};
    std::list<Connection> Connections;
    std::vector<std::string> Warnings;
    // Declared after Warnings, which its callback fills, so it is destroyed first.
    Subscription LogWatch = Log::Subscribe([this](const LogEntry& entry) {
        if (entry.Type == LogType::Warning) {
            Warnings.push_back(entry.Message);
        }
    });
};

TEST_F(RealtimeSessionTest, AnIndexNoArrayCanHaveIsRefusedAndARepeatedFaultIsLoggedOnce)
{
    Connection& ann = Connect("ann");
    const Json entry = {{"MatchID", "0"}, {"Mode", 0}, {"Version", 1}, {"IgnoreList", {"bob", "cy"}}};
    ASSERT_EQ(ann.Ask("p", {{"p", "Lobby/ann"}, {"d", entry}}), "ok");

    // The list has two entries, so 7 is past its end and still may be read. 4294967295 is the
    // highest index accepted, and 4294967296 below is refused.
    for (const char* index : {"1", "7", "4294967295"}) {
        EXPECT_EQ(ann.Ask("g", {{"p", std::string("Lobby/ann/IgnoreList/") + index}}), "ok") << index;
    }
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    for (const char* index : {"99999999999999999999", "18446744073709551615", "4294967296"}) {
        for (const char* action : {"g", "q"}) {
            EXPECT_EQ(ann.Ask(action, {{"p", std::string("Lobby/ann/IgnoreList/") + index}}), "permission_denied")
                << action << " " << index;
        }
    }
    EXPECT_FALSE(ann.IsClosed);
    // Three indexes with two actions make six refusals, but one warning.
    EXPECT_EQ(TakeWarnings().size(), 1);

    // The same user on a new connection is warned about again, so a repeat is judged within one
    // connection.
    EXPECT_EQ(Connect("ann").Ask("g", {{"p", "Lobby/ann/IgnoreList/99999999999999999999"}}), "permission_denied");
    EXPECT_EQ(TakeWarnings().size(), 1);
}

TEST_F(RealtimeSessionTest, AConnectionThatFallsSilentIsClosedSignedInOrNot)
{
    Connection& talker = Connect("ann");
    Connection& listener = Connect("bob");
    Connection& quiet = Connect("cy");
    Connection& leaver = Connect("dee");
    ASSERT_EQ(listener.Ask("q", {{"p", "Lobby/bob"}}), "ok");
    ASSERT_EQ(leaver.Ask("unauth", Json::object()), "ok");
    // Hearing from the server is no sign of life from the game.
    for (int second = 0; second < 150; second += 30) {
        // The talker is heard every 30 seconds, while the others stay silent for 150.
        Clock::Idle(30s);
        talker.Session->OnFrame("0");
        Tree.Write({Branch::Lobby, "bob"}, {{"Ping", std::to_string(second)}});
        Roster.Sweep();
    }
    EXPECT_FALSE(talker.IsClosed);
    EXPECT_TRUE(listener.IsClosed && quiet.IsClosed && leaver.IsClosed);
    // The session object still exists here, so the closing itself must have ended its watch.
    EXPECT_FALSE(Tree.IsWatched({Branch::Lobby, "bob"}));

    // The talker was last heard at the time of the last sweep, so this is exactly the limit, which
    // is still allowed. One second more is not.
    Clock::Idle(SessionRoster::SilenceLimit);
    Roster.Sweep();
    EXPECT_FALSE(talker.IsClosed);
    Clock::Idle(1s);
    Roster.Sweep();
    EXPECT_TRUE(talker.IsClosed);
}

} // namespace
} // namespace Pipstone
