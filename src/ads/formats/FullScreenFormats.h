#pragma once

#include "ads/formats/AdSlot.h"

namespace Pipstone {

enum class InterstitialState { None, Requesting, RequestFailed, Ready, Showing, ShowFailed, Failed };
enum class RewardedState { None, Requesting, RequestFailed, Ready, Showing, ShowFailed, Rewarded, Canceled, Failed };
enum class AppOpenAdState { None, Requesting, RequestFailed, Ready, Showing, ShowFailed, Failed };

/// Loads and holds the one ad of a full-screen format, and turns what the network says of it into transitions.
class FullScreenSlot : public AdSlot {
public:
    /// Discards the held ad, and abandons a request that is still unanswered.
    void Request(std::string key, int value);

    /// The waterfalls that ran past their lowest floor since the last load.
    int FailedCount() const { return m_FailedCount; }

protected:
    FullScreenSlot(FullScreenKind kind, std::string crashKey) : m_Kind(kind), m_CrashKey(std::move(crashKey)) {}

    bool CanShowAd() const { return m_Ad && m_Ad->CanShow(); }
    void ShowAd() const;
    void DestroyAd();
    void CountFailure();

private:
    virtual void OnRequested() = 0;
    virtual void OnLoaded() = 0;
    virtual void OnFailedToLoad() = 0;
    virtual void OnFailedToShow() = 0;
    virtual void OnRewarded() {}
    virtual void OnClosed() = 0;

    Task<> Load();

    FullScreenKind m_Kind;
    /// The key under which crash reports name the network whose ad was on the screen.
    std::string m_CrashKey;
    int m_FailedCount = 0;
    std::shared_ptr<FullScreenAd> m_Ad;
    TaskScope m_Loading;
};

/// The ad between two matches or rounds.
class Interstitial final : public FullScreenSlot, public AdStateMachine<Interstitial, InterstitialState> {
public:
    Interstitial() : FullScreenSlot(FullScreenKind::Interstitial, "interstitial_network") {}

    /// Raised with the ad unit by every `Show`, whether or not an ad is ready.
    Signal<const std::string&> OnInterstitialPreShowEvent;

    void Show();
    void Destroy();
    /// A waterfall has run past its lowest floor.
    void OnFailed();
    /// A minute for each failed waterfall, up to ten.
    Ticks FailedTimeoutTicks() const { return std::clamp(FailedCount(), 1, 10) * TicksPerMinute; }

private:
    void OnRequested() override { SetState(InterstitialState::Requesting); }
    void OnLoaded() override { SetState(InterstitialState::Ready); }
    void OnFailedToLoad() override { SetState(InterstitialState::RequestFailed); }
    void OnFailedToShow() override { SetState(InterstitialState::ShowFailed); }
    void OnClosed() override { SetState(InterstitialState::None); }
};

/// The ad that the player chooses to watch.
class Rewarded final : public FullScreenSlot, public AdStateMachine<Rewarded, RewardedState> {
public:
    Rewarded() : FullScreenSlot(FullScreenKind::Rewarded, "rewarded_network") {}

    void Show();
    void Destroy();
    /// A waterfall has run past its lowest floor.
    void OnFailed();
    /// A minute for each failed waterfall, without limit.
    Ticks FailedTimeoutTicks() const { return std::max(FailedCount(), 1) * TicksPerMinute; }

    /// The reward is earned, and not claimed yet.
    bool HasRewarded() const { return m_HasRewarded; }
    void OnRewardClaimed();

private:
    void OnRequested() override;
    void OnLoaded() override { SetState(RewardedState::Ready); }
    void OnFailedToLoad() override { SetState(RewardedState::RequestFailed); }
    void OnFailedToShow() override { SetState(RewardedState::ShowFailed); }
    void OnRewarded() override;
    void OnClosed() override;

    bool m_HasRewarded = false;
};

/// The ad that greets a player who opens the game or comes back to it.
class AppOpenAdvert final : public FullScreenSlot, public AdStateMachine<AppOpenAdvert, AppOpenAdState> {
public:
    AppOpenAdvert() : FullScreenSlot(FullScreenKind::AppOpen, "interstitial_network") {}

    /// An expired ad is not shown.
    void Show();
    void Destroy();
    bool HasExpired() const { return Clock::LocalTicks() >= m_ExpireTime; }

private:
    static constexpr Ticks Timeout = 4 * TicksPerHour;

    void OnRequested() override { SetState(AppOpenAdState::Requesting); }
    void OnLoaded() override;
    void OnFailedToLoad() override { SetState(AppOpenAdState::RequestFailed); }
    void OnFailedToShow() override { SetState(AppOpenAdState::ShowFailed); }
    void OnClosed() override { SetState(AppOpenAdState::None); }

    Ticks m_ExpireTime = 0;
};

} // namespace Pipstone
