#include "profile/classification/UserProfiler.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {

void UserProfiler::Create()
{
    PerRun<UserProfiler>();
}

UserProfiler::UserProfiler()
{
    m_WinEvaluator.Evaluate({});
    GlobalStore::Instance().RegisterObserver(this);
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
