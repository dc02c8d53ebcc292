#pragma once

#include "framework/navigation/NavigationEvents.h"

#include <any>

namespace Pipstone {

/// What the screen is typically opened with, so that it can be shown out of turn. Empty if it needs nothing.
std::any SamplePayload(ScreenID screen);

} // namespace Pipstone
