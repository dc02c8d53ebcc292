/*
 * Checks the animated counters for coins, wands and experience by what a player would notice:
 * label texts, open panels and the sounds of landing sprites. The fixture records the clip of each
 * started sound and Landings counts them, so a test has to step the game until the sprites have
 * arrived before it counts.
 */
#include "engine/AudioSource.h"
#include "framework/navigation/NavigationStore.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "shell/events/GlobalEvents.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class CountersTest : public StartedGameTest {
protected:
    static bool IsOpen(PanelID panel) { return NavigationStore::Instance()->IsPanelActive(panel); }

    /// A sprite plays its clip as it lands.
    int Landings(const std::string& clip) const { return std::ranges::count(m_Sounds, "sounds/" + clip + ".wav"); }

    Ref<SceneObject> m_Anchor = SceneObject::Create("Anchor");
    std::vector<std::string> m_Sounds;
    // Declared after m_Sounds, and so destroyed before it: the callback cannot write to a list
    // that is gone.
    Subscription m_Listening =
        AudioSource::Started().Subscribe([this](const AudioClip& clip) { m_Sounds.push_back(clip.Path); });
};

TEST_F(CountersTest, TheBackKeyClaimsARewardAndNeverPaysItTwice)
{
    Open(ScreenID::CoinReward, CoinRewardInfo{.Coins = 200, .Source = RewardSourceType::Daily});
    // Two presses claim the 200 once, giving 1200 and not 1400. The balance is still 1000 right
    // after the second press.
    for (int press = 0; press < 2; ++press) {
        Step(1.1s);
        Puppeteer::PressBack();
    }
    EXPECT_EQ(Player::Coins(), 1000);
    ASSERT_TRUE(Reaches(ScreenID::Main));
    Step(3s);
    EXPECT_EQ(Player::Coins(), 1200);
    EXPECT_EQ(TextOf("CountLabel"), "1200");
    EXPECT_EQ(Landings("Coins"), 5);
}

TEST_F(CountersTest, CoinsThatStopGoingToTheBalanceShownStopFlyingWhereTheyAre)
{
    bool isPaidHere = true;
    Dispatcher::Dispatch(OnCoinAnimation{
        .Amount = 500, .Delay = 1500, .SourceAnchor = m_Anchor, .IsPaidHere = [&] { return isPaidHere; }});
    Step(1s);
    // Changes before the first coin has landed, so none lands and the label keeps its 1000.
    isPaidHere = false;
    Step(3s);
    EXPECT_EQ(Landings("Coins"), 0);
    EXPECT_EQ(TextOf("CountLabel"), "1000");
}

TEST_F(CountersTest, TheCoinsShowOnlyOnTheScreensThatWantThemAndNeverBelowZero)
{
    Tap("ComputerButton");
    EXPECT_FALSE(IsOpen(PanelID::Coins));
    Tap("CloseButton");
    // Taking 5000 from 1000 would give -4000, but the label stops at 0.
    Dispatcher::Dispatch(OnCoinAnimation{.UseCoins = true, .Amount = 5000, .Delay = 500});
    Step(1s);
    EXPECT_EQ(TextOf("CountLabel"), "0");
}

TEST_F(CountersTest, AsManyWandsFlyAsAreGainedUpToFive)
{
    for (const auto& [amount, wands] : {std::pair{0, 0}, {2, 2}, {10, 5}}) {
        // Starts each count afresh; the sounds of the round before would otherwise be added.
        m_Sounds.clear();
        const OnWandAnimation gain{.AutoClose = true, .Amount = amount, .Delay = 1500, .SourceAnchor = m_Anchor};
        Dispatcher::Dispatch(OpenPanelEvent{.PanelID = PanelID::Wands, .Payload = gain});
        ASSERT_TRUE(StepUntil([] { return !IsOpen(PanelID::Wands); }));
        Step(0.5s);
        EXPECT_EQ(Landings("WandReceived"), wands);
    }
}

TEST_F(CountersTest, OverlappingGainsOfExperienceAllCompleteAndANegativeOneAddsNothing)
{
    int completed = 0;
    const auto count = [&] { ++completed; };
    // One past the start of level 4, so the label must show 4 and the progress is not zero.
    const int gain = LevelManager::GetExpForLevel(4) + 1;
    Dispatcher::Dispatch(
        OpenPanelEvent{.PanelID = PanelID::Level,
                       .Payload = OnExpGained{.Xp = gain, .Sources = {m_Anchor, m_Anchor}, .OnComplete = count}});
    Step(1s);
    // Adds nothing but must still report completion, or the wait for two would fail. The ten stars
    // are those of the first gain, five for each of its two sources.
    Dispatcher::Dispatch(OnExpGained{.Xp = -50, .OnComplete = count});
    ASSERT_TRUE(StepUntil([&] { return completed == 2; }));
    EXPECT_EQ(TextOf("LevelLabel"), "4");
    EXPECT_EQ(TextOf("ExpLabel"), LevelManager::GetProgressText(gain));
    EXPECT_EQ(Landings("StarXp"), 10);
}

} // namespace
} // namespace Pipstone
