#pragma once

#include "base/Task.h"
#include "framework/navigation/NavigationEvents.h"

namespace Pipstone {

/// Closes whatever lies above the table, and then opens the screen over it. A plain request would be dropped while
/// any screen is opening, and the match would hang.
Task<> OpenOverTable(ScreenID screenID);

/// Gives the match up and goes home.
void LeaveMatch();

} // namespace Pipstone
