/*
 * Keeps one profiler per run, which passes round endings from the application store to the win
 * evaluator and saves the data when that reports a change.
 */
#include "profile/classification/UserProfiler.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

void UserProfiler::Create(ObservableStore& application)
{
    UserProfiler& profiler = PerRun<UserProfiler>();
    // The exchange makes a second call do nothing, so no round is counted twice.
    if (!std::exchange(profiler.m_Observing, true)) {
        application.RegisterObserver(&profiler);
    }
}

UserProfiler::UserProfiler()
{
    // An empty event counts no round, but can start the evaluation or report a finished one. A
    // change made here is saved with the next counted round.
    m_WinEvaluator.Evaluate({});
}

void UserProfiler::Refresh(const FluxEvent& fluxEvent)
{
    LogFailures([&] {
        if (fluxEvent.Is<RoundEndedEvent>() && m_WinEvaluator.Evaluate(fluxEvent)) {
            m_Data.Save();
        }
    });
}

} // namespace Pipstone
