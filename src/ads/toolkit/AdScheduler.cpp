/*
 * Decides in each pass which formats need a new ad, and starts the requests. Interstitial and
 * rewarded ads share a coroutine that walks down the price floors over several frames, while the
 * banner moves at most one floor per request and the app-open ad uses no floors. The game's calls
 * only leave wishes and callbacks here, except that `ShowRewarded` also shows the ad at once. The
 * current floor of a format is kept in the shared `PriceFloors`, so a later request goes on from
 * where the last one ended.
 */
#include "ads/toolkit/AdScheduler.h"

#include "base/Log.h"

namespace Pipstone {
namespace {

constexpr Ticks RequestDelay = 30 * TicksPerSecond;
constexpr Ticks AppOpenRequestDelay = TicksPerHour;
constexpr Ticks MaxAdLifetime = 45 * TicksPerMinute;

template <class Format>
bool IsRequestDue(const Format& format)
{
    using State = decltype(Format::State());
    // A ready ad is kept for 45 minutes and then replaced. A failed one waits for the format's own
    // timeout, and the states not named here wait 30 seconds from the last request.
    switch (Format::State()) {
    case State::Requesting:
    case State::Showing:
        return false;
    case State::Ready:
        return format.SinceLastRequest() > MaxAdLifetime;
    case State::Failed:
        return format.SinceLastRequest() >= format.FailedTimeoutTicks();
    default:
        return format.SinceLastRequest() >= RequestDelay;
    }
}

/// A fault in the game's callback must not stop the scheduler.
void Notify(const std::function<void()>& callback)
{
    if (callback) {
        LogFailures(callback);
    }
}

} // namespace

void AdScheduler::RunPass(const AdSwitches& canUpdate)
{
    if (canUpdate.Interstitial && Interstitial::Current().IsUsed()) {
        UpdateWaterfall(Interstitial::Current(), m_Interstitials);
    }
    if (canUpdate.Rewarded && Rewarded::Current().IsUsed()) {
        // The outcome is read before the waterfall may start a request, which would change the
        // state that tells of it.
        UpdateRewardedOutcome();
        UpdateWaterfall(Rewarded::Current(), m_Rewardeds);
    }
    if (canUpdate.Banner && Banner::Current().IsUsed()) {
        UpdateBanners();
    }
    if (canUpdate.AppOpen && AppOpenAdvert::Current().IsUsed()) {
        UpdateAppOpenAd();
    }
}

void AdScheduler::ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel)
{
    m_OnRewardCallback = std::move(onReward);
    m_OnCancelCallback = std::move(onCancel);
    if (Rewarded::State() == RewardedState::Ready) {
        // The next pass then sees no change while the ad is still on screen, and reacts only to
        // the state that follows.
        m_PrevRewardedState = RewardedState::Showing;
    }
    Rewarded::Current().Show();
}

void AdScheduler::UpdateRewardedOutcome()
{
    const RewardedState state = Rewarded::State();
    // Stores the new state and compares the old one, so each change is handled once.
    if (std::exchange(m_PrevRewardedState, state) == state) {
        return;
    }
    // A reward comes first, even if the state is `Canceled`. The callback is taken out before it
    // runs, so it runs once, and new callbacks that it sets are not lost.
    if (Rewarded::Current().HasRewarded()) {
        Notify(std::exchange(m_OnRewardCallback, nullptr));
        Rewarded::Current().OnRewardClaimed();
    } else if (state == RewardedState::Canceled) {
        Notify(std::exchange(m_OnCancelCallback, nullptr));
    }
}

template <class Format>
void AdScheduler::UpdateWaterfall(Format& format, Waterfall& waterfall)
{
    // Between two floors the state is briefly `RequestFailed`, so the state alone would not keep a
    // second walk from starting.
    if (waterfall.Walk.IsRunning() || !IsRequestDue(format)) {
        return;
    }
    if (m_Floors.Floors(waterfall.Format).empty()) {
        // With nothing to ask for, one failure says it all.
        if (format.FailedCount() == 0) {
            format.OnFailed();
        }
        return;
    }
    if (waterfall.Format == AdFormat::REWARDED && Rewarded::State() == RewardedState::Ready) {
        Log::Info("Rewarded Expired");
    }
    waterfall.Walk = m_Tasks.Run(WalkFloors(&format, &waterfall));
}

template <class Format>
Task<> AdScheduler::WalkFloors(Format* format, Waterfall* waterfall)
{
    using State = decltype(Format::State());
    const std::vector<AdKeyValue>& floors = m_Floors.Floors(waterfall->Format);
    const int first = m_Floors.Index(waterfall->Format);
    // Set by the first walk and kept for the rest of the run.
    waterfall->StartingFloor = waterfall->StartingFloor.value_or(first);

    for (int index = first; index < std::ssize(floors); ++index) {
        m_Floors.SetIndex(waterfall->Format, index);
        format->Request(m_Floors.Key(waterfall->Format), floors[index].Value);
        co_await WaitUntil([] { return Format::State() != State::Requesting; });

        // The first floor of the run was no trouble, so the next request tries a higher one.
        if (Format::State() == State::Ready && index > 0 && index == waterfall->StartingFloor) {
            m_Floors.SetIndex(waterfall->Format, index - 1);
        }
        // Only a failed request leads on to the next floor. The failure of the format is reported
        // once, after the last floor.
        if (Format::State() != State::RequestFailed) {
            co_return;
        }
    }
    format->OnFailed();
}

void AdScheduler::WantBanner(const BannerRequestInfo& requestInfo)
{
    m_BannerStartingFloor = m_BannerStartingFloor.value_or(m_Floors.Index(AdFormat::BANNER));
    if (!m_Floors.Floors(AdFormat::BANNER).empty()) {
        m_BannerRequestInfo = requestInfo;
        m_ShowBanner = true;
    }
}

void AdScheduler::UpdateBanners()
{
    Banner& banner = Banner::Current();
    const BannerState state = Banner::State();
    if (!m_ShowBanner) {
        if (state != BannerState::None) {
            banner.Hide();
        }
        return;
    }

    const int index = m_Floors.Index(AdFormat::BANNER);
    if (state == BannerState::Showing) {
        // The lowered index no longer equals the starting floor, so this step is not repeated on
        // every pass while the banner shows.
        if (index > 0 && index == m_BannerStartingFloor) {
            m_Floors.SetIndex(AdFormat::BANNER, index - 1);
        }
        if (banner.AutoRefreshFailed()) {
            banner.OnFailedToLoad();
        }
    } else if (state != BannerState::Requesting && banner.SinceLastRequest() >= RequestDelay) {
        // With three floors, failures from index 0 lead to 1 and then 2, where it stays. Each step
        // waits for the request delay.
        if (state == BannerState::RequestFailed && index + 1 < std::ssize(m_Floors.Floors(AdFormat::BANNER))) {
            m_Floors.SetIndex(AdFormat::BANNER, index + 1);
        }
        RequestBanner();
    }
}

void AdScheduler::RequestBanner()
{
    const AdKeyValue& floor = m_Floors.Floors(AdFormat::BANNER)[m_Floors.Index(AdFormat::BANNER)];
    Banner::Current().Request(m_BannerRequestInfo, m_Floors.Key(AdFormat::BANNER), floor.Value);
}

void AdScheduler::UpdateAppOpenAd()
{
    using enum AppOpenAdState;
    AppOpenAdvert& advert = AppOpenAdvert::Current();
    const AppOpenAdState state = AppOpenAdvert::State();
    const bool hasFailed = state == RequestFailed || state == ShowFailed;
    // The first request goes out at once, and one after a failure waits an hour.
    if (state == None || (hasFailed && advert.SinceLastRequest() >= AppOpenRequestDelay) ||
        (state == Ready && advert.HasExpired())) {
        advert.Request({}, -1);
    }
}

} // namespace Pipstone
