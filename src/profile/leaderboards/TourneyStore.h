#pragma once

#include "engine/AssetBundle.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "framework/flux/BaseScriptableStore.h"

namespace Pipstone {

enum class TourneyState { NotAvailable = 0, NotReady = 1, Active = 2 };

/// A tourney as a server would describe it. The times are the server's.
struct TourneyInfo {
    int ID = 0;
    int BadgeID = 0;
    Ticks Now = 0;
    Ticks Expires = 0;
};

/// The player's tourney record, which holds nothing yet.
struct TourneyData : PersistentDataHelper<TourneyData> {
    void Describe(JsonArchive& /*json*/) {}
};

/// The place for time-limited tourneys with badges. No server offers any yet, so none is ever available.
class TourneyStore final : public BaseScriptableStore<TourneyStore> {
public:
    /// Loads the record of a player whose level would admit them.
    void Initialize() override;

    int StoreID() const override { return 2; }
    void OnDispatch(const FluxEvent& action) override;

    TourneyState State() const { return m_State; }
    Ticks EndDate() const { return m_EndDate; }
    const Sprite& CurrentBadge() const { return m_CurrentBadge; }

    void OnTourneyInfoReceived(const TourneyInfo& tourneyInfo) { m_Current = tourneyInfo; }

private:
    TourneyInfo m_Current;
    TourneyState m_State = TourneyState::NotAvailable;
    Ticks m_EndDate = 0;
    Sprite m_CurrentBadge;
    Ticks m_PauseStart = 0;
    std::optional<TourneyData> m_Data;
};

} // namespace Pipstone
