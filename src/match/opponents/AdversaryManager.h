#pragma once

#include "framework/flux/Observer.h"
#include "match/opponents/BaseAdversary.h"

namespace Pipstone {

class DominoStore;

/// Owns the opponent's seat. It builds one for every round, tells it what the local player does and when to act, and in
/// a random online match silently puts the computer in the place of a person who has run out of time.
class AdversaryManager final : public BaseMonoObserver {
public:
    /// Makes the seat of a remote person, which calls `onPlayerExit` when the peer leaves or the link fails.
    using RemoteSeatFactory = std::function<std::unique_ptr<BaseAdversary>(std::function<void()> onPlayerExit)>;

    /// Replaces the ordinary remote seat, which talks over the match channel.
    static void SetRemoteSeatFactory(RemoteSeatFactory factory);

    void Refresh(const FluxEvent& event) override;

private:
    void OnStart() override;
    void OnQuit() override;
    void OnDestroy() override;

    std::unique_ptr<BaseAdversary> MakeSeat();
    void SeatAdversary();
    void UpdateState();
    void ForwardLocalAction(const FluxEvent& event);
    void HandleInterruption(const FluxEvent& event);
    void OnAdvTimeout();
    void OnRemoteExited();

    Ref<DominoStore> m_Store;
    std::unique_ptr<BaseAdversary> m_Adversary;
};

} // namespace Pipstone
