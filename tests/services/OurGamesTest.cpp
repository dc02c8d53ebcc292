/*
 * Tests the list of other games from the server's answer to the stored icons and the opened links.
 * Publish writes the list into the test server's data folder, Fetch makes the game ask for it, and
 * a second scripted server hands out the icons, so the paths it has received tell which were
 * downloaded.
 */
#include "base/Files.h"
#include "base/Folders.h"
#include "base/JsonValue.h"
#include "platform/Desktop.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "services/promotion/OurGamesManager.h"
#include "support/ScriptedHttpServer.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OurGamesTest : public StartedGameTest {
protected:
    OurGamesTest()
    {
        // A screenshot serves as the icon, as it is a real picture; "/text" answers with something
        // that is not.
        Puppeteer::SaveScreenshot(DataPath("icon.png"));
        m_Icons.Script("/icon", {{.Body = ReadWholeFile(DataPath("icon.png")).value()}});
        m_Icons.Script("/text", {{.Body = "<svg/>"}});
        // Signed in first, as the sign-in that starts once the device is online asks the server too.
        SignInOn(m_Server.Url());
    }

    Json Game(int id, const std::string& name, int timestamp = 1) const
    {
        return {{"id", id},
                {"name", name},
                {"icon", m_Icons.Url() + "/icon"},
                {"android", "https://store.example/" + name},
                {"last_updated_timestamp", timestamp}};
    }

    void Publish(const std::vector<Json>& games) const
    {
        WriteFileAtomically(m_Server.DataFolder() + "/more-games.json", Json(games).dump());
    }

    static void Fetch()
    {
        bool answered = false;
        OurGamesManager::FetchData([&](bool) { answered = true; }, OurGamesManager::PreFetchSprites::Yes);
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        // The answer comes before the icons are done, so some more frames let them arrive and be
        // stored.
        StepFrames(20);
    }

    static bool HasIcon(int id) { return FileExists(DataPath("OurGames/game_" + std::to_string(id))); }

    TestServer m_Server;
    ScriptedHttpServer m_Icons;
};

TEST_F(OurGamesTest, TheListIsRenewedAfterADayAndOnlyChangedIconsAreFetchedAgain)
{
    EXPECT_THAT(OurGamesManager::GetGames(), IsEmpty());
    OurGamesManager::Start("en");
    // ID 1 appears twice. The first entry wins, so four entries lead to three icon downloads.
    Publish({Game(1, "Rummy"), Game(2, "Hearts"), Game(1, "Twin"), Game(3, "Chess")});
    Fetch();
    EXPECT_EQ(OurGamesManager::GetGames().at(0).Name, "Rummy");
    EXPECT_EQ(m_Icons.TakePaths().size(), 3);

    // Hearts has a newer timestamp, so its icon alone is fetched again. Chess is no longer listed
    // and loses its stored icon.
    Publish({Game(2, "Hearts", 2), Game(1, "Rummy")});
    Clock::Skip(23h);
    EXPECT_FALSE(OurGamesManager::CanFetch());
    // 23 and 2 hours make 25, which is past the day.
    Clock::Skip(2h);
    Fetch();
    EXPECT_EQ(m_Icons.TakePaths().size(), 1);
    EXPECT_TRUE(HasIcon(1) && HasIcon(2) && !HasIcon(3));

    // A failed renewal must still answer and must leave the stored list of two games as it was.
    m_Server.Kill();
    Clock::Skip(25h);
    Fetch();
    Restart();
    OurGamesManager::Start("en");
    EXPECT_EQ(OurGamesManager::GetGames().size(), 2);
}

TEST_F(OurGamesTest, TheScreenSharesOneDownloadAndTouchesNothingButTheWeb)
{
    Json local = Game(2, "Local");
    // Neither the local icon nor the mail link may be followed, although both come from the
    // server's list.
    local["icon"] = "file://" + DataPath("icon.png");
    local["android"] = "mailto:someone@example.org";
    Json notAPicture = Game(3, "Text");
    notAPicture["icon"] = m_Icons.Url() + "/text";
    Publish({local, notAPicture, Game(1, "Rummy")});

    Open(ScreenID::OurGames);
    Step(1s);
    EXPECT_THAT(m_Icons.TakePaths(), ElementsAre("/text", "/icon"));
    EXPECT_TRUE(HasIcon(1) && !HasIcon(2) && !HasIcon(3));
    for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
        // The game called "Text" has a proper web link that would be recorded too, so it is not
        // tapped. Tapping "Local" must open nothing.
        if (object.Name == "GameName" && object.Text != "Text") {
            Puppeteer::Tap(object.Centre());
        }
    }
    EXPECT_THAT(Desktop::Recorded(), ElementsAre("https://store.example/Rummy"));
}

} // namespace
} // namespace Pipstone
