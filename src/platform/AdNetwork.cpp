/*
 * Plays the part of an ad network, with outcomes taken from the settings and drawing left to an
 * `IAdDisplay`. A full-screen ad runs once through `Play`, which covers the screen, waits for the
 * display and then reports the ending. A banner runs the loop in `Serve`, which asks
 * `AdNetwork::Fill`, draws, reports and waits for the next refresh. Both share the display and the
 * covered flag's state through `NetworkState`, of which there is one per run.
 */
#include "platform/AdNetwork.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

constexpr int NoFillCode = 3;
constexpr int ShowFailureCode = 4;

struct NetworkState {
    Ref<IAdDisplay> Display;
    bool IsScreenCovered = false;
    Signal<const std::string&, const AdRequest&> Requested;
};

/// A certain outcome draws no random number, so the shipped settings leave a seeded run as it is.
bool Happens(std::string_view rateSetting)
{
    const double rate = Settings::Number(rateSetting);
    // A rate of 0.25 draws one number and succeeds when it is below 0.25. Rates of 0 and 1 are
    // settled before the draw.
    return rate >= 1 || (rate > 0 && Random::Value() < rate);
}

/// Floors are numbered from the dearest one, so nobody bids for a number below the setting.
bool AsksTooMuch(const AdRequest& request)
{
    // One value below the setting is enough to refuse: with a setting of 3, "2" is refused and "3"
    // passes. Text that is not a number counts as 0.
    return std::any_of(request.CustomTargeting.begin(), request.CustomTargeting.end(), [](const auto& pair) {
        return ParseNumber(pair.second).value_or(0) < Settings::Integer("AdFirstFilledFloor");
    });
}

AdValue Price(std::string_view setting)
{
    return {.Micros = Settings::Integer(setting),
            .CurrencyCode = Settings::Text("AdCurrency"),
            .Precision = AdPrecision::PublisherProvided};
}

} // namespace

void FullScreenAd::Show()
{
    // The ad must be owned by a shared pointer. The task holds a share of it, so the ad outlives a
    // caller that lets go while it is on the screen.
    ApplicationTasks().Run(Play(shared_from_this()));
}

void FullScreenAd::Destroy()
{
    m_IsSpent = true;
    Opened.DisconnectAll();
    Paid.DisconnectAll();
    RewardEarned.DisconnectAll();
    Closed.DisconnectAll();
    FailedToShow.DisconnectAll();
}

Task<> FullScreenAd::Play(std::shared_ptr<FullScreenAd> ad)
{
    auto& network = PerRun<NetworkState>();
    // Spent before the checks, so a failed attempt uses the ad up as well, and a second `Show`
    // fails.
    const bool wasSpent = std::exchange(ad->m_IsSpent, true);
    if (wasSpent || network.IsScreenCovered || !network.Display || Happens("AdShowFailureRate")) {
        co_await NextFrame();
        ad->FailedToShow.Emit({.Code = ShowFailureCode, .Message = "The ad cannot be shown now."});
        co_return;
    }

    const bool isRewarded = ad->m_Kind == FullScreenKind::Rewarded;
    // Runs beside `Present`, so that both reports come while the ad is on the screen and not after
    // it.
    const TaskHandle announcement = ApplicationTasks().RunAfter(0s, [ad] {
        ad->Opened.Emit();
        ad->Paid.Emit(Price("AdFullScreenMicros"));
    });
    // Stays like this when the display throws, so a broken ad earns no reward.
    AdEnding ending = AdEnding::Skipped;
    network.IsScreenCovered = true;
    try {
        ending = co_await network.Display->Present(Seconds(isRewarded ? Settings::Number("AdWatchSeconds") : 0));
    } catch (const std::exception& error) {
        // The game waits for the close, so it must come even when the ad could not be drawn.
        Log::Exception(error);
    }
    network.IsScreenCovered = false;

    // A display may finish at once. Without this wait, `Closed` could come before `Opened`.
    co_await WaitUntil([announcement] { return !announcement.IsRunning(); });
    if (isRewarded && ending == AdEnding::Watched) {
        ad->RewardEarned.Emit();
    }
    ad->Closed.Emit();
}

void BannerView::Load(AdRequest request)
{
    // Ends the loop of an earlier load, so that one banner never has two loops refreshing it.
    m_Tasks.CancelAll();
    m_Tasks.Run(Serve(std::move(request)));
}

void BannerView::SetPosition(Vec2 corner)
{
    m_Corner = corner;
    if (m_Picture) {
        m_Picture->Place(m_Corner, m_Size);
    }
}

void BannerView::Destroy()
{
    m_IsDestroyed = true;
    m_Tasks.CancelAll();
    if (m_Picture) {
        m_Picture->Remove();
    }
}

Task<> BannerView::Serve(AdRequest request)
{
    // Each report has a frame to itself, because a listener may well delete the view.
    while (!m_IsDestroyed) {
        if (const std::optional<AdError> error = co_await AdNetwork::Fill(m_AdUnit, request)) {
            // Must be read before the report. A first load that fails ends the loop until `Load`
            // is called again, while a failed refresh leaves the old picture up and tries again
            // after the usual delay.
            const bool isRefresh = static_cast<bool>(m_Picture);
            FailedToLoad.Emit(*error);
            if (!isRefresh) {
                co_return;
            }
        } else {
            Draw();
            Loaded.Emit();
            co_await NextFrame();
            ImpressionRecorded.Emit();
            co_await NextFrame();
            Paid.Emit(Price("AdBannerMicros"));
        }
        co_await Delay(Seconds(Settings::Number("AdBannerRefreshSeconds")));
    }
}

void BannerView::Draw()
{
    // A refresh reuses the picture, which keeps its place. Without a display nothing is drawn, and
    // the next refresh looks for one again.
    if (m_Picture) {
        m_Picture->ShowAnother();
    } else if (const Ref<IAdDisplay> display = PerRun<NetworkState>().Display) {
        m_Picture = display->CreateBanner();
        m_Picture->Place(m_Corner, m_Size);
    }
}

void AdNetwork::SetDisplay(Ref<IAdDisplay> display)
{
    PerRun<NetworkState>().Display = std::move(display);
}

Vec2 AdNetwork::ScreenSize()
{
    const Ref<IAdDisplay>& display = PerRun<NetworkState>().Display;
    return display ? display->ScreenSize() : StandardBannerSize;
}

bool AdNetwork::IsScreenCovered()
{
    return PerRun<NetworkState>().IsScreenCovered;
}

Task<std::optional<AdError>> AdNetwork::Fill(std::string adUnit, AdRequest request)
{
    // Raised before the outcome is known, so listeners hear of unfilled requests too.
    Requested().Emit(adUnit, request);
    co_await Delay(Seconds(Settings::Number("AdLoadSeconds")));
    // The floor is checked first, so a request refused for its price draws no random number.
    if (AsksTooMuch(request) || !Happens("AdFillRate")) {
        co_return AdError{.Code = NoFillCode, .Message = "No fill."};
    }
    co_return std::nullopt;
}

Signal<const std::string&, const AdRequest&>& AdNetwork::Requested()
{
    return PerRun<NetworkState>().Requested;
}

} // namespace Pipstone
