#pragma once

#include "platform/SingleInstance.h"

#include <memory>
#include <optional>
#include <string>

namespace Pipstone {

/// Claims the data folder for this run, and gives the link it was started with to whichever game holds the folder.
/// Null when that is another game, once the player has been told so: this start should then end.
std::unique_ptr<SingleInstance> ClaimDataFolder(const std::optional<std::string>& link);

} // namespace Pipstone
