/*
 * Decides from records, remote configuration and player totals what may be shown: ads, rating and
 * push prompts, simulated opponents and prize spins. StartSession has to follow Initialize, which
 * loads the session count and clears the registered actions. Most questions only read, but
 * CanShowInterstitial also restarts expired counting windows, whose counts OnIntSeen raises. The
 * campaign flag is kept per run and worked out again when the session starts, when remote values
 * arrive and when the network is set.
 */
#include "base/Clock.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/device/NativeTools.h"

#include <algorithm>

namespace Pipstone {
namespace {

constexpr int GlobalWindowHours = 6;
constexpr int ManyInterstitials = 5;
constexpr int WheelSectors = 8;
constexpr const char* SeenManyInterstitialsProperty = "UserSeenMore5INTProp";

struct Flags {
    bool IsAdjustCampaign = false;
    bool ForceHuman = false;
};

int TotalGames()
{
    return Hawk::Connections().Totals().TotalGames;
}

void ReportBackground()
{
    AnalyticsManager::SetUserProperty("UserBackground", std::to_string(Hawk::ScreenBackgroundIndex()));
}

bool HasLasted(Ticks start, int hours)
{
    // Counts whole hours, rounded down: after 5 h 59 min a 6-hour window has not yet lasted. A
    // start in the future gives a negative span, so the window stays open.
    return SaturatingSubtract(Clock::LocalTicks(), start) / TicksPerHour >= hours;
}

bool IsInterstitialDueAfter(int games)
{
    const IntAdConfig& pacing = Hawk::AdsConfig().IntAd;
    // With MinGames 3 and GameInterval 2, games 4, 6 and 8 are due, but 3 is not, as 3 % 2 is 1.
    // An interval below 1 counts as 1, which avoids a division by zero and makes every game from
    // MinGames on due.
    return games >= pacing.MinGames && games % std::max(pacing.GameInterval, 1) == 0;
}

bool CanShowAppOpenAd(int minSession)
{
    // A negative minimum switches this kind of ad off; 0 allows it from the start.
    return Hawk::CanShowAds() && minSession >= 0 && Hawk::SessionCount() >= minSession;
}

bool MayAskForRating()
{
    return !Hawk::AppRaterDisabled() && !Hawk::IsAdjustCampaign();
}

/// The one of three that belongs to the mode. It takes addresses, so that it cannot hand back a temporary.
template <class T>
T& ForMode(DominoMode mode, T* draw, T* block, T* allFives)
{
    if (mode == DominoMode::Draw) {
        return *draw;
    }
    // Modes other than Draw and Block take the third choice.
    return *(mode == DominoMode::Block ? block : allFives);
}

bool& SeenRulesOf(DominoMode mode)
{
    return ForMode(mode, &Hawk::HasSeenDrawRules(), &Hawk::HasSeenBlockRules(), &Hawk::HasSeenFivesRules());
}

} // namespace

void Hawk::StartSession()
{
    // Only before the first session is counted: the language comes from the device and vibration
    // from its configured start value. Later sessions keep what the player chose.
    if (SessionCount() == 0) {
        LanguageCode() = NativeTools::GetLanguageCode();
        Vibration() = SetVibrationActive();
    }
    SessionCount() = SaturatingAdd(SessionCount(), 1);
    Save();

    PerRun<Flags>().IsAdjustCampaign = ValidateAdjustCampaign();
    // Remote values may bring another list of networks, so the campaign flag is worked out again
    // after each arrival.
    RegisterAction(OnAfterRemoteProcessed);
    HasAutoSeenMission() = false;
    AnalyticsManager::SetUserProperty(SeenManyInterstitialsProperty, "false");
    ReportBackground();
}

void Hawk::OnRemoteConfigProcessed()
{
    // StartSession has already counted this session, so 1 means the first. Vibration is copied
    // again in case the remote values changed its start value.
    if (SessionCount() == 1) {
        Vibration() = SetVibrationActive();
        ReportBackground();
    }
}

void Hawk::OnAfterRemoteProcessed()
{
    PerRun<Flags>().IsAdjustCampaign = ValidateAdjustCampaign();
}

bool Hawk::IsAdjustCampaign()
{
    return PerRun<Flags>().IsAdjustCampaign;
}

// Compares without regard to case or outer white space, so " Foo " matches "foo". An empty name or
// list matches nothing. Each call also reports the name and the result as user properties.
bool Hawk::ValidateAdjustCampaign()
{
    const std::string& name = AdjustNetworkName();
    const std::vector<std::string>& networks = AdjustCampaignConfig().Networks;
    const bool canCompare = !name.empty() && !networks.empty();
    const bool isCampaign = canCompare && std::ranges::any_of(networks, [&](const std::string& network) {
                                return EqualsIgnoreCase(Trim(network), Trim(name));
                            });
    AnalyticsManager::SetUserProperty("ADJUST_CAMPAIGN_NAME", canCompare ? name : "none");
    AnalyticsManager::SetUserProperty("ADJUST_CAMPAIGN_STATE", isCampaign ? "true" : "false");
    return isCampaign;
}

void Hawk::SetAdjustNetwork(const std::string& network, const std::string& /*campaign*/)
{
    const std::string name = network.empty() ? "none" : network;
    // The exchange stores the new name and compares the old one with it. It must precede
    // ValidateAdjustCampaign, which reads the stored name.
    const bool isNew = std::exchange(AdjustNetworkName(), name) != name;
    PerRun<Flags>().IsAdjustCampaign = ValidateAdjustCampaign();

    // "My Net-work" becomes "MYNET_WORK": spaces go, hyphens turn into underscores, then all is
    // put in upper case.
    const std::string suffix = ToUpper(Trim(ReplaceAll(ReplaceAll(name, " ", ""), "-", "_")));
    const std::string flag(BoolText(IsAdjustCampaign()));
    AnalyticsManager::LogEvent((isNew ? "Set_AdjustNetwork_" : "Loaded_AdjustNetwork_") + suffix,
                               {LoggerParameter(AnalyticsParam::VALUE, flag)});
    AnalyticsManager::SetCustomKey("IsAdjustCampaign", flag);
    Save();
}

bool Hawk::CanShowAds()
{
    return AdsConfig().Active && !AdsDisabled();
}

bool Hawk::CanShowInterstitial()
{
    if (!CanShowAds()) {
        return false;
    }
    auto& windows = AdSessionData();
    // This window only feeds the analytics property and never blocks an ad, so it is kept up even
    // when the cap below is off.
    if (HasLasted(windows.GlobalStart, GlobalWindowHours)) {
        windows.GlobalStart = Clock::LocalTicks();
        windows.GlobalSeenInts = 0;
        AnalyticsManager::SetUserProperty(SeenManyInterstitialsProperty, "false");
    }
    // A duration below one hour turns the cap off, and only the pacing by games remains.
    if (const auto& cap = AdSessionConfig(); cap.DurationHours >= 1) {
        if (HasLasted(windows.Start, cap.DurationHours)) {
            windows.Start = Clock::LocalTicks();
            windows.SeenInts = 0;
        }
        if (windows.SeenInts >= cap.MaxInts) {
            return false;
        }
    }
    return IsInterstitialDueAfter(TotalGames());
}

bool Hawk::WillBeAbleToShowInterstitial()
{
    // Looks one game ahead and leaves out both the ad switch and the cap.
    return IsInterstitialDueAfter(SaturatingAdd(TotalGames(), 1));
}

void Hawk::OnIntSeen()
{
    auto& windows = AdSessionData();
    windows.SeenInts = SaturatingAdd(windows.SeenInts, 1);
    windows.GlobalSeenInts = SaturatingAdd(windows.GlobalSeenInts, 1);
    // Equality rather than >=, so the event is logged once per global window, at the fifth ad.
    if (windows.GlobalSeenInts == ManyInterstitials) {
        AnalyticsManager::LogEvent("UserSeenMore5INT");
        AnalyticsManager::SetUserProperty(SeenManyInterstitialsProperty, "true");
    }
    ScheduleSave();
}

bool Hawk::CanShowBanner()
{
    const BannerAdConfig& banner = AdsConfig().BannerAd;
    return TotalGames() >= banner.MinGames && SessionCount() >= banner.MinSessions;
}

bool Hawk::CanShowColdStartAOAD()
{
    return CanShowAppOpenAd(AdsConfig().AppOpenAd.ColdStartMinSession);
}

bool Hawk::CanShowBackgroundAOAD()
{
    return CanShowAppOpenAd(AdsConfig().AppOpenAd.BackgroundMinSession);
}

bool Hawk::CanShowAppRater()
{
    return MayAskForRating() && !HasShownAppRater() && TotalGames() >= AppRaterConfig().RequiredGames &&
           SessionCount() > 1;
}

bool Hawk::CanShowSpecialAppRater()
{
    const PlayerTotals totals = Connections().Totals();
    return MayAskForRating() && !HasShownSpecialRater() &&
           SaturatingAdd(totals.TotalWins, totals.TotalLosses) >= AppRaterConfig().SpecialRequiredGames;
}

bool Hawk::CanShowPushRequest()
{
    return !HasSeenPush() && TotalGames() >= NotificationsConfig().RequiredGames;
}

bool Hawk::IsIntroMatch()
{
    return TotalGames() < MatchConfig().IntroMatch.Count;
}

bool Hawk::IsFakerMatch()
{
    const int step = MatchConfig().FakerStep;
    // With a step of 3, totals of 0, 3 and 6 qualify, so the very first match does too. A step of
    // 0 or less turns this off and never reaches the remainder.
    return step > 0 && TotalGames() % step == 0;
}

int Hawk::GetAIMaxScore(DominoMode mode)
{
    const auto& config = MatchConfig();
    return ForMode(mode, &config.AIDrawScore, &config.AIBlockScore, &config.AIFivesScore);
}

bool Hawk::HasSeenRules(DominoMode mode)
{
    return SeenRulesOf(mode);
}

void Hawk::RegisterSeenRules(DominoMode mode)
{
    SeenRulesOf(mode) = true;
    Save();
}

void Hawk::StartSpinner()
{
    SpinnerData().Initialize(SpinnerSettings());
    Save();
}

void Hawk::OnSpin(int index)
{
    // The reward list may be shorter than the wheel, so the index has to fit both.
    if (index >= 0 && index < WheelSectors && index < std::ssize(SpinnerData().RewardList)) {
        SpinnerData().OnSpin(index, SpinnerSettings().SpinMultiplier);
        Save();
    }
}

Ticks Hawk::TimeToFreeSpin()
{
    // Measured in UTC ticks, unlike the ad windows, which use local time.
    return SpinnerData().SpinCount == 0 ? 0 : SaturatingSubtract(SpinnerData().NextFreeDate, Clock::UtcTicks());
}

bool Hawk::ForceHuman()
{
    return PerRun<Flags>().ForceHuman;
}

bool Hawk::ToggleForceHuman()
{
    return PerRun<Flags>().ForceHuman = !ForceHuman();
}

bool Hawk::ToggleForceCampaign()
{
    // Returns the new state. The override is not saved, and the next ValidateAdjustCampaign result
    // that is stored replaces it.
    return PerRun<Flags>().IsAdjustCampaign = !IsAdjustCampaign();
}

} // namespace Pipstone
