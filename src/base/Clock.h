#pragma once

#include "base/Ticks.h"

#include <chrono>
#include <optional>

namespace Pipstone {

using Seconds = std::chrono::duration<double>;
using Milliseconds = std::chrono::milliseconds;
using namespace std::chrono_literals;

/// The only reader of the time. It follows the system's clocks until a test or a tool steps it. Main thread only.
class Clock {
public:
    /// Game time: the sum of the frames so far. It stands still while the game is paused.
    static Seconds GameTime();
    static Seconds DeltaTime();
    static std::int64_t FrameCount();

    /// Time since the start, pauses included.
    static Seconds RealTime();

    static Ticks UtcTicks();
    static Ticks LocalTicks();

    /// Called by the frame loop. A stepped clock's real time and calendar move along.
    static void BeginFrame(Seconds delta);

    /// From now on time moves only by frames, `Idle` and `Skip`. Without an offset the system's zone applies.
    static void UseSteppedTime(Ticks utcNow, std::optional<Ticks> zoneOffset = std::nullopt);
    /// Lets stepped time pass with no frame, as it does while the game is paused.
    static void Idle(Seconds span);
    /// Moves the calendar alone.
    static void Skip(Seconds span);
};

} // namespace Pipstone
