/*
 * Keeps the wheel button in step with the spin cycle for as long as the component is enabled. A
 * task started on each enable renews the cycle, then redraws once a second until that cycle ends,
 * and starts over. A click only navigates; the spins themselves are used up on the wheel's own
 * screen.
 */
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/rewards/PrizeWheel.h"
#include "screens/rewards/Countdown.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

/// The home screen's way to the prize wheel. It shows the spins left, or the time until there are new ones.
class SpinnerButtonController final : public Component {
    void OnCreate() override
    {
        m_Button->Clicked.Connect(this, [] {
            AudioManager::MenuClick();
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::SpinningWheel});
        });
    }

    void OnEnable() override { RunWhileEnabled(FollowCycle()); }

    Task<> FollowCycle()
    {
        while (true) {
            PrizeWheel::RenewCycle();
            // Only this inner loop waits, so it counts on a renewed cycle not having ended yet.
            while (!PrizeWheel::HasCycleEnded()) {
                Show();
                co_await Delay(1s);
            }
        }
    }

    void Show()
    {
        const int spinsLeft = PrizeWheel::SpinsLeft();
        m_Button->SetInteractable(spinsLeft > 0);
        m_CounterContainer->SetActive(spinsLeft > 0);
        m_SpinCountLabel->SetText(std::to_string(spinsLeft));
        // The counter and the timer exclude each other: two spins left show the counter, none left
        // shows the timer, and at zero seconds both are hidden.
        m_TimerContainer->SetActive(spinsLeft == 0 && Hawk::TimeToFreeSpin() > 0);
        m_TimeLabel->SetText(CountdownText(Hawk::TimeToFreeSpin()));
    }

    Ref<Button> m_Button = Bind<Button>("WheelButton");
    Ref<SceneObject> m_CounterContainer = Bind("CounterContainer");
    Ref<MultiLabel> m_SpinCountLabel = Bind<MultiLabel>("SpinCountLabel");
    Ref<SceneObject> m_TimerContainer = Bind("TimerContainer");
    Ref<MultiLabel> m_TimeLabel = Bind<MultiLabel>("TimeLabel");
};

} // namespace

PIPSTONE_COMPONENT(SpinnerButtonController);

} // namespace Pipstone
