/*
 * Lets the player spin the prize wheel and pays what it stops on. A click on the spin button, or
 * the reward of an ad, starts one Spin task: it turns the wheel, counts the spin, sends the prize
 * flying and refreshes the screen. RefreshWheel derives the whole display from PrizeWheel and
 * Hawk, and starts a countdown once the cycle's spins are used up. While m_Spin runs, neither a
 * new spin nor closing is accepted. The payment is an application task, so it does not depend on
 * this screen.
 */
#include "ads/game/RewardedAdButtons.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "profile/rewards/PrizeWheel.h"
#include "screens/rewards/Countdown.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

#include <cmath>

namespace Pipstone {
namespace {

constexpr int FlightMilliseconds = 1500;
/// The prize is paid once its flight has reached the counter.
constexpr Seconds PayoutDelay = 2s;
constexpr float FullTurn = 360;

/// The prize on one sector of the wheel.
class SpinnerQuadrant final : public Component {
public:
    void SetReward(int reward)
    {
        m_CurReward = reward;
        m_PrizeLabel->SetText(std::to_string(reward));
    }

    // The exchange hands over the old prize as the start of the animation and stores the new one
    // as its end, so a prize going from 50 to 80 counts up from 50.
    void CountTo(int reward) { m_PrizeLabel->AnimateIntText(std::exchange(m_CurReward, reward), reward, "", "", 1s); }

    void Highlight() { m_Animator->SetTrigger("WinningPrize"); }

private:
    Ref<MultiLabel> m_PrizeLabel = Bind<MultiLabel>("PrizeLabel");
    Ref<Animator> m_Animator = Object()->GetOrAddComponent<Animator>();
    int m_CurReward = 0;
};

/// The prize wheel. The first spin of a cycle is free, and the others cost an ad each.
class UISpinningWheelScreen final : public UIAnimatedScreen {
public:
    UISpinningWheelScreen()
    {
        for (int sector = 0; sector < PrizeWheel::SectorCount; ++sector) {
            // The position in the list is the sector number that PrizeWheel uses, so the scene's
            // names must start at "Sector0" and follow the same order.
            m_Quadrants.push_back(Bind<SpinnerQuadrant>("Sector" + std::to_string(sector)));
        }
    }

    ScreenID ID() const override { return ScreenID::SpinningWheel; }

    void RequestClose() override
    {
        // The close button comes through here as well. During a spin the request is dropped, not
        // postponed.
        if (!m_Spin.IsRunning()) {
            AudioManager::CloseClick();
            UIAnimatedScreen::RequestClose();
        }
    }

private:
    void OnCreate() override
    {
        m_CloseButton->Clicked.Connect(this, &UISpinningWheelScreen::RequestClose);
        m_SpinButton->Clicked.Connect(this, &UISpinningWheelScreen::OnSpinClick);
        m_RewardAdButton->OnRewardCallback.Connect(this, &UISpinningWheelScreen::OnSpinClick);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        // A spin left over from an earlier opening would turn the wheel on and keep the screen
        // from closing.
        m_Spin.Cancel();
        m_Wheel->SetRotation(0);
        RefreshWheel();
    }

    void RefreshWheel()
    {
        PrizeWheel::RenewCycle();
        for (int sector = 0; sector < PrizeWheel::SectorCount; ++sector) {
            m_Quadrants[sector]->SetReward(PrizeWheel::PrizeOf(sector));
        }

        const int spinsLeft = PrizeWheel::SpinsLeft();
        const bool isFirstSpin = Hawk::SpinnerData().SpinCount == 0;
        // Three states follow from the two values. SpinCount 0 with spins left shows the free
        // button; SpinCount 1 with two left shows the ad button; SpinCount 3 with none left shows
        // the countdown in place of the count.
        const bool waitsForNextCycle = spinsLeft == 0 && !isFirstSpin;
        SetButtonsInteractable(true);
        m_SpinButton->SetActive(spinsLeft > 0 && isFirstSpin);
        m_SpinnerButtonLabel->SetLocalizedText(LocalizationKeyEnum::SPIN, TextCase::Upper);
        m_RewardAdButton->SetActive(spinsLeft > 0 && !isFirstSpin);
        m_SpinnerCountLabel->SetActive(!waitsForNextCycle);
        m_SpinnerCountLabel->SetLocalizedText(LocalizationKeyEnum::SPINS_LEFT, spinsLeft, PrizeWheel::MaxSpins());
        m_AvailableCountdownContainer->SetActive(waitsForNextCycle);

        // Each refresh decides afresh whether a countdown is needed, so that two of them do not
        // write to the same label.
        m_Countdown.Cancel();
        if (waitsForNextCycle) {
            m_Countdown = Run(CountDown());
        }
    }

    void SetButtonsInteractable(bool interactable)
    {
        m_CloseButton->SetInteractable(interactable);
        m_SpinButton->SetInteractable(interactable);
        m_RewardAdButton->ToggleDisabled(!interactable);
    }

    Task<> CountDown()
    {
        while (Hawk::TimeToFreeSpin() > 0) {
            m_CountdownLabel->SetText(CountdownText(Hawk::TimeToFreeSpin()));
            co_await Delay(1s);
        }
        // The refresh renews the cycle, which brings in the new prizes and the right button.
        RefreshWheel();
    }

    void OnSpinClick()
    {
        // An ad's reward arrives here too, so the test guards against a start that did not come
        // from the disabled buttons.
        if (!m_Spin.IsRunning() && PrizeWheel::SpinsLeft() > 0) {
            AnalyticsManager::LogEvent("UserSpinTheWheel");
            m_Spin = Run(Spin());
        }
    }

    Task<> Spin()
    {
        AudioManager::PlayClip(AudioType::SpinWheel);
        SetButtonsInteractable(false);
        try {
            const int sector = co_await TurnWheel();
            AwardPrize(sector);
            co_await Delay(PayoutDelay);
            // By now the prize has been counted and its payment is due, so the sector moves from
            // the prize just won to whatever PrizeOf gives for it now.
            m_Quadrants[sector]->CountTo(PrizeWheel::PrizeOf(sector));
            co_await Delay(1s);
        } catch (const std::exception& error) {
            AnalyticsManager::LogException(error);
        }
        // Reached after a failure as well, since the buttons were disabled above and only a
        // refresh enables them again.
        RefreshWheel();
    }

    /// Gives the sector that the wheel stops on.
    Task<int> TurnWheel()
    {
        const Seconds duration(Random::Range(2.0F, 3.0F));
        const int angle = PrizeWheel::DrawAngle();
        // Dropping whole turns keeps the next one long enough. After a stop at 850 degrees the
        // wheel starts from 130; with a drawn angle of 40 it goes to 760, a turn of 630. Starting
        // from 850 it would have gone backwards.
        m_Wheel->SetRotation(std::fmod(m_Wheel->Rotation(), FullTurn));
        co_await Tween::Rotate(m_Wheel, (2 * FullTurn) + static_cast<float>(angle), duration);
        m_WheelAnimator->SetTrigger("OnSpinCompleted");
        co_return PrizeWheel::SectorAt(angle);
    }

    void AwardPrize(int sector)
    {
        const Ref<SceneObject> source = m_Quadrants[sector]->Object();
        m_Quadrants[sector]->Highlight();
        // The spin is counted before anything is shown. What was won is kept in a value of its
        // own, which both the flight and the later payment use.
        const PrizeWheel::Won won = PrizeWheel::CountSpin(sector);
        const int prize = won.Prize;

        if (PrizeWheel::PaysCoins(sector)) {
            const OnCoinAnimation flight{.Amount = prize,
                                         .Delay = FlightMilliseconds,
                                         .SourceAnchor = source,
                                         .OnComplete = IfAlive(this, &UISpinningWheelScreen::OnCoinsArrived)};
            Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Coins, .Payload = flight});
        } else {
            const OnWandAnimation flight{
                .AutoClose = true, .Amount = prize, .Delay = FlightMilliseconds, .SourceAnchor = source};
            Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Wands, .Payload = flight});
        }
        // Run by the application with copies of the sector and the win, so the player is paid even
        // if this screen has gone. Spin waits for the same delay before it changes the sector's
        // label.
        ApplicationTasks().RunAfter(PayoutDelay, [sector, won] { PrizeWheel::PayPrize(sector, won); });
    }

    void OnCoinsArrived()
    {
        RunAfter(2s, [this] {
            // Two seconds on, the player may have left the wheel, and the coins panel is then no
            // longer this screen's to close. The wands panel needs no such step, as its flight
            // asks for AutoClose.
            if (State() == UIScreenState::Opened) {
                Dispatcher::Dispatch(ClosePanelEvent{.PanelID = PanelID::Coins});
            }
        });
    }

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<Button> m_SpinButton = Bind<Button>("SpinButton");
    Ref<SpinnerRewardedAdButton> m_RewardAdButton = Bind<SpinnerRewardedAdButton>("RewardAdButton");
    Ref<MultiLabel> m_SpinnerButtonLabel = Bind<MultiLabel>("SpinButton");
    Ref<MultiLabel> m_SpinnerCountLabel = Bind<MultiLabel>("SpinnerCountLabel");
    Ref<MultiLabel> m_CountdownLabel = Bind<MultiLabel>("CountdownLabel");
    Ref<SceneObject> m_AvailableCountdownContainer = Bind("AvailableCountdownContainer");
    Ref<SceneObject> m_Wheel = Bind("Wheel");
    Ref<Animator> m_WheelAnimator = Bind<Animator>("WheelFrame");
    std::vector<Ref<SpinnerQuadrant>> m_Quadrants;
    TaskHandle m_Spin;
    TaskHandle m_Countdown;
};

} // namespace

PIPSTONE_COMPONENT(UISpinningWheelScreen);

} // namespace Pipstone
