#pragma once

#include "base/Task.h"
#include "framework/navigation/NavigationEvents.h"

namespace Pipstone {

/// Closes whatever lies above the table, and then opens the screen over it. A plain request would be dropped while
/// any screen is opening, and the match would hang.
Task<> OpenOverTable(ScreenID screenID);

/// Gives the match up and goes home.
void LeaveMatch();

/// Tells how long the game was minimised.
class AbsenceWatch {
public:
    /// To be called from `OnPause`. True on a resume after `limit` or longer; never without a recorded pause.
    bool WasAwayFor(bool paused, Seconds limit);

private:
    std::optional<Ticks> m_PauseStart;
};

} // namespace Pipstone
