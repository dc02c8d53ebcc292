#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// A setting is unknown or has a value of the wrong kind. The message is meant for the player.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Every address, identifier and key: assets/settings.json, overridden by settings.json in the data folder, then by
/// the command line. In a text, "{Server}" stands for the setting of that name.
class Settings {
public:
    /// Applies the overrides. `server` points every address at one server; `assignments` are "Key=Value" texts.
    static void Load(const std::optional<std::string>& server, const std::vector<std::string>& assignments);

    /// Overrides one setting, reading `value` as the kind that the shipped one has.
    static void Set(std::string_view key, std::string_view value);

    static std::string Text(std::string_view key);
    static bool Flag(std::string_view key);
    static std::int64_t Integer(std::string_view key);
    static double Number(std::string_view key);
};

} // namespace Pipstone
