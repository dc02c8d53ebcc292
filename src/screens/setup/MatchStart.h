#pragma once

#include "match/events/GameParams.h"

#include <functional>

namespace Pipstone {

/// Whether the table opens over the active screen, or in its place.
enum class TableOpening { OverActive, InPlaceOfActive };

/// Announces the match and opens the table.
void StartMatch(const GameParams& params, TableOpening opening = TableOpening::OverActive);

/// Calls `proceed` when the player can pay the stake of an online match. One who cannot is sent to the no-coins screen
/// first, and `proceedAfterAd` is called instead if they come back with enough.
void RequireStake(const std::function<void()>& proceed, std::function<void()> proceedAfterAd);

} // namespace Pipstone
