#pragma once

namespace Pipstone {

class DominoStore;

/// Tells the games web API how rounds and matches have ended.
class MatchReports {
public:
    /// For the round that the store has just scored.
    static void OnRoundEnded(const DominoStore& store);
    /// For the match that has just ended, when a user is signed in. `RegisteredScore` is queued once it is answered.
    static void SendScore(const DominoStore& store);
};

} // namespace Pipstone
