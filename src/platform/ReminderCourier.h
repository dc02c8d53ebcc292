#pragma once

#include <string>
#include <vector>

namespace Pipstone {

/// The whole of pipstone-remind. Waits for the data folder's notification to be due, shows it, and runs `command` with
/// its link if it is clicked. Returns early when it is cancelled or replaced, or when nothing can show it.
void DeliverReminder(const std::vector<std::string>& command);

} // namespace Pipstone
