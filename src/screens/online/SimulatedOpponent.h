#pragma once

#include "base/Clock.h"
#include "match/events/GameParams.h"

namespace Pipstone {

/// Makes up the online player as whom the computer appears when the lobby has nobody to offer.
class SimulatedOpponent {
public:
    /// Whether the next search is only played out, and never reaches the server.
    static bool IsDue();
    /// How long such a search pretends to take.
    static Seconds SearchTime();

    /// Gives the request its opponent, its limits and its deal.
    static void Seat(GameParams& params);

    /// A level near the player's own. Real opponents are shown with one too, so that it gives nobody away.
    static int GenP2Level(int p1Level);
};

} // namespace Pipstone
