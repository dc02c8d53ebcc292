/*
 * Converts between Unix milliseconds, ticks and calendar fields, leaving the calendar rules to
 * std::chrono, which works on whole days.
 */
#include "base/Ticks.h"

#include "base/Numbers.h"

#include <algorithm>
#include <chrono>

namespace Pipstone {
namespace {

// 621'355'968'000'000'000 / 864'000'000'000 = 719'162, the days from tick 0 to the day 0 of
// sys_days, 1970-01-01.
constexpr Ticks UnixEpochDays = UnixEpochTicks / TicksPerDay;
constexpr Ticks EndOfYear9999 = 3'155'378'975'999'999'999;

} // namespace

Ticks FromUnixMilliseconds(std::int64_t milliseconds)
{
    return SaturatingAdd(UnixEpochTicks, SaturatingMultiply(milliseconds, TicksPerMillisecond));
}

DateTime DateTime::FromTicks(Ticks ticks)
{
    // The clamp also keeps ticks from being negative, so no remainder below can give a negative
    // hour, minute or second.
    ticks = std::clamp<Ticks>(ticks, 0, EndOfYear9999);
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::days((ticks / TicksPerDay) - UnixEpochDays))};
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = static_cast<int>(ticks % TicksPerDay / TicksPerHour),
            .Minute = static_cast<int>(ticks % TicksPerHour / TicksPerMinute),
            .Second = static_cast<int>(ticks % TicksPerMinute / TicksPerSecond)};
}

Ticks DateTime::ToTicks() const
{
    const std::chrono::sys_days date = std::chrono::year(Year) / Month / Day;
    // DateTime holds nothing finer than a second, so a trip through FromTicks and back drops the
    // fraction.
    return ((date.time_since_epoch().count() + UnixEpochDays) * TicksPerDay) + (Hour * TicksPerHour) +
           (Minute * TicksPerMinute) + (Second * TicksPerSecond);
}

} // namespace Pipstone
