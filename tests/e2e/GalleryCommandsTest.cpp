/*
 * Checks the drive commands that put ads, notices and a sample table on the screen at once,
 * without the play that would lead to them, and that commands with wrong arguments are refused.
 */
#include "support/DrivenGame.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

/// The commands that bring up, out of turn, what the gallery draws: ads, notices and a table with the chat.
class GalleryCommandsTest : public testing::Test {
protected:
    // A first start opens the tutorial match, so each test is first taken to the main screen.
    GalleryCommandsTest()
    {
        m_Game.Step(6s);
        m_Game.Do("home");
        m_Game.Step(1s);
    }

    DrivenGame m_Game{{"--seed", "3"}};
};

TEST_F(GalleryCommandsTest, EachFullScreenAdCoversTheGameUntilItIsClosed)
{
    for (const char* format : {"Rewarded", "Interstitial", "AppOpen"}) {
        m_Game.Do(std::string("ad ") + format);
        m_Game.Step(1s);
        EXPECT_NE(m_Game.State().Find("FullScreenAd"), nullptr) << format;
        m_Game.Do("back");
        m_Game.Step(1s);
        EXPECT_EQ(m_Game.State().Find("FullScreenAd"), nullptr) << format;
    }
    // A banner is looked up under a name of its own, and is given longer to appear than the other
    // ads.
    m_Game.Do("ad Banner");
    m_Game.Step(4s);
    EXPECT_NE(m_Game.State().Find("BannerAd"), nullptr);
    EXPECT_THROW(m_Game.Do("ad Popup"), std::runtime_error);
}

TEST_F(GalleryCommandsTest, ANoticeShowsItsTextsAndTheSampleTableHasTheChat)
{
    m_Game.Do("notice ACHIEVEMENTS AC_WIN10");
    m_Game.Step(0.6s);
    EXPECT_TRUE(m_Game.State().ShowsText("Achievements"));
    EXPECT_TRUE(m_Game.State().ShowsText("Win 10 matches"));
    // A notice needs both its title and its text, so one key alone is an error.
    EXPECT_THROW(m_Game.Do("notice ACHIEVEMENTS"), std::runtime_error);

    m_Game.Do("sample Game");
    ASSERT_TRUE(m_Game.Reaches("Game"));
    m_Game.Step(5s);
    m_Game.Tap("ChatButton");
    EXPECT_NE(m_Game.State().Find("CloseChatButton"), nullptr);
}

} // namespace
} // namespace Pipstone
