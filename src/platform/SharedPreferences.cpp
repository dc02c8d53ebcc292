/*
 * Reads the file into a map once for each run, answers lookups from memory, and writes the whole
 * map back after a change.
 */
#include "platform/SharedPreferences.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/PerRun.h"

namespace Pipstone {
namespace {

struct Preferences {
    using Entries = OrderedMap<std::string, std::string>;

    void Save() const
    {
        LogFailures([this] { WriteFileAtomically(Path, ToJson(Values)); });
    }

    // Declared before Values, whose initialiser reads from this path.
    std::string Path = DataPath("preferences.json");
    Entries Values = TryFromJson<Entries>(ReadWholeFile(Path).value_or("{}")).value_or(Entries());
};

} // namespace

std::string SharedPreferences::GetString(const std::string& key)
{
    const std::string* value = PerRun<Preferences>().Values.Find(key);
    // A key stored with an empty text looks the same to the caller as a missing one.
    return value ? *value : std::string();
}

void SharedPreferences::SetString(const std::string& key, std::string value)
{
    auto& preferences = PerRun<Preferences>();
    preferences.Values[key] = std::move(value);
    preferences.Save();
}

void SharedPreferences::Delete(const std::string& key)
{
    // Removing a key that is not there leaves the file untouched.
    if (auto& preferences = PerRun<Preferences>(); preferences.Values.Remove(key)) {
        preferences.Save();
    }
}

} // namespace Pipstone
