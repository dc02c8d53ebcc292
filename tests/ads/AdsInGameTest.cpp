/*
 * Plays through the game's own screens in simulated time, to check when ads appear and what they
 * pay. `AdsInGameTest` starts with a rewarded ad loaded, and its first test shows that no other
 * kind appears there. `AdsSwitchedOnTest` builds on it: it saves a configuration with ads active,
 * restarts, and passes the app-open ad. Tests that change settings for the launch do so between
 * `Restart` and `Launch`. Balances are checked against the 1000 coins that a player starts with.
 */
#include "ads/game/AdsHandler.h"
#include "ads/toolkit/AdsManager.h"
#include "config/Hawk.h"
#include "engine/FrameLoop.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/store/DominoStore.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "screens/setup/ComputerMatch.h"
#include "shell/audio/AudioManager.h"
#include "shell/startup/Bootstrap.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class AdsInGameTest : public StartedGameTest {
protected:
    AdsInGameTest()
    {
        Hawk::NetCountryCode() = "pt";
        // Ad buttons have nothing to show until a rewarded ad has loaded, so each test waits for
        // one here.
        EXPECT_TRUE(StepUntil(AdsManager::HasRewarded, 10s));
    }

    /// Taps an ad button, and closes the ad early.
    static void SkipAd(std::string_view button)
    {
        // The tests that use this still expect the full reward, although the ad is closed early.
        Tap(button);
        Tap("AdCloseButton");
    }

    /// The results of a staked online match of 70 coins that the player lost.
    static void OpenLostStakedMatch()
    {
        // The cost is set before the match begins, so that the match and its results both see 70.
        Hawk::MatchConfig().MatchCost = 70;
        DominoStore::Instance()->InitializeWithParams(
            {.MatchType = MatchType::RemoteRandom, .MatchParams = MatchParams{.P2Name = "Davi", .MaxScore = 100}});
        Dispatcher::Dispatch(GameDebugOverrideEndGame{.Win = false});
        Open(ScreenID::BetGameResults);
        Step(3s);
    }

    // The clock jumps while the loop is paused, so the game meets one long absence and not minutes
    // of play. The second afterwards gives it frames in which to react.
    static void StayAway(Seconds span)
    {
        FrameLoop::SetPaused(true);
        Clock::Skip(span);
        FrameLoop::SetPaused(false);
        Step(1s);
    }
};

TEST_F(AdsInGameTest, APlayerWithNoCoinsEarnsTheStakeAndSeesNoOtherAd)
{
    EXPECT_FALSE(Shows("BannerAd"));
    Await(AdsHandler::OfferInterstitial());
    // Ten minutes is far beyond the three that bring up the app-open ad in `AdsSwitchedOnTest`, so
    // its absence here is not a matter of time.
    StayAway(10min);
    EXPECT_FALSE(Shows("FullScreenAd"));

    // With the balance at zero, whatever is there later must have come from the ad.
    Player::UseCoins(Player::Coins());
    Tap("OnlineButton");
    Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::NoCoins));
    Tap("AdButton");
    EXPECT_EQ(AudioManager::MusicVolume(), 0);
    // A tap that cannot reach its button throws, which shows that the ad covers the screen below.
    EXPECT_THROW(Puppeteer::Tap("CloseButton"), std::exception);

    Step(5s);
    Puppeteer::PressBack();
    ASSERT_TRUE(StepUntil([] { return Player::Coins() > 0; }, 10s));
    EXPECT_EQ(Player::Coins(), Hawk::MatchConfig().MatchCost);
    EXPECT_GT(AudioManager::MusicVolume(), 0);
}

TEST_F(AdsInGameTest, TheShopPaysOnceEvenWhenItsButtonIsGone)
{
    Open(ScreenID::Shop);
    Tap("AdButton");
    // The button goes while the ad is still up, so the payment must not rely on the widget that
    // asked for it.
    NavigationStore::Instance()->ActiveScreen()->Object()->Find("AdButton")->Destroy();
    Tap("AdCloseButton");
    Step(4s);
    EXPECT_EQ(Player::Coins(), 1000 + Hawk::AdsConfig().RewardedAd.RewardCoins);
}

TEST_F(AdsInGameTest, ALosersAdGivesTheStakeBack)
{
    OpenLostStakedMatch();
    SkipAd("AdButton");
    Step(4s);
    // The starting 1000 and the returned 70. Setting the match up directly has taken no stake.
    EXPECT_EQ(Player::Coins(), 1070);
}

TEST_F(AdsInGameTest, CoinsOfAnAdThatAKillCutsShortInTheirFlightArePaidOnceAtTheNextStart)
{
    struct Case {
        std::string_view Screen;
        std::function<void()> Open;
        int Coins;
    };
    for (const Case& each : {Case{"shop", [] { Open(ScreenID::Shop); }, Hawk::AdsConfig().RewardedAd.RewardCoins},
                             Case{"results", OpenLostStakedMatch, 70}}) {
        SCOPED_TRACE(each.Screen);
        // The second case follows two restarts, so its ad has to load afresh.
        ASSERT_TRUE(StepUntil(AdsManager::HasRewarded, 10s));
        each.Open();
        // Read again for each case, because the second starts with the coins that the first has
        // earned.
        const int before = Player::Coins();
        SkipAd("AdButton");
        ASSERT_EQ(Player::Coins(), before) << "paid before the coins have flown";

        // The session ends between the close of the ad and the payment. The first launch has to
        // make the payment good, and the second must not repeat it.
        Restart();
        Launch();
        EXPECT_EQ(Player::Coins(), before + each.Coins);
        Restart();
        Launch();
        EXPECT_EQ(Player::Coins(), before + each.Coins);
    }
}

TEST_F(AdsInGameTest, AnAdBuysOneSpinOfTheWheel)
{
    Hawk::StartSpinner();
    // This spin counts as the first, so the one that the ad buys brings `SpinCount` to 2.
    Hawk::OnSpin(0);
    Open(ScreenID::SpinningWheel);
    SkipAd("RewardAdButton");
    Step(2s);
    EXPECT_THROW(Puppeteer::Tap("RewardAdButton"), std::exception) << "The wheel still turns";
    Step(10s);
    EXPECT_EQ(Hawk::SpinnerData().SpinCount, 2);
}

TEST_F(AdsInGameTest, AnAdBuysOneWaveOfTheWand)
{
    // The rules and the wand's tutorial are marked as seen, so that neither comes up in the middle
    // of the taps.
    Hawk::RegisterSeenRules(DominoMode::Draw);
    Hawk::HasSeenWandTutorial() = true;
    Tap("ComputerButton");
    Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(8s);
    Tap("WandButton");
    SkipAd("WandAdButton");
    // The ad grants the use at once, and the wave then spends it within the next six seconds.
    EXPECT_EQ(Player::RevealUses(), 1);
    Step(6s);
    EXPECT_EQ(Player::RevealUses(), 0);
}

TEST_F(AdsInGameTest, ConsentGivenAtAButtonPaysEvenWithNoAdToShow)
{
    Restart();
    // Both settings are in place before the launch: consent has to be asked for, and no ad can be
    // filled.
    Settings::Set("ConsentRequired", "true");
    Settings::Set("AdFillRate", "0");
    Launch();
    Tap("ConsentNoButton");
    Open(ScreenID::Shop);
    Tap("AdButton");
    Tap("ConsentYesButton");
    Step(2s);
    // The 100 coins on top of the starting 1000 are paid for the consent alone, as there was no ad
    // to watch.
    EXPECT_EQ(Player::Coins(), 1100);
}

TEST_F(AdsInGameTest, AButtonThatWaitsForAnAdTakesOneAsSoonAsItLoads)
{
    Restart();
    Settings::Set("AdFillRate", "0");
    Launch();
    Open(ScreenID::Shop);
    Step(3s);
    EXPECT_EQ(TextOf("AdButton"), "...");
    EXPECT_THROW(Puppeteer::Tap("AdButton"), std::exception) << "Nothing to show yet";

    // The test only raises the rate and asks for nothing, so the game must keep trying to load by
    // itself.
    Settings::Set("AdFillRate", "1");
    ASSERT_TRUE(StepUntil(AdsManager::HasRewarded, 2min));
    Step(1s);
    EXPECT_EQ(TextOf("AdButton"), fmt::format("+{}", Hawk::AdsConfig().RewardedAd.RewardCoins));
    const int coins = Player::Coins();
    SkipAd("AdButton");
    // Waits for the balance to rise, because the coins are not paid at the moment the ad closes.
    ASSERT_TRUE(StepUntil([&] { return Player::Coins() > coins; }, 10s));
}

/// Ads switched on, in a second session that has just passed its app-open ad.
class AdsSwitchedOnTest : public AdsInGameTest {
protected:
    AdsSwitchedOnTest()
    {
        Hawk::AdsConfig().Active = true;
        Hawk::AdsConfig().AppOpenAd = {};
        // Saved before the restart, so that the new session starts with ads already active.
        Hawk::Save();
        Restart();
        Reachability::Force(false);
        Bootstrap::Launch();
        EXPECT_TRUE(StepUntil(AdNetwork::IsScreenCovered, 5s));
        // The main screen must stay away while the ad is up, and appear only once the ad is
        // dismissed.
        EXPECT_FALSE(Reaches(ScreenID::Main, 1s));
        Tap("AdContinueButton");
        EXPECT_TRUE(Reaches(ScreenID::Main));
        Step(1s);
    }

    static void ExpectControlsAboveTheBanner()
    {
        ASSERT_TRUE(Shows("BannerAd"));
        for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
            if (object.Name.ends_with("Button") || object.Name.starts_with("Hand")) {
                // Y grows downwards, so the sum is the control's lower edge. On a screen 1920
                // high, a banner of 150 allows edges down to 1771, with one unit of slack for
                // rounding.
                EXPECT_LE(object.Corner.Y + object.Size.Y, 1920 - Banner::Current().Size().Y + 1) << object.Name;
            }
        }
    }
};

TEST_F(AdsSwitchedOnTest, TheAppOpenAdFollowsOnlyMoreThanThreeMinutesAway)
{
    // The two absences lie on either side of the limit: exactly 180 seconds is not enough, and 181
    // is.
    StayAway(180s);
    EXPECT_FALSE(Shows("FullScreenAd"));
    StayAway(181s);
    EXPECT_TRUE(Shows("FullScreenAd"));
    EXPECT_FALSE(Shows("BannerAd"));
}

TEST_F(AdsSwitchedOnTest, TheBannerCoversNoControlAndGivesItsSpaceBackWhenAdsGoOff)
{
    ExpectControlsAboveTheBanner();
    Hawk::RegisterSeenRules(DominoMode::Draw);
    Tap("ComputerButton");
    Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(4s);
    ExpectControlsAboveTheBanner();

    // Switched off in the running session, with no restart. The banner has to go, and the layer
    // that was scaled to make room for it has to return to full size.
    Hawk::AdsConfig().Active = false;
    Step(3.1s);
    EXPECT_FALSE(Shows("BannerAd"));
    EXPECT_EQ(SceneObject::Layer(CanvasLayer::Screens)->Scale(), 1);
}

TEST_F(AdsSwitchedOnTest, AnInterstitialThatIsDueHoldsTheMatchBackAndOneThatFailsDoesNot)
{
    // Assigning the whole struct also puts its other fields back to their defaults, and no earlier
    // games are required.
    Hawk::AdsConfig().IntAd = {.MinGames = 0};
    Hawk::RegisterSeenRules(DominoMode::Draw);
    AdsManager::CanUpdate().Interstitial = true;
    ASSERT_TRUE(StepUntil(AdsManager::HasInterstitial, 2s));
    Settings::Set("AdShowFailureRate", "1");
    // The offer must return although the ad fails to show, and the music must not stay muted.
    Await(AdsHandler::OfferInterstitial());
    EXPECT_GT(AudioManager::MusicVolume(), 0);

    Settings::Set("AdShowFailureRate", "0");
    ASSERT_TRUE(StepUntil(AdsManager::HasInterstitial, 2s));
    Tap("ComputerButton");
    Tap("DrawButton");
    EXPECT_FALSE(Reaches(ScreenID::Game, 2s));
    Tap("AdContinueButton");
    EXPECT_TRUE(Reaches(ScreenID::Game));

    Hawk::AdSessionConfig().MaxInts = 2;
    ASSERT_TRUE(StepUntil(AdsManager::HasInterstitial, 2s));
    Await(AdsHandler::OfferInterstitial());
    // An ad that had been shown would be used up, so one that is still loaded means that none was.
    EXPECT_TRUE(AdsManager::HasInterstitial()) << "The hour's allowance is used up";
}

TEST_F(AdsSwitchedOnTest, InterstitialsComeAfterEveryThirdRoundAndBeforeTheResults)
{
    Hawk::AdsConfig().IntAd = {.MinGames = 0};
    Hawk::RegisterSeenRules(DominoMode::Block);
    AdsManager::CanUpdate().Interstitial = true;
    Open(ScreenID::Game, CreateComputerMatch(DominoMode::Block, MatchLength::Full));
    // Ends a round or the match, and tells whether an ad came between the summary and the next
    // screen.
    const auto adFollows = [](const FluxEvent& ending, ScreenID next) {
        Dispatcher::Dispatch(ending);
        EXPECT_TRUE(Reaches(ScreenID::GameRoundStats));
        // The bone panel takes up to 6.5 seconds, so after 7 the continue button is up and its
        // ten-second countdown still runs.
        Step(7s);
        Tap("ContinueButton");
        const bool shown = !Reaches(next, 2s) && AdNetwork::IsScreenCovered();
        if (shown) {
            Tap("AdContinueButton");
        }
        EXPECT_TRUE(Reaches(next));
        return shown;
    };
    // With a step of 3, rounds 1 to 4 leave remainders of 0, 1, 2 and 0 when one less than the
    // round is divided by it, so the first and fourth are due.
    for (const bool due : {true, false, false, true}) {
        EXPECT_EQ(adFollows(GameOverrideEndRound{}, ScreenID::Game), due);
    }
    // In the fifth round, 4 is no multiple of 100, and a finished match skips the round's ad
    // anyway. The ad seen here is therefore the one that the table offers before the results.
    Hawk::AdsConfig().IntAd.InterstitialAIRoundStep = 100;
    EXPECT_TRUE(adFollows(GameDebugOverrideEndGame{}, ScreenID::NoBetGameResults));
}

} // namespace
} // namespace Pipstone
