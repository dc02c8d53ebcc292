#pragma once

#include "base/Clock.h"

namespace Pipstone {

/// The time as tokens and the database hold it.
inline std::int64_t UnixSeconds()
{
    return ToUnixMilliseconds(Clock::UtcTicks()) / 1000;
}

/// The same, for what the database counts more finely.
inline std::int64_t UnixMilliseconds()
{
    return ToUnixMilliseconds(Clock::UtcTicks());
}

} // namespace Pipstone
