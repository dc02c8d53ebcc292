#pragma once

#include "base/Json.h"
#include "framework/flux/FluxEvent.h"

namespace Pipstone {

enum class ProfilerState { None = 0, InProgress = 1, Complete = 2 };

enum class UserWinEvaluatorResult { None = 0, Winner = 1, Loser = 2 };

/// How far the classification as a winning or a losing player has come.
struct WinProfileData {
    ProfilerState State = ProfilerState::None;
    /// The version of the configuration that the counts belong to.
    int Version = 0;
    int RoundsWon = 0;
    int TotalRounds = 0;
    std::string PropertyName;
    UserWinEvaluatorResult EvaluationResult = UserWinEvaluatorResult::None;

    void Describe(JsonArchive& json);
};

/// Watches a fixed number of rounds, once the player is past the first few, and tells analytics whether they tend to
/// win or to lose.
class UserWinEvaluator {
public:
    explicit UserWinEvaluator(WinProfileData& data) : m_Data(data) {}

    /// Counts a `RoundEndedEvent`; without one it only starts the evaluation or reports its result. True when the data
    /// has changed.
    bool Evaluate(const FluxEvent& fluxEvent);

private:
    void StartCounting();
    void Conclude();
    void ReportProperty();

    WinProfileData& m_Data;
    bool m_PropertyReported = false;
};

} // namespace Pipstone
