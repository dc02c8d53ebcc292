/*
 * Keeps the top bar in step with the match and turns its buttons into requests for other screens.
 * A new deal refills the seats and scores from the store, each turn moves the turn mark and may
 * request a save, and the end of a round starts the delayed summary. While m_ButtonsDisabled is
 * set, which an open boneyard does, both buttons still click but open nothing.
 */
#include "base/Text.h"
#include "engine/Animator.h"
#include "match/store/GameStateManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "table/TableObserver.h"
#include "table/bars/SeatView.h"
#include "table/screens/MatchNavigation.h"

namespace Pipstone {

/// The bar above the table: both players, the score, and the ways out. It also has a match against the computer saved
/// at every turn, and opens the summary of each round.
class UITopPanel final : public TableObserver {
private:
    void OnCreate() override
    {
        // The base call sets m_Store and registers for both stores; without it no event would
        // reach this bar.
        TableObserver::OnCreate();
        m_BackButton->Clicked.Connect(this, &UITopPanel::OnBackClicked);
        m_SettingsButton->Clicked.Connect(this, &UITopPanel::OnSettingsClicked);
    }

    void OnEvent(const FluxEvent& event) override
    {
        // A deal also counts as the start of a turn, so the turn mark and the first save do not
        // wait for GameOnStartTurn.
        if (event.Is<GameInitEvent>()) {
            Initialize();
            BeginTurn();
        } else if (event.Is<GameOnStartTurn>()) {
            BeginTurn();
        } else if (event.Is<GameShowRoundResults>()) {
            // If this event also reveals the end of the match, the base class has cancelled the
            // old tasks already, so the summary started here still opens.
            Run(ShowSummary());
        } else if (event.Is<GameOnBackButtonPress>()) {
            OnBackClicked();
        } else if (const auto* fives = event.As<GameOnFivesScored>()) {
            Run(StartFivesAnimation(*fives));
        } else if (event.Is<OnBoneyardOpened, OnBoneyardClosed>()) {
            m_ButtonsDisabled = event.Is<OnBoneyardOpened>();
        } else if (event.Is<OnLanguageChangedEvent>()) {
            ShowModeAndRound();
        }
    }

    void Initialize()
    {
        // A round may end with the boneyard open, and the flag must not carry over and block the
        // buttons.
        m_ButtonsDisabled = false;
        m_P1Seat->ShowLocalPlayer();
        m_P2Seat->ShowOpponent(*m_Store);
        m_P1ScoreLabel->SetText(std::to_string(m_Store->Player1().TotalScore()));
        m_P2ScoreLabel->SetText(std::to_string(m_Store->Player2().TotalScore()));
        ShowModeAndRound();
    }

    void ShowModeAndRound()
    {
        // The key is the mode's enum name in capitals, AllFives giving "ALLFIVES", so each mode
        // needs a localization key of that form.
        m_ModeLabel->SetLocalizedText(KeyFromName(ToUpper(EnumName(m_Store->DominoMode()))));
        // Rounds are stored from zero and shown from one: a stored 2 reads as 3.
        m_RoundLabel->SetLocalizedText(LocalizationKeyEnum::CUR_ROUND, std::int64_t{m_Store->RoundScore().Round} + 1);
    }

    void BeginTurn()
    {
        m_P1Seat->Object()->SetField("hasTurn", IsLocalTurn());
        m_P2Seat->Object()->SetField("hasTurn", !IsLocalTurn());
        // The save is only requested here, by an event that carries the board, the round and the
        // time played.
        if (GameStateManager::IsSavedKind(m_Store->GameParams())) {
            Dispatcher::Dispatch(SaveGameStateEvent{.Board = m_Store->SharedBoard(),
                                                    .Round = m_Store->RoundScore().Round,
                                                    .Elapsed = m_Store->ElapsedSeconds()});
        }
    }

    // The pause leaves the final table in view for a second. Static, because it uses no member.
    static Task<> ShowSummary()
    {
        co_await Delay(1s);
        co_await OpenOverTable(ScreenID::GameRoundStats);
    }

    // The event is taken by value because the task runs on after the dispatch that delivered it
    // has returned.
    Task<> StartFivesAnimation(GameOnFivesScored fives)
    {
        // Read before the wait, as the store's total may change during it. The total is taken to
        // be without this score: from 15, a score of 10 makes the label count up to 25.
        const int from = Board().PlayerOf(fives.PlayerType).TotalScore();
        m_FivesScoreAnimatorLabel->SetText(fmt::format("+{}", fives.Score));
        // The animator needs triggers named exactly like the enum values, such as "Player1".
        m_FivesScoreAnimator->SetTrigger(EnumName(fives.PlayerType));
        co_await Delay(1s);
        (fives.PlayerType == BoardPlayerType::Player1 ? m_P1ScoreLabel : m_P2ScoreLabel)
            ->AnimateIntText(from, from + fives.Score, "", "", 1s);
    }

    void OnBackClicked() const
    {
        AudioManager::MenuClick();
        if (!m_ButtonsDisabled) {
            // Staying is the prominent choice, so leaving is the box's second button.
            Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::LEAVE_GAME_CONFIRMATION,
                                                     .OkButtonText = LocalizationKeyEnum::CANCEL,
                                                     .CancelButtonText = LocalizationKeyEnum::EXIT,
                                                     .CancelAction = LeaveMatch});
        }
    }

    void OnSettingsClicked() const
    {
        AudioManager::MenuClick();
        if (!m_ButtonsDisabled) {
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Settings});
        }
    }

    Ref<SeatView> m_P1Seat = Bind<SeatView>("P1Seat");
    Ref<SeatView> m_P2Seat = Bind<SeatView>("P2Seat");
    Ref<MultiLabel> m_P1ScoreLabel = Bind<MultiLabel>("P1Score");
    Ref<MultiLabel> m_P2ScoreLabel = Bind<MultiLabel>("P2Score");
    Ref<MultiLabel> m_ModeLabel = Bind<MultiLabel>("Mode");
    Ref<MultiLabel> m_RoundLabel = Bind<MultiLabel>("Round");
    Ref<Button> m_BackButton = Bind<Button>("BackButton");
    Ref<Button> m_SettingsButton = Bind<Button>("SettingsButton");
    Ref<Animator> m_FivesScoreAnimator = Bind<Animator>("Fives");
    Ref<MultiLabel> m_FivesScoreAnimatorLabel = Bind<MultiLabel>("Fives");
    bool m_ButtonsDisabled = false;
};

PIPSTONE_COMPONENT(UITopPanel);

} // namespace Pipstone
