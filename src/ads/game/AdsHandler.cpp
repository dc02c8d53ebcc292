/*
 * Decides when ads appear around the main scene. One endless task keeps the banner up there, a
 * cold start may show an app open ad before that scene is reached, and a long enough absence may
 * show one on return. Interstitials are offered on demand, with the game's audio told when they
 * start and finish. The tasks follow the shared state of each ad format rather than results handed
 * back to them.
 */
#include "ads/game/AdsHandler.h"

#include "ads/toolkit/AdsManager.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "engine/FrameLoop.h"
#include "framework/navigation/NavigationStore.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

constexpr Seconds BannerCheckInterval = 3s;
constexpr Seconds ResumeAdDelay = 0.5s;
constexpr Ticks ShortestAbsence = 3 * TicksPerMinute;
constexpr Seconds InterstitialStartLimit = 2s;

bool IsInMainScene()
{
    return Scenes::ActiveScene() == NavigationStore::Instance()->MainSceneName();
}

} // namespace

Task<> AdsHandler::Start()
{
    AppOpenAdvert::OnStateChange().Connect(this, [](AppOpenAdState state) {
        if (state == AppOpenAdState::Showing) {
            AdsManager::HideBanner();
        }
    });
    // Runs beside this task instead of being awaited: the loop never ends, and the cold start ad
    // below would never get its turn.
    Run(ShowBanner());
    if (Hawk::CanShowColdStartAOAD()) {
        co_await BeginAppOpenAdRequest();
    }
}

Task<> AdsHandler::BeginAppOpenAdRequest()
{
    const Seconds timeout(Hawk::AdsConfig().AppOpenAd.ColdStartTimeout);
    // A timeout of 0 turns the cold start ad off. The scene is checked after the wait, so an ad
    // that arrives once the player is in the main scene is not shown here.
    if (timeout > 0s && co_await WaitUntil(AdsManager::HasAppOpenAd, timeout) && !IsInMainScene()) {
        AdsManager::ShowAppOpenAd();
        co_await WaitUntil([] { return AppOpenAdvert::State() != AppOpenAdState::Showing; });
    }
}

Task<> AdsHandler::ShowBanner()
{
    while (true) {
        co_await WaitUntil(IsInMainScene);
        if (!Hawk::CanShowAds()) {
            AdsManager::HideBanner();
        } else if (!AdsManager::ShowBanner() && AppOpenAdvert::State() != AppOpenAdState::Showing) {
            AdsManager::RequestBanner({.BannerType = BannerType::FullWidth, .IsTop = false});
        }
        co_await Delay(BannerCheckInterval);
    }
}

void AdsHandler::OnPause(bool paused)
{
    if (!IsInMainScene()) {
        return;
    }
    if (paused) {
        m_LastPause = Clock::LocalTicks();
        return;
    }
    // Taking the time out of the member makes each pause count once; a return without a recorded
    // pause shows nothing.
    const std::optional<Ticks> pausedAt = std::exchange(m_LastPause, std::nullopt);
    // The setting can lengthen the absence but not shorten it below three minutes: 1 gives 3
    // minutes, and 10 gives 10.
    const Ticks threshold =
        std::max(ShortestAbsence, Hawk::AdsConfig().AppOpenAd.BackgroundTimeToShowMin * TicksPerMinute);
    if (pausedAt && Clock::LocalTicks() - *pausedAt > threshold && Hawk::CanShowBackgroundAOAD() &&
        AdsManager::HasAppOpenAd() && !AdNetwork::IsScreenCovered()) {
        RunAfter(ResumeAdDelay, AdsManager::ShowAppOpenAd);
    }
}

Task<> AdsHandler::OfferInterstitial()
{
    if (!Hawk::CanShowInterstitial()) {
        co_return;
    }
    if (!AdsManager::HasInterstitial()) {
        FirebaseAnalytics::LogEvent("Interstitial failed to load");
        co_return;
    }
    // The show outlives the screen that waits for it, so the music comes back whatever becomes of that screen.
    const TaskHandle show = ApplicationTasks().Run(ShowInterstitial());
    co_await WaitUntil([show] { return !show.IsRunning(); });
}

Task<> AdsHandler::ShowInterstitial()
{
    using enum InterstitialState;
    Log::Info("ShowInterstitial");
    Hawk::OnIntSeen();
    AudioManager::OnAdStart();
    LogFailures(AdsManager::ShowInterstitial);
    // Gives the ad two seconds to start or fail; without this, an ad that starts late would look
    // finished to the next wait. If neither happens, the state is not showing, so the next wait
    // ends at once and the audio is told. That second wait has no limit, as an ad may stay open
    // for as long as the player leaves it.
    co_await WaitUntil([] { return Interstitial::State() == Showing || Interstitial::State() == ShowFailed; },
                       InterstitialStartLimit);
    co_await WaitUntil([] { return Interstitial::State() != Showing; });
    AudioManager::OnAdFinished();
}

} // namespace Pipstone
