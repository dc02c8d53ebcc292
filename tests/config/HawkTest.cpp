/*
 * Checks the game's configuration and saved state: what is stored and when, what survives a
 * relaunch, and the policies that decide on ads, ratings and computer-made matches. The policies
 * take the number of matches played through a connection that the fixture answers from m_Totals,
 * so a test sets a player's history by changing one number.
 */
#include "config/Hawk.h"

#include "base/Files.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "platform/Settings.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HawkTest : public GameTest {
protected:
    HawkTest() { Start(); }

    // The connection has to be made again after each restart, or the policies would not see the
    // numbers in m_Totals.
    void Start()
    {
        Hawk::Initialize(RemoteFetch::No);
        Hawk::Connections().Totals = [this] { return m_Totals; };
    }

    void Relaunch()
    {
        Restart();
        Start();
    }

    /// The numbers of played matches, from 0 to 7, at which the policy holds.
    std::vector<int> GamesAtWhich(bool (*policy)())
    {
        std::vector<int> games;
        // Counts with the shared total itself, since that is what the policy reads. It is left at
        // 8 afterwards.
        for (m_Totals.TotalGames = 0; m_Totals.TotalGames < 8; ++m_Totals.TotalGames) {
            if (policy()) {
                games.push_back(m_Totals.TotalGames);
            }
        }
        return games;
    }

    PlayerTotals m_Totals;
};

TEST_F(HawkTest, TheShippedDefaultsMakeAPlayableGameWithoutAds)
{
    EXPECT_GE(Hawk::StartingCoins(), 5 * Hawk::MatchConfig().MatchCost);
    EXPECT_GT(Hawk::MatchConfig().MatchCost, 0);
    EXPECT_EQ(Hawk::AchievementConfig().Rewards.size(), 25U);
    // The timeout is in minutes and the interval in seconds, hence the factor of 60.
    EXPECT_GT(Hawk::NotificationsConfig().FakerTimeoutMin * 60, Hawk::NotificationsConfig().IntervalSec);
    EXPECT_FALSE(Hawk::CanShowAds());
    EXPECT_FALSE(Hawk::CanShowSpecialAppRater());
}

TEST_F(HawkTest, ScheduledSavesAreMergedIntoOneAfterHalfAMinute)
{
    // Requests come at 0, 1 and 2 seconds. The save counts from the first: there is no file at 29
    // seconds, and there is one by 30.5.
    for (int request = 0; request < 3; ++request) {
        Hawk::ScheduleSave();
        Step(1s);
    }
    // Set after the requests and still saved, because the state is read when the file is written
    // and not when the save is scheduled.
    Hawk::Email() = "first";
    Step(26s);
    EXPECT_FALSE(FileExists(DataPath("urukai.dat")));
    Step(1.5s);
    Hawk::Email() = "never saved";
    Step(40s);
    Relaunch();
    EXPECT_EQ(Hawk::Email(), "first");
}

TEST_F(HawkTest, OneMalformedRecordDoesNotSpoilTheOthers)
{
    // Keys and values are parallel lists. The first record is broken JSON, so it keeps its default
    // and logs one error that names it, while the second still loads.
    DynamicPersistentDataHelper::SaveFile(
        R"({"_SaveDictionary":{"keys":["MatchConfig","StartingCoins"],"values":["{oops","77"]}})", "urukai.dat");
    Relaunch();
    EXPECT_EQ(Hawk::MatchConfig().MatchCost, 100);
    EXPECT_EQ(Hawk::StartingCoins(), 77);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("MatchConfig")));
}

TEST_F(HawkTest, OnlyTheFirstSessionTakesTheDevicesLanguageAndNeverAsksForARating)
{
    // Enough matches that only the session count can hold the rating request back.
    m_Totals.TotalGames = 100;
    Settings::Set("Locale", "pt_BR");
    Hawk::StartSession();
    EXPECT_FALSE(Hawk::CanShowAppRater());

    Relaunch();
    Settings::Set("Locale", "de_DE");
    Hawk::StartSession();
    EXPECT_EQ(Hawk::SessionCount(), 2);
    // The stored language wins in the second session, although the device has changed to German.
    EXPECT_EQ(Hawk::LanguageCode(), "pt-br");
    EXPECT_TRUE(Hawk::CanShowAppRater());
}

TEST_F(HawkTest, PoliciesFollowTheNumberOfMatchesPlayed)
{
    Hawk::AdsConfig().Active = true;
    Hawk::AdsConfig().IntAd = {.MinGames = 3, .GameInterval = 2};
    // From 3 matches on, every second one: 4 and 6. The forecast holds one match earlier, at 3, 5
    // and 7, so that an ad can be prepared in time.
    EXPECT_THAT(GamesAtWhich(Hawk::CanShowInterstitial), ElementsAre(4, 6));
    EXPECT_THAT(GamesAtWhich(Hawk::WillBeAbleToShowInterstitial), ElementsAre(3, 5, 7));
    // An interval of 0 means no spacing, so each match from the minimum on qualifies and nothing
    // is divided by zero.
    Hawk::AdsConfig().IntAd.GameInterval = 0;
    EXPECT_THAT(GamesAtWhich(Hawk::CanShowInterstitial), ElementsAre(3, 4, 5, 6, 7));
    Hawk::DisableAds();
    EXPECT_THAT(GamesAtWhich(Hawk::CanShowInterstitial), ElementsAre());

    EXPECT_THAT(GamesAtWhich(Hawk::IsFakerMatch), ElementsAre(0, 3, 6));
    // For this step 0 has the opposite meaning and turns such matches off.
    Hawk::MatchConfig().FakerStep = 0;
    EXPECT_THAT(GamesAtWhich(Hawk::IsFakerMatch), ElementsAre());
}

TEST_F(HawkTest, InterstitialsAreCappedWithinAWindow)
{
    m_Totals.TotalGames = 4;
    Hawk::AdsConfig().Active = true;
    Hawk::AdSessionConfig() = {.DurationHours = 2, .MaxInts = 1};
    EXPECT_TRUE(Hawk::CanShowInterstitial());
    Hawk::OnIntSeen();
    // The window is 2 hours and allows one ad, so the ad still counts after 119 minutes and no
    // longer after 120.
    Clock::Skip(119min);
    EXPECT_FALSE(Hawk::CanShowInterstitial());
    Clock::Skip(1min);
    EXPECT_TRUE(Hawk::CanShowInterstitial());

    // Zero for both means no cap, not a cap of no ads.
    Hawk::AdSessionConfig() = {.DurationHours = 0, .MaxInts = 0};
    EXPECT_TRUE(Hawk::CanShowInterstitial());
}

TEST_F(HawkTest, ACampaignNetworkMatchesWhateverItsCaseAndSpacing)
{
    std::vector<std::string> events;
    const Subscription listening = FirebaseAnalytics::EventLogged().Subscribe(
        [&](const std::string& name, const LoggerParameters&) { events.push_back(name); });

    Hawk::AdjustCampaignConfig().Networks = {"Other", "TILE-ADS "};
    // Both sides are trimmed and compared without regard to case, so " tile-ads" matches "TILE-ADS
    // ". In the event name the hyphen becomes an underscore.
    Hawk::SetAdjustNetwork(" tile-ads", "");
    EXPECT_TRUE(Hawk::IsAdjustCampaign());
    Hawk::SetAdjustNetwork("", "");
    EXPECT_FALSE(Hawk::IsAdjustCampaign());
    // The same network again counts as loaded and not as set, so the event's prefix changes.
    Hawk::SetAdjustNetwork("", "");
    EXPECT_THAT(events,
                ElementsAre("Set_AdjustNetwork_TILE_ADS", "Set_AdjustNetwork_NONE", "Loaded_AdjustNetwork_NONE"));
}

TEST_F(HawkTest, TheWheelIgnoresSectorsThatItLacksAndEndsItsCycleAtUtcMidnight)
{
    Hawk::SpinnerSettings().RewardList = {10, 20};
    Hawk::StartSpinner();
    // One below the range, one just past the two sectors and one far beyond. None may use up the
    // free spin, so the time left stays 0.
    for (const int missing : {-1, 2, 8}) {
        Hawk::OnSpin(missing);
    }
    EXPECT_EQ(Hawk::TimeToFreeSpin(), 0);

    Hawk::OnSpin(1);
    Relaunch();
    // Landing on sector 1 doubled its reward from 20 to 40, and the relaunch shows that this was
    // saved.
    EXPECT_THAT(Hawk::SpinnerData().RewardList, ElementsAre(10, 40));
    // The test clock stands at 11:00 UTC, which leaves 13 hours until midnight.
    EXPECT_EQ(Hawk::TimeToFreeSpin(), 13 * TicksPerHour);
}

} // namespace
} // namespace Pipstone
