#pragma once

#include "framework/flux/Observer.h"
#include "match/rules/MatchTypes.h"

namespace Pipstone {

class DominoStore;

/// Tells the run's `ChatProfile` what happens in a match against the computer shown as a person. Against anyone else it
/// switches itself off.
class ChatBot final : public BaseMonoObserver {
public:
    void Refresh(const FluxEvent& event) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    void Initialize();
    void Follow(const FluxEvent& event);
    int& DrawCountOf(BoardPlayerType player)
    {
        return player == BoardPlayerType::Player1 ? m_P1DrawCount : m_P2DrawCount;
    }
    void ReportDraws(BoardPlayerType player);

    Ref<DominoStore> m_Store;
    bool m_Chatting = false;
    /// The bones that each player has drawn since their last move.
    int m_P1DrawCount = 0;
    int m_P2DrawCount = 0;
};

} // namespace Pipstone
