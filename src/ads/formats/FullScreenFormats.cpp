/*
 * Takes a full-screen ad from its request to its end for three formats. The shared slot owns the
 * ad and the loading task, and reports what happens through virtual hooks, in which each format
 * sets its own state. An ad is shown only from the ready state and while the ad itself can be
 * shown. The state changes to showing before the ad is told to show, so listeners run in between.
 */
#include "ads/formats/FullScreenFormats.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "platform/CrashReporter.h"

namespace Pipstone {

void FullScreenSlot::Request(std::string key, int value)
{
    RecordRequest(std::move(key), value);
    OnRequested();
    DestroyAd();
    m_Loading.Run(Load());
}

Task<> FullScreenSlot::Load()
{
    if (const std::optional<AdError> error = co_await AdNetwork::Fill(m_Code, BuildRequest())) {
        RecordError(*error);
        OnFailedToLoad();
        co_return;
    }

    m_Ad = std::make_shared<FullScreenAd>(m_Kind);
    m_Ad->Opened.Connect(this, [this] { CrashReporter::SetCustomKey(m_CrashKey, NetworkName()); });
    m_Ad->Paid.Connect(this, &FullScreenSlot::OnPaidEvent);
    m_Ad->RewardEarned.Connect(this, &FullScreenSlot::OnRewarded);
    m_Ad->Closed.Connect(this, [this] {
        // The ad is dropped before the hook runs. The other way round, a listener that requests
        // the next ad at once would have that request cancelled.
        DestroyAd();
        OnClosed();
    });
    m_Ad->FailedToShow.Connect(this, [this](const AdError&) {
        DestroyAd();
        OnFailedToShow();
    });
    // The response is stored before `OnLoaded`, where a format or its listeners may ask for the
    // network's name.
    m_Response = AdNetwork::Response();
    m_FailedCount = 0;
    OnLoaded();
}

void FullScreenSlot::ShowAd() const
{
    // A listener to the change of state may have cleared the format.
    if (m_Ad) {
        m_Ad->Show();
    }
}

void FullScreenSlot::DestroyAd()
{
    // Cancelling the load keeps a late answer from filling a slot that has just been cleared.
    m_Loading.CancelAll();
    if (const auto ad = std::exchange(m_Ad, nullptr)) {
        ad->Destroy();
    }
}

void FullScreenSlot::CountFailure()
{
    m_FailedCount = SaturatingAdd(m_FailedCount, 1);
}

void Interstitial::Show()
{
    OnInterstitialPreShowEvent.Emit(m_Code);
    if (CanShowAd() && State() == InterstitialState::Ready) {
        SetState(InterstitialState::Showing);
        // Puts the last request far in the past, so that no delay counted from it holds back the
        // next one.
        m_LastRequestTime = LongAgo;
        ShowAd();
    }
}

void Interstitial::Destroy()
{
    DestroyAd();
    SetState(InterstitialState::None);
}

void Interstitial::OnFailed()
{
    CountFailure();
    SetState(InterstitialState::Failed);
}

void Rewarded::Show()
{
    if (CanShowAd() && State() == RewardedState::Ready) {
        SetState(RewardedState::Showing);
        m_LastRequestTime = LongAgo;
        ShowAd();
    }
}

void Rewarded::Destroy()
{
    DestroyAd();
    // Goes beyond the state: a reward that was earned but not claimed is dropped too.
    OnRewardClaimed();
}

void Rewarded::OnFailed()
{
    CountFailure();
    SetState(RewardedState::Failed);
}

void Rewarded::OnRewardClaimed()
{
    m_HasRewarded = false;
    SetState(RewardedState::None);
}

void Rewarded::OnRequested()
{
    SetState(RewardedState::Requesting);
    m_HasRewarded = false;
}

void Rewarded::OnRewarded()
{
    SetState(RewardedState::Rewarded);
    m_HasRewarded = true;
}

void Rewarded::OnClosed()
{
    // Closing after the reward was earned keeps the rewarded state until it is claimed; closing
    // earlier counts as cancelled.
    if (State() != RewardedState::Rewarded) {
        SetState(RewardedState::Canceled);
    }
}

void AppOpenAdvert::Show()
{
    if (CanShowAd() && !HasExpired() && State() == AppOpenAdState::Ready) {
        SetState(AppOpenAdState::Showing);
        m_LastRequestTime = Clock::LocalTicks();
        Log::Info("Showing AppOpenAd.");
        ShowAd();
    }
}

void AppOpenAdvert::Destroy()
{
    DestroyAd();
    SetState(AppOpenAdState::None);
}

void AppOpenAdvert::OnLoaded()
{
    Log::Info("AppOpenAd loaded with response : {}", NetworkName());
    // Set before the state becomes ready, so that a listener showing the ad at once does not find
    // it expired. An ad loaded at 10:00 is refused from 14:00 on.
    m_ExpireTime = Clock::LocalTicks() + Timeout;
    SetState(AppOpenAdState::Ready);
}

} // namespace Pipstone
