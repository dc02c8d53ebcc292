#pragma once

#include <string>

namespace Pipstone {

/// Texts that the outside services share with the game, kept in preferences.json in the data folder.
class SharedPreferences {
public:
    /// Empty when there is none.
    static std::string GetString(const std::string& key);
    /// A change is written at once. A failure is logged, and the change holds for this run.
    static void SetString(const std::string& key, std::string value);
    static void Delete(const std::string& key);
};

} // namespace Pipstone
