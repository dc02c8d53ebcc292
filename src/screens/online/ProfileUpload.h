#pragma once

#include "base/Task.h"

namespace Pipstone {

/// Uploads what the server has not yet learnt of the profile, before it seats the player in a match: the opponent then
/// sees the player as they are now, the level gained a moment ago included. The upload goes on if the player leaves,
/// or the server would get the same changes twice. True at once when nothing is pending; false when it failed.
Task<bool> UploadPendingChanges();

} // namespace Pipstone
