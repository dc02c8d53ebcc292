/*
 * Turns pause and resume calls into time spent away, from one stored start time that each call
 * replaces or clears.
 */
#include "table/AbsenceWatch.h"

#include <algorithm>
#include <utility>

namespace Pipstone {

std::optional<Seconds> AbsenceWatch::TimeAway(bool paused)
{
    const Ticks now = Clock::UtcTicks();
    const std::optional<Ticks> start = std::exchange(m_PauseStart, paused ? std::optional(now) : std::nullopt);
    if (paused || !start) {
        return std::nullopt;
    }
    // The UTC clock can be set back while the game is paused, and such a negative span counts as
    // zero.
    return Seconds(static_cast<double>(std::max<Ticks>(now - *start, 0)) / TicksPerSecond);
}

bool AbsenceWatch::WasAwayFor(bool paused, Seconds limit)
{
    const std::optional<Seconds> away = TimeAway(paused);
    return away && *away >= limit;
}

} // namespace Pipstone
