#include "ads/formats/FullScreenFormats.h"
#include "base/Log.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/widgets/MultiLabel.h"
#include "online/match/FirebaseCommunicator.h"
#include "platform/Device.h"
#include "shell/audio/AudioManager.h"
#include "shell/device/InternetChecker.h"
#include "table/AbsenceWatch.h"
#include "table/TableObserver.h"

namespace Pipstone {

/// Times each turn of an online match on the ring around its player's portrait: first the turn time, then overtime.
/// It raises the time-outs that the hand, the seat and the store settle.
class TurnTimer final : public TableObserver {
private:
    static constexpr double WarningSeconds = 11;
    static constexpr double SecondsBackForADraw = 5;

    void OnInterrupted() override { Stop(); }
    void OnDestroy() override { AudioManager::ToggleTicking(false); }

    void OnEvent(const FluxEvent& event) override
    {
        if (m_Store->MatchType() == MatchType::LocalSingle) {
            return;
        }
        if (event.Is<GameInitEvent>()) {
            Run(WaitForPlayerReady());
        } else if (event.Is<GameOnStartTurn>()) {
            Start();
        } else if (event.Is<GameSkipMove, GameOnBeginMove, GameShowRoundResults>()) {
            Stop();
        } else if (event.Is<GameAdvInformMove, GameDrawFromBoneyard, GameAdvDrawFromBoneyard>() && m_StageOvertime) {
            m_TimerCount = 0;
        } else if (event.Is<GameBeginDraw>()) {
            m_TimerCount = std::max(0.0, m_TimerCount - SecondsBackForADraw);
        }
    }

    void OnPause(bool paused) override
    {
        const std::optional<Seconds> away = m_Absence.TimeAway(paused);
        if (!m_CountDown.IsRunning() || Interstitial::State() == InterstitialState::Showing) {
            m_Absence.Forget();
            return;
        }
        if (away) {
            // Whole seconds, as the ring counts them.
            m_TimerCount += std::floor(away->count());
            if (m_TimerCount >= m_Store->PlayerTurnTime()) {
                Stop();
                Dispatcher::QueueEvent(GameOnLocalTimeout{});
            }
        }
    }

    /// Starts the round's first countdown once, however often the opponent reports ready.
    Task<> WaitForPlayerReady()
    {
        Log::Info("[UITop] WaitForPlayerReady");
        const auto isReady = [this] { return m_Store->AdversaryReady(); };
        if (!co_await WaitUntil(isReady, 30s)) {
            Dispatcher::Dispatch(GameAdvReadyOvertime{});
            co_await WaitUntil(isReady);
        }
        if (m_Store->AwaitsAction(Board().CurrentPlayer().PlayerType())) {
            Start();
        }
    }

    void Start()
    {
        Stop();
        m_CountDown = Run(CountDown());
    }

    void Stop()
    {
        m_CountDown.Cancel();
        m_StageOvertime = false;
        m_P1Ring->SetActive(false);
        m_P2Ring->SetActive(false);
        AudioManager::ToggleTicking(false);
    }

    Task<> CountDown()
    {
        const double turnTime = m_Store->PlayerTurnTime();
        bool warned = false;
        m_TimerCount = 0;
        while (ShowTimeLeft(turnTime) > 0) {
            if (turnTime - m_TimerCount < WarningSeconds && IsLocalTurn() && !std::exchange(warned, true)) {
                WarnLocalPlayer();
            }
            co_await Tick();
        }
        AudioManager::ToggleTicking(false);

        if (m_TimerCount < turnTime + DominoStore::PlayerMaxOvertime) {
            m_StageOvertime = true;
            m_TimerCount = 0;
            Dispatcher::Dispatch(GameTurnOvertime{.Tier2 = false});
            co_await Overtime();
        }
        if (!IsLocalTurn() && m_Store->AdvType() == EAdvType::Remote) {
            co_await WaitUntil(HasOpponentGoneSilent);
        }
        Dispatcher::Dispatch(GameTurnOvertime{.Tier2 = true});
    }

    /// A person on another device has a clock of their own, which ends their turn there: their hand plays for them, or
    /// their device tells of their loss, and the server hands that on in order. Their clock may run behind this one,
    /// and their move may be on its way, so their time runs out here only once their device has stopped answering.
    static bool HasOpponentGoneSilent()
    {
        const FirebaseCommunicator& channel = FirebaseCommunicator::Instance();
        return !channel.IsEnabled() || channel.IsRemoteTimingOut();
    }

    Task<> Overtime()
    {
        // A simulated opponent gives up a little early, as a person who has left would seem to.
        const bool simulated =
            !IsLocalTurn() && m_Store->MatchType() == MatchType::RemoteRandom && m_Store->AdvType() == EAdvType::Faker;
        int minLeft = simulated ? Random::Range(2, 5) : 0;
        co_await Tick();
        for (double left = 0; (left = ShowTimeLeft(DominoStore::PlayerMaxOvertime)) > 0; co_await Tick()) {
            if (left < minLeft && InternetChecker::HasInternet()) {
                break;
            }
            minLeft = left < minLeft ? 0 : minLeft;
        }
    }

    Task<> Tick()
    {
        co_await NextFrame();
        m_TimerCount += Clock::DeltaTime().count();
        if (!m_Store->GameActive()) {
            // A match lost to the network ends without an event.
            Stop();
            co_await NextFrame();
        }
    }

    double ShowTimeLeft(double maxTime)
    {
        const double left = std::max(maxTime - m_TimerCount, 0.0);
        SceneObject& ring = *(IsLocalTurn() ? m_P1Ring : m_P2Ring);
        ring.SetActive(true);
        // In steps that are too small to see, so that most frames need no redrawing.
        ring.SetField("fill", static_cast<float>(std::ceil(left / std::max(maxTime, 1.0) * 200) / 200));
        ring.SetField("overtime", m_StageOvertime);
        ring.SetField("seconds", left < WarningSeconds ? std::to_string(static_cast<int>(left)) : "");
        return left;
    }

    static void WarnLocalPlayer()
    {
        AudioManager::ToggleTicking(true);
        if (Hawk::Vibration()) {
            Device::Vibrate();
        }
    }

    Ref<SceneObject> m_P1Ring = Bind("P1Seat")->Find("Ring");
    Ref<SceneObject> m_P2Ring = Bind("P2Seat")->Find("Ring");
    TaskHandle m_CountDown;
    /// The seconds used of the current stage.
    double m_TimerCount = 0;
    bool m_StageOvertime = false;
    AbsenceWatch m_Absence;
};

PIPSTONE_COMPONENT(TurnTimer);

} // namespace Pipstone
