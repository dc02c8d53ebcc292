#pragma once

#include "engine/Animator.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/widgets/PortraitView.h"

namespace Pipstone {

class DominoStore;

/// What both results screens do: show how the match went, and agree on a rematch with the opponent.
class UIResultsScreen : public UIAnimatedScreen {
public:
    void Refresh(const FluxEvent& event) override;

protected:
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnBeginClose() override;

    /// The opponent has said that it is ready for a rematch.
    virtual void OnAdversaryCanRematch() = 0;
    virtual bool HearsRematchRequests() const { return true; }
    /// Whether there is still time for a rematch.
    virtual bool CanRematch() const { return true; }

    static DominoStore& Match();
    static bool PlayerWon();
    /// Whether completed missions are to be shown now. Answering yes uses up the session's one showing.
    static bool TakeMissionsView();

    bool IsRematchRequested() const { return m_RematchTimeout.IsRunning(); }
    void RequestRematch();
    enum class Answer { Owed, NotOwed };
    /// Closes this screen, with whatever lies above it, and restarts the match.
    void StartRematch(Answer answer);

    /// Ends when the screen begins to close.
    TaskScope& WhileOpen() { return m_WhileOpen; }

    /// Its messages close with it.
    void ShowMessage(LocalizationKeyEnum text);

private:
    enum class Subject { Screen, OpponentsOffer };
    std::function<bool()> LapsesWith(Subject subject);
    void ShowOutcome();
    void EndRematchRequest();
    void OnRematchAnswer(bool accepted);
    void OnRematchRequest();
    void OnRematchAccepted();
    void OnRematchRefused();
    static Task<> CloseAndRestart(Ref<UIResultsScreen> screen, Answer answer);

    Ref<Animator> m_Outcome = Bind<Animator>("Outcome");
    Ref<PortraitView> m_P1Portrait = Bind<PortraitView>("P1Portrait");
    Ref<PortraitView> m_P2Portrait = Bind<PortraitView>("P2Portrait");
    Ref<MultiLabel> m_P1NameLabel = Bind<MultiLabel>("P1NameLabel");
    Ref<MultiLabel> m_P2NameLabel = Bind<MultiLabel>("P2NameLabel");
    Ref<MultiLabel> m_P2ScoreLabel = Bind<MultiLabel>("P2ScoreLabel");
    Ref<MultiLabel> m_P1ScoreLabel = Bind<MultiLabel>("P1ScoreLabel");
    Ref<MultiLabel> m_RoundsWonValueLabel = Bind<MultiLabel>("RoundsWonValueLabel");
    Ref<MultiLabel> m_TotalRoundsValueLabel = Bind<MultiLabel>("TotalRoundsValueLabel");
    TaskHandle m_RematchTimeout;
    TaskHandle m_Restart;
    TaskScope m_WhileOpen;
    /// The opponent's offer of a rematch waits for the player's answer.
    bool m_QuestionStands = false;
};

} // namespace Pipstone
