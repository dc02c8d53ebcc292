#pragma once

#include "base/Task.h"
#include "framework/flux/BaseScriptableStore.h"
#include "profile/leaderboards/LeaderboardEvents.h"

namespace Pipstone {

enum class LeaderboardSpan { Daily, Monthly };

/// Answers the requests for the leaderboards. It also counts the player's online wins of the UTC day and month, so
/// that their row shows wins that the server has not counted yet.
class LeaderboardStore final : public BaseScriptableStore<LeaderboardStore> {
public:
    void Initialize() override;

    int StoreID() const override { return 3; }
    void OnDispatch(const FluxEvent& action) override;

    /// Nothing when nobody is signed in, or the server gives no board.
    static Task<std::optional<Leaderboard>> GetLeaderboard(LeaderboardSpan span);

private:
    static void ValidateDate();
    static void OnScoreRegistered(const RegisteredScore& registeredScore);

    void CalibrateIfNeeded();
    Task<> CalibrateFromServer();
    void CalibrateLocalScores(Leaderboard daily, Leaderboard monthly);
    Task<> OnLeaderboardRequest(LeaderboardSpan span);
    /// The held board, with the player placed by the local count.
    std::optional<Leaderboard> ProcessLeaderboard(LeaderboardSpan span);
    std::optional<Leaderboard>& HeldBoard(LeaderboardSpan span);

    std::optional<Leaderboard> m_DailyLeaderboard;
    std::optional<Leaderboard> m_MonthlyLeaderboard;
    /// Only a calibration's daily board is used again; every other request asks the server.
    Ticks m_LastDailyFetch = 0;
    bool m_Calibrated = false;
    TaskHandle m_Calibration;
    TaskScope m_Tasks;
};

} // namespace Pipstone
