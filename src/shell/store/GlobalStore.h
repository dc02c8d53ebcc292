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
    /// The account whose copy the profile was when the last match began, which its stake, prize, experience and
    /// statistics go to whoever is signed in by the end: the account of the profile now before the first.
    OwedRewards::Payee MatchAccount() const { return m_MatchAccount.value_or(OwedRewards::PayeeNow()); }

    /// A description of the device, for support mails.
    static std::string SystemInfo();

private:
    void Initialize() override;
    void Apply(const FluxEvent& action);
    void OnGameStarted(const GameParams& params);
    void OnGameEnded(const GameEndedEvent& ended);
    void OnLanguageChanged();

    GameStateManager m_StateManager;
    std::optional<OwedRewards::Payee> m_MatchAccount;
    Subscription m_LanguageChanges;
    TaskScope m_Tasks;
};

} // namespace Pipstone
