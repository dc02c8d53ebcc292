/*
 * Shows hints in one fading box, chosen from the events of the match. ShowHint drops a repeat of
 * the last hint and passes the rest to ShowAgain, which drops whatever comes while a hint is up. A
 * separate reminder prompts the local player after ten seconds without a move.
 */
#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/widgets/MultiLabel.h"
#include "table/TableObserver.h"

namespace Pipstone {

/// One short sentence at a time on what just happened or what to do. A hint that comes while another shows is dropped.
class ActionHintPanel final : public TableObserver {
private:
    using enum LocalizationKeyEnum;

    static constexpr Seconds Fade = 500ms;
    static constexpr Seconds UsualStay = 2s;

    void OnInterrupted() override
    {
        // A cancelled fade leaves the box half visible, so it is hidden by hand. Forgetting the
        // last key lets the next deal open with the same hint.
        m_BackImg->SetOpacity(0);
        m_LastKey = None;
    }

    void OnEvent(const FluxEvent& event) override
    {
        // Done before the early return below, so a reminder does not outlast the turn even while
        // the tutorial is open.
        if (!IsLocalTurn()) {
            m_Reminder.Cancel();
        }
        if (NavigationStore::Instance()->IsPanelActive(PanelID::Tutorial) ||
            !Hawk::HasSeenRules(m_Store->DominoMode())) {
            return;
        }
        if (event.Is<GameInitEvent>()) {
            Run(AnnounceRound());
        } else if (event.Is<GameOnStartTurn>()) {
            // With no valid move and bones left in the boneyard, no new reminder starts, as the
            // player has to draw first.
            if (!Board().ValidMoves().empty() || Board().Boneyard().empty()) {
                WarnPlayer();
            }
        } else if (event.Is<GameShowRoundResults>()) {
            CancelTasks();
            m_BackImg->SetOpacity(0);
        } else {
            CommentOnPlay(event);
            RelayWarning(event);
        }
    }

    void CommentOnPlay(const FluxEvent& event)
    {
        if (event.Is<GameAdvInformSkip, GameSkipMove>()) {
            ShowHint(IsLocalTurn() ? HINT_NOMOVES : HINT_ADV_NOMOVES);
        } else if (event.Is<GameDrawFromBoneyard>()) {
            ShowHint(IsLocalTurn() ? HINT_DRAWBONE : HINT_ADV_DRAWBONE);
        } else if (event.Is<GameSpinnerSet>()) {
            ShowHint(HINT_SPINNER_SET);
        } else if (const auto* move = event.As<GameOnBeginMove>(); move && move->Score > 0) {
            // Skips the repeat check, since two scores in a row may share a key but differ in
            // points. A move worth 0 shows nothing.
            ShowAgain(IsLocalTurn() ? HINT_SCOREFIVES : HINT_ADV_SCOREFIVES, UsualStay, Arguments(move->Score));
        }
    }

    void RelayWarning(const FluxEvent& event)
    {
        const Seconds stay(Hawk::MatchConfig().NetworkTimeoutMsgDelay);
        if (event.Is<OnGameConnectionLost>()) {
            ShowAgain(CONNECTION_LOST, stay);
        } else if (event.Is<GameOnSendChatDisabled>()) {
            ShowAgain(CHAT_DISABLED_WARN, stay);
        } else if (event.Is<GameOnNotEnoughCoins>()) {
            ShowAgain(NOT_ENOUGH_COINS, stay);
        }
    }

    Task<> AnnounceRound()
    {
        // Rounds count from zero, so this is the first one.
        if (m_Store->RoundScore().Round <= 0) {
            ShowHint(HINT_GAME_START);
        } else {
            if (m_Store->AdvType() == EAdvType::Remote && !m_Store->AdversaryReady()) {
                ShowHint(HINT_WAITING_ADVERSARY);
                co_await WaitUntil([this] { return m_Store->AdversaryReady(); });
            }
            ShowHint(m_Store->DominoMode() == DominoMode::AllFives ? HINT_ROUND_START_FIVES : HINT_ROUND_START);
        }
        WarnPlayer();
    }

    void WarnPlayer()
    {
        // Cancelling first keeps at most one reminder pending, and leaves none when the turn is
        // the opponent's.
        m_Reminder.Cancel();
        if (IsLocalTurn()) {
            m_Reminder = RunAfter(10s, [this] { ShowAgain(HINT_YOUR_TURN, UsualStay); });
        }
    }

    /// Never the same hint twice in a row.
    void ShowHint(LocalizationKeyEnum key)
    {
        if (key != m_LastKey) {
            ShowAgain(key, UsualStay);
        }
    }

    void ShowAgain(LocalizationKeyEnum key, Seconds stay, const TextArguments& args = {})
    {
        // A dropped hint does not touch m_LastKey, so the same hint can still be shown later.
        if (m_ShowingHint.IsRunning() || !Hawk::ActionHints()) {
            return;
        }
        m_LastKey = key;
        m_HintLabel->SetLocalizedText(key, TextCase::AsWritten, args);
        // The fade-out begins at the stay time, counted from the start: with 2 s the box fades in
        // until 0.5 s and out from 2 s to 2.5 s. A stay below 0.5 s is raised to that, so the two
        // fades do not overlap.
        m_ShowingHint =
            Run(Tween::Fade(m_BackImg, 1, Fade).Insert(std::max(stay, Fade), Tween::Fade(m_BackImg, 0, Fade)));
    }

    Ref<SceneObject> m_BackImg = Bind("Hint");
    Ref<MultiLabel> m_HintLabel = Bind<MultiLabel>("Hint");
    LocalizationKeyEnum m_LastKey = None;
    TaskHandle m_ShowingHint;
    TaskHandle m_Reminder;
};

PIPSTONE_COMPONENT(ActionHintPanel);

} // namespace Pipstone
