#pragma once

#include "base/Json.h"

#include <string>
#include <string_view>

namespace Pipstone {

/// The path of something that the game keeps between runs. Throws before `SetDataFolder`.
std::string DataPath(std::string_view relativePath);
void SetDataFolder(std::string path);

/// The path of something shipped with the game, in share/pipstone beside the program's own folder.
std::string AssetPath(std::string_view relativePath);

/// The shipped settings, as an asset. The name differs from the player's own settings.json, because an install into
/// ~/.local puts the assets in the same folder as the saves.
inline constexpr std::string_view ShippedSettingsFile = "default-settings.json";

/// Throws when the asset is missing.
std::string ReadAsset(std::string_view relativePath);

/// Reads authored data, such as "data/names.json". Throws with the file's name when it is missing or malformed.
template <class T>
T ReadJsonAsset(std::string_view relativePath)
{
    try {
        return FromJson<T>(ReadAsset(relativePath));
    } catch (const JsonError& error) {
        throw JsonError(std::string(relativePath) + ": " + error.what());
    }
}

} // namespace Pipstone
