#pragma once

#include "base/Ticks.h"
#include "match/events/MatchParams.h"
#include "match/rules/MatchTypes.h"

#include <optional>

namespace Pipstone {

/// The request with which every match is started.
struct GameParams {
    Pipstone::MatchType MatchType = MatchType::RemoteRandom;
    Pipstone::DominoMode DominoMode = DominoMode::Draw;
    EAdvType AdvType = EAdvType::Remote;
    /// An online request has none until an opponent is found.
    std::optional<Pipstone::MatchParams> MatchParams;
    /// The short Draw match against the computer, which is never saved.
    bool FastMode = false;
    bool DebugMode = false;
    /// The rematch that a notification offered at the local time `FakerDateTicks`.
    bool FakerRematch = false;
    Ticks FakerDateTicks = 0;
    bool Tutorial = false;
    bool IntroMatch = false;
    bool TourneyMatch = false;

    bool operator==(const GameParams&) const = default;
};

} // namespace Pipstone
