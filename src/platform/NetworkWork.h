#pragma once

#include "base/PendingWork.h"
#include "platform/Settings.h"

#include <memory>

namespace Pipstone {

/// Marks one exchange with a server as under way.
inline std::unique_ptr<PendingWork> BeginNetworkWork()
{
    return std::make_unique<PendingWork>(std::chrono::milliseconds(Settings::Integer("SteppedClockPatienceMs")));
}

} // namespace Pipstone
