#pragma once

namespace Pipstone {

/// Whether the game that ships beside the server has a portrait of that identifier.
bool IsKnownPortrait(int id);

/// The portrait that the game draws for one that it does not know.
int DefaultPortrait();

} // namespace Pipstone
