#pragma once

namespace Pipstone {

/// The pages of the settings screen. Its payload is one of these numbers, as an `int`.
enum class SettingsPage { Settings = 0, Bones = 1, Backgrounds = 2 };

} // namespace Pipstone
