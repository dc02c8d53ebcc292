#pragma once

#include "framework/flux/FluxEvent.h"
#include "match/rules/MatchTypes.h"
#include "profile/leaderboards/Leaderboard.h"

namespace Pipstone {

/// A finished match's score log has ended, delivered or not.
struct RegisteredScore : IFluxEvent {
    Pipstone::MatchType MatchType{};
    bool Winner = false;
};

struct DailyLeaderboardRequest : IValueEvent {};
struct MonthlyLeaderboardRequest : IValueEvent {};

// Emitted by the leaderboard store, once for every request.

struct DailyLeaderboardRequestResult : IFluxEvent {
    std::optional<Pipstone::Leaderboard> Leaderboard;
};

struct MonthlyLeaderboardRequestResult : IFluxEvent {
    std::optional<Pipstone::Leaderboard> Leaderboard;
};

} // namespace Pipstone
