/*
 * Answers time questions either from the system's clocks or from a stepped time that is advanced
 * by hand. Whether `SteppedStart` holds a value picks the source for real time and the calendar,
 * while game time comes from the frames in both modes. `Skipped` is added to the calendar in both
 * modes and leaves the other times alone.
 */
#include "base/Clock.h"

#include "base/PerRun.h"

#include <cmath>
#include <ctime>

namespace Pipstone {
namespace {

struct ClockState {
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    Seconds GameTime{};
    Seconds DeltaTime{};
    std::int64_t FrameCount = 0;
    Ticks Skipped = 0;
    std::optional<Ticks> SteppedStart;
    Seconds SteppedTime{};
    std::optional<Ticks> ZoneOffset;
};

ClockState& State()
{
    return PerRun<ClockState>();
}

// Rounds to the nearest tick, so a sum of frames that lands just under a whole tick does not lose
// it.
Ticks ToTicks(Seconds span)
{
    return std::llround(span.count() * TicksPerSecond);
}

Ticks SystemZoneOffset(Ticks utc)
{
    const std::time_t time = ToUnixMilliseconds(utc) / 1000;
    std::tm local{};
    // The offset is in seconds east of UTC and includes daylight saving at that moment. A failed
    // conversion counts as UTC.
    return localtime_r(&time, &local) ? local.tm_gmtoff * TicksPerSecond : 0;
}

} // namespace

Seconds Clock::GameTime()
{
    return State().GameTime;
}

Seconds Clock::DeltaTime()
{
    return State().DeltaTime;
}

std::int64_t Clock::FrameCount()
{
    return State().FrameCount;
}

Seconds Clock::RealTime()
{
    const ClockState& state = State();
    return state.SteppedStart ? state.SteppedTime : Seconds(std::chrono::steady_clock::now() - state.Start);
}

Ticks Clock::UtcTicks()
{
    const ClockState& state = State();
    if (state.SteppedStart) {
        return *state.SteppedStart + ToTicks(state.SteppedTime) + state.Skipped;
    }
    using TickSpan = std::chrono::duration<Ticks, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<TickSpan>(sinceEpoch).count() + state.Skipped;
}

Ticks Clock::LocalTicks()
{
    const Ticks utc = UtcTicks();
    return utc + (State().ZoneOffset ? *State().ZoneOffset : SystemZoneOffset(utc));
}

void Clock::BeginFrame(Seconds delta)
{
    ClockState& state = State();
    state.DeltaTime = delta;
    state.GameTime += delta;
    state.SteppedTime += delta;
    ++state.FrameCount;
}

void Clock::UseSteppedTime(Ticks utcNow, std::optional<Ticks> zoneOffset)
{
    ClockState& state = State();
    // Stepped time also adds up before this call. Taking it off makes the calendar read `utcNow`
    // right away: after 5 s of frames, the start lies 5 s earlier.
    state.SteppedStart = utcNow - ToTicks(state.SteppedTime);
    state.Skipped = 0;
    state.ZoneOffset = zoneOffset;
}

void Clock::Idle(Seconds span)
{
    State().SteppedTime += span;
}

void Clock::Skip(Seconds span)
{
    State().Skipped += ToTicks(span);
}

} // namespace Pipstone
