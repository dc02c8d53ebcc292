#pragma once

#include "base/Ticks.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace Pipstone {

/// The time left as "05:03:09". Whole days are not shown.
inline std::string CountdownText(Ticks remaining)
{
    const DateTime time = DateTime::FromTicks(std::max<Ticks>(remaining, 0) % TicksPerDay);
    return fmt::format("{0:02}:{1:02}:{2:02}", time.Hour, time.Minute, time.Second);
}

} // namespace Pipstone
