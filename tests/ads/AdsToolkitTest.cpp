/*
 * Drives the ad toolkit through start, restart and passing time, and checks which price floors it
 * asks for, what it draws and what it records. The fixture listens to each request sent to the ad
 * network and files its floor value under the ad unit, so a test reads the course of a waterfall
 * as a list such as 3, 4, 5. Settings play the network's part: whether and from which floor it
 * fills, and how long it takes. Time moves by Clock::Skip for long spans and by Step for the
 * frames in which due work runs. Player state lives in Hawk, which has to be saved before a
 * restart for a test to find it again.
 */
#include "ads/game/AdsStartup.h"
#include "ads/reports/AdjustManager.h"
#include "ads/reports/RevenueReporter.h"
#include "ads/toolkit/AdsManager.h"
#include "ads/toolkit/ConsentGate.h"
#include "ads/toolkit/MediationPartners.h"
#include "base/Files.h"
#include "config/Hawk.h"
#include "engine/Puppeteer.h"
#include "framework/essentials/AssetBundleManager.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/webapi/GameServicesTracker.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The toolkit with the shipped floors (values 1 to 5, a new player starting at 3) and no screens.
class AdsToolkitTest : public GameTest {
protected:
    AdsToolkitTest() { Prepare(); }

    // Runs once for the constructor and again after each restart, because the configuration, the
    // country and the subscription belong to one run. It has to come before Start, since the ads
    // read these values as they start.
    void Prepare()
    {
        AssetBundleManager::Instance()->LoadBundle("bones");
        Hawk::Initialize(RemoteFetch::No);
        // The shipped configuration leaves ads off, so no test here would see a request without
        // this.
        Hawk::AdsConfig().Active = true;
        Hawk::NetCountryCode() = "pt";
        m_Requests = AdNetwork::Requested().Subscribe([this](const std::string& unit, const AdRequest& request) {
            // A request without custom targeting is filed as an empty string, which is how
            // app-open requests show up in the lists.
            m_Asked[unit].push_back(request.CustomTargeting.empty() ? "" : request.CustomTargeting.begin()->second);
            m_LastRequest = request;
        });
    }

    // Only the formats switched on here load by themselves; a test that wants a banner requests
    // it. The closing second is long enough for a first load, which takes about half a second
    // unless AdLoadSeconds says otherwise.
    static void Start(AdSwitches formats)
    {
        StartAds();
        AdsManager::CanUpdate() = formats;
        Step(1s);
    }

    // The order matters: the save comes before the old run ends, and configure runs after Prepare
    // has loaded the saved data but before the ads start. That lets a test change a loaded value
    // as if it had been stored that way.
    void RestartWith(const std::function<void()>& configure = [] {})
    {
        Hawk::Save();
        Restart();
        Prepare();
        configure();
        Start({.Rewarded = true});
    }

    /// The floor values asked for since the last call.
    std::vector<std::string> Asked(const std::string& format) { return std::exchange(m_Asked["house-" + format], {}); }

    // Drops what was asked earlier, so the result covers this span alone. The skip only moves the
    // clock; the 0.3 seconds of frames after it let the timers that fell due send their requests.
    std::vector<std::string> AskedAfter(Seconds span, const std::string& format)
    {
        Asked(format);
        Clock::Skip(span);
        Step(0.3s);
        return Asked(format);
    }

    // Counts rather than tests for presence, so that two ads on top of each other show up as 2.
    static std::ptrdiff_t Drawn(std::string_view name)
    {
        return std::ranges::count(Puppeteer::VisibleObjects(), name, &VisibleObject::Name);
    }

    // The wait before gives the screen time to appear, and the one after lets the tap take effect
    // before the test looks at the outcome.
    static void Tap(std::string_view name)
    {
        Step(0.3s);
        Puppeteer::Tap(name);
        Step(0.4s);
    }

    // An index into the floor list, counted from 0, while requests carry the floor's value: with
    // the shipped floors index 2 asks for "3". A higher index means a lower price.
    static int& FloorOf(AdFormat format) { return Hawk::AdKvpData().Item(format).CurFloorIndex; }
    // A missing file reads as empty text, so an expectation on its content fails in the normal
    // way.
    static std::string Journal(const char* name) { return ReadWholeFile(DataPath(name)).value_or(""); }

    AdRequest m_LastRequest;

private:
    std::map<std::string, std::vector<std::string>> m_Asked;
    // Declared after the members its handler writes to, so it is destroyed first and no late
    // request can reach a map that is gone.
    Subscription m_Requests;
};

TEST_F(AdsToolkitTest, AWaterfallWalksDownOnceEvenWhenItsAnswersAreSlow)
{
    Settings::Set("AdFirstFilledFloor", "5");
    Start({.Interstitial = true});
    // The interstitial is held back at first, so the test passes 40 seconds before it waits for
    // the load.
    Clock::Skip(40s);
    ASSERT_TRUE(StepUntil(AdsManager::HasInterstitial, 3s));
    // The start is index 2, value 3, and each refusal goes one floor down until 5 fills. A second
    // walk running beside the slow one would repeat values in this list.
    EXPECT_THAT(Asked("interstitial"), ElementsAre("3", "4", "5"));
    // The fill came lower than the run's first floor, so the index stays where it filled: 4, the
    // place of value 5.
    EXPECT_EQ(FloorOf(AdFormat::INTERSTITIAL), 4);
}

TEST_F(AdsToolkitTest, AnIndexPastTheListAsksForTheLowestFloor)
{
    // A first session date marks a returning player, who keeps the stored indexes instead of
    // getting a new player's starting floor.
    Hawk::AdKvpData().FirstSessionDate = 1;
    // The time since a format's last update picks the step. A banner updated 30 hours ago is past
    // 24 hours but not 72 and moves by 1; the interstitial has no update date set here and moves
    // by 20.
    Hawk::AdKvpConfig().AdTimeouts = {{.TimeoutHours = 24, .FloorStep = 1}, {.TimeoutHours = 72, .FloorStep = 20}};
    Hawk::AdKvpData().Item(AdFormat::BANNER).LastUpdateDate = ToUnixMilliseconds(Clock::UtcTicks() - 30 * TicksPerHour);
    Start({.Rewarded = true});
    EXPECT_EQ(FloorOf(AdFormat::BANNER), 1);
    EXPECT_EQ(FloorOf(AdFormat::INTERSTITIAL), 20);
    // Index 20 lies past the five floors, so the request uses the last one, value 5 at index 4.
    // Its fill then moves the index to 3, counted from the floor really used and not from 20.
    EXPECT_THAT(Asked("rewarded"), ElementsAre("5"));
    EXPECT_TRUE(AdsManager::HasRewarded());
    EXPECT_EQ(FloorOf(AdFormat::REWARDED), 3) << "A fill at the run's first floor moves one up";
}

TEST_F(AdsToolkitTest, ANewPlayersFloorsFollowTheCountryAndTheModifiers)
{
    PlatformKvpConfig& floors = Hawk::AdKvpConfig().Android;
    // Two floors name the country, so the expected index also settles which of them counts.
    floors.InterstitialFloors[1].Countries = floors.InterstitialFloors[4].Countries = {"pt"};
    floors.RewardedFloors.clear();
    // Neither modifier with value 8 may apply: one asks for a newer system, the other has an
    // unknown type. The interstitial's result of 3 leaves no room for an 8.
    floors.Modifiers = {{.Type = "minimum_os", .Value = 1, .CompareValue = "12"},
                        {.Type = "minimum_os", .Value = 8, .CompareValue = "12.1"},
                        {.Type = "no_restriction", .Value = 2},
                        {.Type = "other", .Value = 8}};
    Start({.Rewarded = true});
    EXPECT_EQ(FloorOf(AdFormat::BANNER), 4);
    EXPECT_EQ(FloorOf(AdFormat::INTERSTITIAL), 3);
    // With no floors at all the index falls back to 0 and the load ends as failed, without reading
    // from the empty list.
    EXPECT_EQ(FloorOf(AdFormat::REWARDED), 0);
    EXPECT_EQ(Rewarded::State(), RewardedState::Failed);
}

TEST_F(AdsToolkitTest, BackOffsGrowByAMinuteAndOnlyTheInterstitialsStopsAtTen)
{
    // Nothing fills and answers take no time, so each walk through the floors fails at once and
    // the waits between requests are the back-offs alone.
    Settings::Set("AdFillRate", "0");
    Settings::Set("AdLoadSeconds", "0");
    Start({.Interstitial = true, .Rewarded = true});
    for (int failures = 1; failures <= 10; ++failures) {
        // After failure n the next request is due n minutes later: nothing 2 seconds before, then
        // one request. It asks for 5 alone, because the failed walk left the index on the lowest
        // floor.
        EXPECT_THAT(AskedAfter(failures * 1min - 2s, "interstitial"), IsEmpty()) << failures;
        EXPECT_THAT(AskedAfter(2s, "interstitial"), ElementsAre("5")) << failures;
    }
    // The eleventh failure would mean 11 minutes without the cap, yet the interstitial asks again
    // after 10.
    EXPECT_THAT(AskedAfter(10min, "interstitial"), ElementsAre("5"));
    // Rewarded requests failed at minutes 0, 1, 3, 6, 10 and so on up to 55, which makes 11
    // failures by minute 65. The next is due 11 minutes after the last, at minute 66, hence the
    // single minute skipped below.
    EXPECT_EQ(Rewarded::Current().FailedCount(), 11);
    Settings::Set("AdFillRate", "1");
    EXPECT_THAT(AskedAfter(1min, "rewarded"), ElementsAre("5"));
    EXPECT_EQ(Rewarded::Current().FailedCount(), 0);
}

TEST_F(AdsToolkitTest, LoadedAdsAreRenewedWhenTheyExpire)
{
    Start({.Rewarded = true, .AppOpen = true});
    EXPECT_THAT(AskedAfter(45min - 2s, "rewarded"), IsEmpty());
    // A rewarded ad lasts 45 minutes. The first one filled at the run's first floor, 3, so its
    // replacement asks one floor higher, for 2.
    EXPECT_THAT(AskedAfter(2s, "rewarded"), ElementsAre("2"));
    // The 45 minutes above count too: 45 minutes and 3 hours 14 make 3 hours 59, one minute short
    // of the app-open ad's 4 hours.
    EXPECT_THAT(AskedAfter(3h + 14min, "app-open"), IsEmpty());
    Settings::Set("AdFillRate", "0");
    EXPECT_THAT(AskedAfter(1min, "app-open"), ElementsAre(""));
    // Lets the refusal arrive, because the hour until the next app-open try counts from the
    // failure.
    Step(1s);
    EXPECT_THAT(AskedAfter(59min, "app-open"), IsEmpty());
    EXPECT_THAT(AskedAfter(1min, "app-open"), ElementsAre(""));
}

TEST_F(AdsToolkitTest, AnswersToAbandonedRequestsAreIgnored)
{
    Settings::Set("AdLoadSeconds", "2");
    Start({.Interstitial = true});
    AdsManager::RequestBanner({});
    Step(0.2s);
    AdsManager::StopAds();
    // Runs past the 2 seconds both loads need, so their answers do arrive after the stop. The
    // interstitial must not walk on to floor 4, and the banner must not appear.
    Step(3s);
    EXPECT_EQ(Interstitial::State(), InterstitialState::None);
    EXPECT_THAT(Asked("interstitial"), ElementsAre("3"));
    EXPECT_EQ(Banner::State(), BannerState::None);
    EXPECT_EQ(Drawn("BannerAd"), 0);
}

TEST_F(AdsToolkitTest, AFailedRefreshKeepsTheOldBannerUntilALowerFloorFills)
{
    Settings::Set("AdBannerRefreshSeconds", "2");
    Start({});
    AdsManager::RequestBanner({});
    // Time for the first load, for the 2 seconds until the refresh and for the refreshed ad to
    // load.
    Step(3.5s);
    Settings::Set("AdFirstFilledFloor", "4");
    Step(3s);
    EXPECT_EQ(Banner::State(), BannerState::RequestFailed);
    // The walk starts above the floor that fills, so 2 and 3 are refused and 4 succeeds, one try
    // per 30 seconds. The old banner has to stay drawn before each try.
    for (const char* value : {"2", "3", "4"}) {
        EXPECT_EQ(Drawn("BannerAd"), 1);
        EXPECT_THAT(AskedAfter(30s, "banner"), Contains(value));
        Step(0.5s);
    }
    EXPECT_EQ(Banner::State(), BannerState::Showing);
    EXPECT_EQ(Drawn("BannerAd"), 1);
    EXPECT_EQ(RevenueReporter::Totals().BannerAds, 2);
    // Two banners but three paid showings at 2000 each: the first banner, its refresh, and the
    // banner that replaced it. A refresh earns money without counting as another banner.
    EXPECT_EQ(RevenueReporter::Totals().BannerRevenue, 3 * 2000);

    Step(11s);
    EXPECT_EQ(Drawn("BannerAd"), 0) << "Its price reached a higher floor, which only a new banner can ask for";
}

TEST_F(AdsToolkitTest, OneAdCoversTheScreenAtATimeAndReportsOnce)
{
    Settings::Set("AdWatchSeconds", "1");
    Start({.Interstitial = true, .Rewarded = true});
    std::vector<std::string> outcomes;
    const auto show = [&] {
        ASSERT_TRUE(StepUntil(AdsManager::HasRewarded, 3s));
        AdsManager::ShowRewarded([&] { outcomes.emplace_back("reward"); }, [&] { outcomes.emplace_back("cancel"); });
    };

    show();
    // The rewarded ad already covers the screen, so this attempt is logged as failed and draws no
    // second ad.
    AdsManager::ShowInterstitial();
    StepFrames(1);
    EXPECT_THAT(Journal(FirebaseAnalytics::FileName), HasSubstr("FAILED"));
    EXPECT_EQ(Drawn("FullScreenAd"), 1);
    // One second is the whole watch time, so leaving by the continue button earns the reward. The
    // next ad is closed before that and reports a cancel.
    Step(1s);
    Tap("AdContinueButton");
    show();
    Tap("AdCloseButton");
    show();
    // Once the ad object is destroyed, closing what is still on screen calls neither callback, so
    // the third showing adds nothing to the outcomes.
    Rewarded::Current().Destroy();
    Tap("AdCloseButton");
    EXPECT_THAT(outcomes, ElementsAre("reward", "cancel"));
    EXPECT_EQ(Drawn("FullScreenAd"), 0);
}

TEST_F(AdsToolkitTest, ValueCountersAndAnUnshownAdsRecordSurviveARestart)
{
    Settings::Set("AdFullScreenMicros", "15000");
    Start({.Rewarded = true});
    // Makes the request log look just sent. Otherwise the records would go out and be removed
    // before they could be checked after the restart.
    Hawk::AdRequestData().LastUpdate = Clock::UtcTicks();
    AdsManager::ShowRewarded({}, {});
    Tap("AdCloseButton");
    Step(1s);
    EXPECT_THAT(Asked("rewarded"), ElementsAre("3", "2")) << "A price equal to a floor reaches it";

    RestartWith();
    EXPECT_EQ(AdsManager::GetUserLVT(), 15000);
    EXPECT_EQ(RevenueReporter::Totals().RewardedAds, 1);
    EXPECT_EQ(RevenueReporter::Totals().RewardedRevenue, 15000);
    const std::vector<AdRequestItem>& records = Hawk::AdRequestData().Requests;
    ASSERT_EQ(records.size(), 2U);
    EXPECT_TRUE(records[0].Showed && records[0].Value == 15000);
    EXPECT_TRUE(records[1].Fill && !records[1].Showed);
    // The load takes half a second; the tolerance of 20 covers one frame, about 17 milliseconds.
    EXPECT_NEAR(records[1].RequestDelay, 500, 20);
}

TEST_F(AdsToolkitTest, TheRequestLogReachesTheServerAtMostEveryHalfHour)
{
    const TestServer server;
    const auto stored = [&] {
        const std::string file = server.DataFolder() + "/pipstone.db";
        // The server's SQLite database may still hold fresh rows in its write-ahead log, so both
        // files are searched.
        return ReadWholeFile(file).value_or("") + ReadWholeFile(file + "-wal").value_or("");
    };
    Settings::Set("Server", server.Url());
    Settings::Set("AdFirstFilledFloor", "5");
    GameServicesTracker::Initialize("en", "device", "Pipstone", "1.0", Settings::Text("WebApiOrigin"));
    Start({.Rewarded = true});
    Step(2s);
    EXPECT_TRUE(stored().find(R"("keyapp_key":"rewarded_floor","aquisition_source":"Organic")") != std::string::npos);
    // The first report leaves at once and takes the records so far with it; what is recorded after
    // it waits for the next half hour.
    EXPECT_EQ(Hawk::AdRequestData().Requests.size(), 1U);

    Clock::Skip(30min);
    Step(1s);
    EXPECT_THAT(Hawk::AdRequestData().Requests, IsEmpty());
    EXPECT_TRUE(stored().find(R"("keyapp_value":4)") != std::string::npos);
}

TEST_F(AdsToolkitTest, PartnersAddExtrasInTheOrderTheyStartedWhileTheyAreOn)
{
    const auto partners = [this](AdFormat format) {
        if (format == AdFormat::BANNER) {
            // Requests reach the network within the call, so m_LastRequest already holds this
            // request when its extras are read, without a step between.
            Banner::Current().Request({}, "", 0);
        } else {
            Interstitial::Current().Request("", 0);
        }
        std::vector<std::string> names;
        for (const MediationExtras& extras : m_LastRequest.Extras) {
            names.push_back(extras.Partner);
        }
        return names;
    };
    Hawk::MediationConfig().PubmaticEnabled = true;
    Start({});
    // PubMatic was enabled before Start and so started first, which puts its "store" ahead of
    // Amazon's "slot".
    PerRun<AmazonManager>().Initialize(true);
    EXPECT_THAT(partners(AdFormat::BANNER), ElementsAre("store", "slot"));
    EXPECT_THAT(partners(AdFormat::INTERSTITIAL), ElementsAre("slot"));
    // Switching a partner off takes its extras out of later requests, although it had added them
    // before.
    PerRun<PubMaticManager>().Initialize(false);
    EXPECT_THAT(partners(AdFormat::BANNER), ElementsAre("slot"));
}

TEST_F(AdsToolkitTest, AttributionHearsOfTheThirdGameAndTellsWhereThePlayerCameFrom)
{
    Settings::Set("AttributionNetwork", " Posters ");
    Start({});
    EXPECT_EQ(Hawk::AdjustNetworkName(), "Posters");
    for (int game = 1; game <= 4; ++game) {
        Player::RegisterGameScrapped(DominoMode::Draw);
        AdjustManager::OnGameEnded();
        // The journal holds one line from the start. The third game adds the second, and the
        // fourth adds none, so the event is sent once.
        EXPECT_EQ(std::ranges::count(Journal(Attribution::FileName), '\n'), game < 3 ? 1 : 2) << game;
    }
}

TEST_F(AdsToolkitTest, EveryStartPassesTheAttributionOnAgainSoThatLostRecordsGetItBack)
{
    Settings::Set("AttributionNetwork", "Posters");
    Start({});
    RestartWith([] {
        Settings::Set("AttributionNetwork", "Posters");
        // Blanks the loaded record before the ads start, as if it had been lost, so that only the
        // attribution can bring the name back.
        Hawk::AdjustNetworkName() = "";
    });
    EXPECT_EQ(Hawk::AdjustNetworkName(), "Posters");
}

TEST(CMPUtilsTest, PersonalisedAdsNeedSevenPurposes)
{
    // Each digit stands for one purpose by its position. A missing consent at position 2 can be
    // made up for by a legitimate interest there, but one at position 3 cannot, even with every
    // interest given. Nine digits leave no tenth purpose and are refused.
    const std::tuple<const char*, const char*, bool> cases[] = {{"1111111111", "0000000000", true},
                                                                {"1011111111", "0100000000", true},
                                                                {"1011111111", "0000000000", false},
                                                                {"1101111111", "1111111111", false},
                                                                {"111111111", "0", false},
                                                                {"1111111111", "", false},
                                                                {"", "1111111111", false}};
    for (const auto& [consent, interest, allowed] : cases) {
        EXPECT_EQ(CMPUtils::CanShowPersonalizedAds(consent, interest), allowed) << consent << " " << interest;
    }
}

TEST_F(AdsToolkitTest, ARefusalIsReportedAsOneAndAskedAgainOnlyAfterADay)
{
    const auto requireConsent = [] { Settings::Set("ConsentRequired", "true"); };
    requireConsent();
    Start({.Rewarded = true});
    EXPECT_FALSE(AdsManager::IsInitialized());
    Tap("ConsentNoButton");
    // A refusal still ends the consent step, so the ads start; it limits them to what needs no
    // personal data and leaves rewarded ads asking for consent.
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_TRUE(ConsentGate::IsConsentRequiredForRewarded());
    EXPECT_THAT(Journal(FirebaseAnalytics::FileName), HasSubstr("REJECTED"));
    EXPECT_THAT(Journal(FirebaseAnalytics::FileName), HasSubstr(R"("ad_storage":"denied","ad_user_data":"denied")"));

    // 1439 minutes is one minute short of a day, so this start does not ask again. The extra
    // minute below completes the day and the form returns.
    Clock::Skip(1439min);
    RestartWith(requireConsent);
    EXPECT_TRUE(AdsManager::IsInitialized());

    Clock::Skip(1min);
    RestartWith(requireConsent);
    EXPECT_FALSE(AdsManager::IsInitialized());
    Tap("ConsentYesButton");
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_FALSE(ConsentGate::IsConsentRequiredForRewarded());

    ConsentGate::ResetConsentInformation();
    EXPECT_FALSE(ConsentGate::IsPersonalizedAdsEnabled());
}

TEST_F(AdsToolkitTest, NothingIsRequestedOrShownUntilAConsentCheckSucceeds)
{
    std::optional<PrivacyFormResult> result;
    // Asked for before the ads have started, the form has to answer with an error instead of
    // leaving its caller waiting.
    ConsentGate::ShowPrivacyOptionsForm("test", [&](const PrivacyFormResult& answer) { result = answer; });
    Settings::Set("ConsentUpdateFails", "true");
    Start({.Rewarded = true});
    // While consent is unsettled neither callback may run, not even the cancel; either one would
    // fail the test.
    AdsManager::ShowRewarded([] { FAIL(); }, [] { FAIL(); });
    EXPECT_TRUE(result && result->Error);
    EXPECT_THAT(Asked("rewarded"), IsEmpty());

    Settings::Set("ConsentUpdateFails", "false");
    // The check is repeated by itself once it can succeed; the test does not start the ads again.
    EXPECT_TRUE(StepUntil(AdsManager::HasRewarded, 5s));
}

} // namespace
} // namespace Pipstone
