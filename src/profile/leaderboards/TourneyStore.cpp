/*
 * Loads the stored tourney record at start-up for players of level 10 or higher, and notes the UTC
 * time at which the application is paused.
 */
#include "profile/leaderboards/TourneyStore.h"

#include "profile/Player.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

constexpr int LowestLevel = 10;

} // namespace

void TourneyStore::Initialize()
{
    BaseScriptableStore::Initialize();
    // Below that level `m_Data` stays empty.
    if (Player::Level() >= LowestLevel) {
        m_Data = TourneyData::Load("wlm.bin");
    }
}

void TourneyStore::OnDispatch(const FluxEvent& action)
{
    if (const auto* pause = action.As<OnApplicationPause>(); pause && pause->PauseStatus) {
        m_PauseStart = Clock::UtcTicks();
    }
}

} // namespace Pipstone
