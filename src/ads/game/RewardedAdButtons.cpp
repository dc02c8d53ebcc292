/*
 * Drives a rewarded-ad button from its caption to its payment. RefreshState chooses between asking
 * for consent, offering a loaded ad and waiting for one, and a click leads to the consent form or
 * straight to the ad. While nothing is loaded, a task calls RefreshState again at a fixed pace.
 * Reward builds a function before the ad starts that carries what it needs, so paying does not
 * depend on the button still being there; derived buttons change the caption and add their own
 * payment to it.
 */
#include "ads/game/RewardedAdButtons.h"

#include "ads/toolkit/AdsManager.h"
#include "ads/toolkit/ConsentGate.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "profile/Player.h"
#include "profile/rewards/CoinFlight.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// How often a button that waits for an ad looks again.
constexpr Seconds RefreshDelaySec = 1s;
// One time drives both the flight and the wait in PayCoins, so the promise is settled when the
// flight's time is up.
constexpr Milliseconds CoinFlightTime = 1500ms;

int RewardCoins()
{
    return Hawk::AdsConfig().RewardedAd.RewardCoins;
}

/// Owed from the moment the ad has paid, so that a kill while the coins fly pays them at the next start.
Task<> PayCoins(int coins, OwedRewards::Payee payee, Ref<SceneObject> source, std::function<void()> afterwards)
{
    OwedRewards::PromiseCoins(coins, payee);
    // The flight is decoration: the payment waits for the delay below, not for the flight itself.
    LogFailures([&] { FlyCoinsPaidTo(payee, coins, CoinFlightTime, source); });
    co_await Delay(CoinFlightTime);
    OwedRewards::PayCoins(coins, payee);
    afterwards();
}

} // namespace

void BaseRewardedAdButton::OnCreate()
{
    m_Button->Clicked.Connect(this, &BaseRewardedAdButton::OnClick);
}

void BaseRewardedAdButton::OnEnable()
{
    // Drops an earlier wait, so that ShowWaiting starts a fresh one instead of returning because
    // the old one still counts as running.
    m_WaitAd.Cancel();
    RefreshState();
}

void BaseRewardedAdButton::OnFocus(bool focused)
{
    if (focused) {
        m_WaitAd.Cancel();
        RefreshState();
    }
}

void BaseRewardedAdButton::ToggleDisabled(bool isDisabled)
{
    // Stored first, since RefreshState reads it through ShowReady.
    m_IsDisabled = isDisabled;
    RefreshState();
}

void BaseRewardedAdButton::RefreshState()
{
    // m_LoggedState keeps a view of one of these between calls, which works because string
    // literals live as long as the program.
    constexpr std::string_view RequiresConsent = "RefreshState_RequiresConsent";
    constexpr std::string_view HasRewarded = "RefreshState_HasRewarded";
    constexpr std::string_view IsLoading = "RefreshState_IsLoading";

    const bool consentRequired = ConsentGate::IsConsentRequiredForRewarded();
    // Consent comes before a loaded ad, until the form has failed once. After that, consent is no
    // longer a reason to offer the button: with no ad loaded it waits, and with one loaded it
    // shows the offer.
    const std::string_view state = !m_FailedOpenForm && consentRequired ? RequiresConsent
                                   : AdsManager::HasRewarded()          ? HasRewarded
                                                                        : IsLoading;
    // A waiting button looks again every second, and the log is kept short, so only a change is written down.
    if (std::exchange(m_LoggedState, state) != state) {
        Log::Info("RefreshState: {}", consentRequired);
        Log::Info("{} {}", state, m_IsDisabled);
    }
    state == IsLoading ? ShowWaiting() : ShowReady();
}

void BaseRewardedAdButton::ShowReady()
{
    // The waiting loop has no exit of its own, so it is ended here.
    m_WaitAd.Cancel();
    m_Button->SetInteractable(!m_IsDisabled);
    ShowOffer();
}

void BaseRewardedAdButton::ShowWaiting()
{
    m_Button->SetInteractable(false);
    ShowLoading();
    // Each look of the waiting task comes back here through RefreshState. Without this check every
    // look would start another task.
    if (m_WaitAd.IsRunning()) {
        return;
    }
    m_WaitAd = RunWhileEnabled([this]() -> Task<> {
        while (true) {
            co_await Delay(RefreshDelaySec);
            RefreshState();
        }
    });
}

void BaseRewardedAdButton::OnClick()
{
    AudioManager::MenuClick();
    // m_FailedOpenForm plays no part here, so a click on a loaded offer asks again for as long as
    // consent is required.
    if (ConsentGate::IsConsentRequiredForRewarded()) {
        RequestConsent();
    } else {
        ShowRewarded();
    }
}

void BaseRewardedAdButton::RequestConsent()
{
    // Keeps a second click from opening a second form. The button comes back through ShowRewarded
    // or RefreshState once the answer is in.
    m_Button->SetInteractable(false);
    ConsentGate::ShowPrivacyOptionsForm(m_Origin, IfAlive(this, &BaseRewardedAdButton::OnConsentAnswered));
}

void BaseRewardedAdButton::OnConsentAnswered(const PrivacyFormResult& result)
{
    if (!result.IsPersonalized) {
        Log::Info("Failed to show consent privacy form with error: {}", result.Error.value_or(""));
        // Set for a refusal as well as for an error, and kept for the rest of the button's life.
        m_FailedOpenForm = true;
    }
    // A loaded ad is shown even after a refusal. Only with no ad does the answer matter: consent
    // is then paid directly, and anything else goes back to waiting.
    if (AdsManager::HasRewarded()) {
        ShowRewarded();
    } else if (result.IsPersonalized) {
        // The player has done their part, and it is not their fault that there is no ad.
        Reward()();
    } else {
        RefreshState();
    }
}

void BaseRewardedAdButton::ShowRewarded()
{
    // Undoes the switch-off in RequestConsent, which gets here through OnConsentAnswered.
    m_Button->SetInteractable(!m_IsDisabled);
    if (AdsManager::HasRewarded()) {
        Log::Info("ShowRewarded");
        AdsManager::ShowRewarded(Reward(), Reward());
    }
}

std::function<void()> BaseRewardedAdButton::Reward()
{
    return [refresh = IfAlive(this, &BaseRewardedAdButton::RefreshState)]() mutable {
        Player::UnlockAchievement(AchievementType::SAW_REWARDED);
        refresh();
    };
}

void CallbackRewardedAdButton::ShowOffer()
{
    m_AdLabel->SetText(fmt::format("+{}", RewardCoins()));
}

std::function<void()> CallbackRewardedAdButton::Reward()
{
    // The signal belongs to the button and is skipped when the button is gone; the base reward
    // runs either way.
    return [button = Ref(this), baseReward = BaseRewardedAdButton::Reward()] {
        if (button) {
            button->OnRewardCallback.Emit();
        }
        baseReward();
    };
}

int ShopRewardedAdButton::Coins() const
{
    return RewardCoins();
}

void ShopRewardedAdButton::ShowOffer()
{
    m_AdLabel->SetText(fmt::format("+{}", Coins()));
}

std::function<void()> ShopRewardedAdButton::Reward()
{
    // Coins, payee and source are fixed when this function is built, before the ad, so a change of
    // account during the ad does not redirect the payment. PayCoins runs among the application's
    // tasks because it must outlast the button.
    return [coins = Coins(), payee = Payee(), source = Object(), baseReward = BaseRewardedAdButton::Reward()] {
        ApplicationTasks().Run(PayCoins(coins, payee, source, baseReward));
    };
}

void ResultsRewardedAdButton::OnCreate()
{
    ShopRewardedAdButton::OnCreate();
    // Runs the defaults through SetFields; otherwise m_AdRewardCoins would stay 0 until the host
    // calls it.
    SetFields(m_Winner, m_Payee);
}

void ResultsRewardedAdButton::SetFields(BoardPlayerType winner, std::optional<OwedRewards::Payee> payee)
{
    m_Winner = winner;
    m_Payee = payee;
    // Any winner other than Player1 takes the second branch. With 50 reward coins and a match cost
    // of 200, a win by Player1 offers 50 and any other result 200.
    m_AdRewardCoins = winner == BoardPlayerType::Player1 ? RewardCoins() : Hawk::MatchConfig().MatchCost;
    ShowOffer();
}

void TourneyRewardedAdButton::ShowOffer()
{
    m_AdLabel->SetLocalizedText(LocalizationKeyEnum::SHOP_WATCH_AD_COINS, RewardCoins());
}

PIPSTONE_COMPONENT(ShopRewardedAdButton);
PIPSTONE_COMPONENT(TourneyRewardedAdButton);

} // namespace Pipstone
