#pragma once

#include "base/Task.h"
#include "framework/flux/BaseStore.h"
#include "match/store/GameStateManager.h"
#include "profile/rewards/OwedRewards.h"

namespace Pipstone {

struct StartGameEvent;

/// Applies the application events to the profile, the saved matches and the analytics, and passes them on to its
/// observers. Start-up makes it once the records are loaded.
class GlobalStore final : public BaseStore<GlobalStore> {
public:
    int StoreID() const override { return 0; }
    void OnDispatch(const FluxEvent& action) override;

    GameStateManager& StateManager() { return m_StateManager; }
    /// The account that paid the stake of the last random match, which its prize goes to whoever is signed in by the
    /// end. None before the first.
    const std::optional<OwedRewards::Payee>& Staker() const { return m_Staker; }

    /// A description of the device, for support mails.
    static std::string SystemInfo();

private:
    void Initialize() override;
    void Apply(const FluxEvent& action);
    void OnGameStarted(const GameParams& params);
    void OnGameEnded(const GameEndedEvent& ended);
    void OnLanguageChanged();

    GameStateManager m_StateManager;
    std::optional<OwedRewards::Payee> m_Staker;
    Subscription m_LanguageChanges;
    TaskScope m_Tasks;
};

} // namespace Pipstone
