#pragma once

namespace Pipstone {

/// Brings up everything to do with advertising, once the records and the web API are ready.
void StartAds();

} // namespace Pipstone
