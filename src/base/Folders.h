#pragma once

#include "base/Json.h"

#include <map>
#include <mutex>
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
    // The shipped files do not change under a running program, so a file is parsed once however many runs read it.
    static std::mutex guard;
    static std::map<std::string, T, std::less<>> parsed;
    const std::scoped_lock lock(guard);
    auto file = parsed.find(relativePath);
    if (file == parsed.end()) {
        try {
            file = parsed.emplace(relativePath, FromJson<T>(ReadAsset(relativePath))).first;
        } catch (const JsonError& error) {
            throw JsonError(std::string(relativePath) + ": " + error.what());
        }
    }
    return file->second;
}

} // namespace Pipstone
