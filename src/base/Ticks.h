#pragma once

#include <cstdint>

namespace Pipstone {

/// A calendar time, or a span of it, in units of 100 ns since 0001-01-01. Local ticks include the zone offset.
using Ticks = std::int64_t;

inline constexpr Ticks TicksPerMillisecond = 10'000;
inline constexpr Ticks TicksPerSecond = 1000 * TicksPerMillisecond;
inline constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
inline constexpr Ticks TicksPerHour = 60 * TicksPerMinute;
inline constexpr Ticks TicksPerDay = 24 * TicksPerHour;
inline constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

constexpr std::int64_t ToUnixMilliseconds(Ticks ticks)
{
    return (ticks - UnixEpochTicks) / TicksPerMillisecond;
}

constexpr Ticks StartOfDay(Ticks ticks)
{
    return ticks - (ticks % TicksPerDay);
}

/// Saturates where the time does not fit.
Ticks FromUnixMilliseconds(std::int64_t milliseconds);

/// A time as a calendar and a wall clock show it.
struct DateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    /// Times outside the years 1 to 9999 give the nearest one inside.
    static DateTime FromTicks(Ticks ticks);
    Ticks ToTicks() const;

    bool operator==(const DateTime&) const = default;
};

} // namespace Pipstone
