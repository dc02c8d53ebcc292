/*
 * Counts finished rounds and wins until enough are seen, then labels the player and sends the
 * label to analytics. The state goes from None to InProgress to Complete, and back to InProgress
 * when the configuration's version changes. The counts live in data owned by the caller, who must
 * save it when Evaluate returns true.
 */
#include "profile/classification/UserWinEvaluator.h"

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

const WinProfileConfig& Config()
{
    return Hawk::UserProfilerConfig().WinProfile;
}

} // namespace

void WinProfileData::Describe(JsonArchive& json)
{
    json.Field("State", State);
    json.Field("Version", Version);
    json.Field("RoundsWon", RoundsWon);
    json.Field("TotalRounds", TotalRounds);
    json.Field("PropertyName", PropertyName);
    json.Field("EvaluationResult", EvaluationResult);
}

bool UserWinEvaluator::Evaluate(const FluxEvent& fluxEvent)
{
    // Deals that are made easy say nothing about the player.
    if (Hawk::ForceEasyIntroSeed() && Hawk::IsIntroMatch()) {
        return false;
    }

    const ProfilerState stateBefore = m_Data.State;
    if (m_Data.State == ProfilerState::None && Player::TotalRounds() >= Config().MinRounds) {
        StartCounting();
    } else if (m_Data.State == ProfilerState::Complete) {
        if (m_Data.Version == Config().Version && !m_Data.PropertyName.empty()) {
            ReportProperty();
        } else {
            // Only the state changes here. The old counts stay until the next round ends, when a
            // differing version restarts them.
            m_Data.State = ProfilerState::InProgress;
        }
    }

    const auto* round = fluxEvent.As<RoundEndedEvent>();
    if (!round || m_Data.State != ProfilerState::InProgress) {
        return m_Data.State != stateBefore;
    }
    // Checked before counting, so the round that reveals a new version is the first of the new
    // count.
    if (m_Data.Version != Config().Version) {
        StartCounting();
    }
    m_Data.TotalRounds = SaturatingAdd(m_Data.TotalRounds, 1);
    m_Data.RoundsWon = SaturatingAdd(m_Data.RoundsWon, round->PlayerWon ? 1 : 0);
    if (m_Data.TotalRounds >= Config().EvalRounds) {
        Conclude();
    }
    return true;
}

void UserWinEvaluator::StartCounting()
{
    // Fields not named here return to their defaults, which clears the counts and the property
    // name. The last result is carried over until the next conclusion.
    m_Data = {
        .State = ProfilerState::InProgress, .Version = Config().Version, .EvaluationResult = m_Data.EvaluationResult};
}

void UserWinEvaluator::Conclude()
{
    // Compares percentages without division, in 64 bits so that the products cannot overflow. With
    // a minimum of 50, 5 wins in 10 give 500 >= 500, a winner; 4 wins give 400, a loser.
    const bool isWinner =
        std::int64_t{m_Data.RoundsWon} * 100 >= std::int64_t{m_Data.TotalRounds} * Config().MinPositiveEval;
    m_Data.State = ProfilerState::Complete;
    m_Data.PropertyName = isWinner ? "Winning_Player" : "Losing_Player";
    m_Data.EvaluationResult = isWinner ? UserWinEvaluatorResult::Winner : UserWinEvaluatorResult::Loser;
    // A new conclusion must be sent even if an earlier one was reported in this run. The flag is
    // not saved, so a finished result is reported again after a restart.
    m_PropertyReported = false;
    ReportProperty();
}

void UserWinEvaluator::ReportProperty()
{
    if (!std::exchange(m_PropertyReported, true)) {
        AnalyticsManager::SetUserProperty(m_Data.PropertyName, "true");
    }
}

} // namespace Pipstone
