#pragma once

#include <cstdint>
#include <string>

namespace Pipstone {

/// The opponent and the limits of one match.
struct MatchParams {
    /// Whether this device holds the first seat of the server's match record.
    bool IsPlayer1 = false;
    std::string P2Name;
    std::string P2Country;
    int P2Portrait = 0;
    int P2Points = 0;
    int P2Level = 0;
    std::int64_t P2XP = 0;
    std::int64_t Timestamp = 0;
    int Mode = 0;
    int MaxScore = 0;
    /// In seconds.
    int TurnMaxTime = 0;
    int Seed = 0;

    bool operator==(const MatchParams&) const = default;
};

} // namespace Pipstone
