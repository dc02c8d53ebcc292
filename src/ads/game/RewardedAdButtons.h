#pragma once

#include "engine/widgets/Controls.h"
#include "framework/widgets/MultiLabel.h"
#include "match/rules/MatchTypes.h"
#include "profile/rewards/OwedRewards.h"

#include <optional>

namespace Pipstone {

struct PrivacyFormResult;

/// Makes a kit button show a rewarded ad, after asking for consent where that is needed. An ad that is closed early
/// pays too. The template may name the button's place, for the analytics, in a field `origin`.
class BaseRewardedAdButton : public Component {
public:
    /// While the host has disabled the button it takes no click, in any state.
    void ToggleDisabled(bool isDisabled);
    void SetActive(bool active) { Object()->SetActive(active); }

protected:
    void OnCreate() override;

    /// The caption while the button can be pressed, and while it waits for an ad.
    virtual void ShowOffer() = 0;
    virtual void ShowLoading() { m_AdLabel->SetText("..."); }
    /// What to do once the ad has paid. It runs even when the button is gone by then.
    virtual std::function<void()> Reward();

    Ref<MultiLabel> m_AdLabel = Object()->GetOrAddComponent<MultiLabel>();

private:
    void OnEnable() override;
    void OnFocus(bool focused) override;

    void RefreshState();
    /// The button takes a click: to ask for consent, or to show the ad that is loaded.
    void ShowReady();
    /// The button waits for an ad, and looks again every so often.
    void ShowWaiting();
    void OnClick();
    void RequestConsent();
    void OnConsentAnswered(const PrivacyFormResult& result);
    void ShowRewarded();

    Ref<Button> m_Button = Object()->GetOrAddComponent<Button>();
    std::string m_Origin = Object()->HasField("origin") ? Object()->Field<std::string>("origin") : Object()->Name();
    TaskHandle m_WaitAd;
    std::string_view m_LoggedState;
    /// The form failed or was declined, so the button no longer offers itself just to ask.
    bool m_FailedOpenForm = false;
    bool m_IsDisabled = false;
};

/// Leaves the reward to its host.
class CallbackRewardedAdButton : public BaseRewardedAdButton {
public:
    Signal<> OnRewardCallback;

protected:
    void ShowOffer() override;
    std::function<void()> Reward() override;
};

class SpinnerRewardedAdButton final : public CallbackRewardedAdButton {
    void ShowOffer() override { m_AdLabel->SetLocalizedText(LocalizationKeyEnum::SPIN, TextCase::Upper); }
};

class WandRewardedAdButton final : public CallbackRewardedAdButton {
    void ShowOffer() override { m_AdLabel->SetText("+1"); }
};

/// Pays coins by itself.
class ShopRewardedAdButton : public BaseRewardedAdButton {
protected:
    virtual int Coins() const;
    /// Whose the coins are, when the player starts the ad.
    virtual OwedRewards::Payee Payee() const { return OwedRewards::PayeeNow(); }
    void ShowOffer() override;

private:
    std::function<void()> Reward() override;
};

/// Pays a winner the usual coins, and gives a loser the stake back.
class ResultsRewardedAdButton final : public ShopRewardedAdButton {
public:
    /// `payee` is the account that staked.
    void SetFields(BoardPlayerType winner, std::optional<OwedRewards::Payee> payee);

private:
    void OnCreate() override;
    int Coins() const override { return m_AdRewardCoins; }
    OwedRewards::Payee Payee() const override { return m_Payee.value_or(OwedRewards::PayeeNow()); }

    BoardPlayerType m_Winner = BoardPlayerType::Player1;
    std::optional<OwedRewards::Payee> m_Payee;
    int m_AdRewardCoins = 0;
};

/// Pays nothing of its own.
class TourneyRewardedAdButton final : public BaseRewardedAdButton {
    void ShowOffer() override;
    void ShowLoading() override { m_AdLabel->SetLocalizedText(LocalizationKeyEnum::LOADING_AD); }
};

} // namespace Pipstone
