#pragma once

#include "base/Clock.h"

#include <optional>

namespace Pipstone {

/// Tells how long the game was minimised. Its owner hands it every pause and resume.
class AbsenceWatch {
public:
    /// To be called from `OnPause`. On a resume, the time since the recorded pause, never negative; nothing on a pause
    /// or without a recorded pause.
    std::optional<Seconds> TimeAway(bool paused);
    /// True on a resume after `limit` or longer.
    bool WasAwayFor(bool paused, Seconds limit);
    /// Drops a recorded pause, for an owner that does not count this one.
    void Forget() { m_PauseStart.reset(); }

private:
    std::optional<Ticks> m_PauseStart;
};

} // namespace Pipstone
