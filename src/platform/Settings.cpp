/*
 * Keeps two sets of settings for each run: the shipped ones, which never change, and the current
 * ones, which the getters read. Changes go through Override, which checks the key and the kind of
 * value against the shipped set. Load applies the player's file, then the server, then the
 * assignments, so the later source wins. The server placeholder is filled in only when Text reads
 * a setting, so a new server shows in every such address at once.
 */
#include "platform/Settings.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/JsonValue.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

constexpr std::string_view FileName = "settings.json";
constexpr std::string_view ServerKey = "Server";
constexpr std::string_view ServerPlaceholder = "{Server}";

struct SettingsState {
    const Json Shipped = ReadJsonAsset<Json>(ShippedSettingsFile);
    // Copied from Shipped, which therefore has to be declared first.
    Json Values = Shipped;
};

const Json& Lookup(const Json& settings, std::string_view key)
{
    const auto value = settings.find(std::string(key));
    if (value == settings.end()) {
        throw SettingsError(fmt::format("There is no setting called \"{}\".", key));
    }
    return *value;
}

const Json& Current(std::string_view key)
{
    return Lookup(PerRun<SettingsState>().Values, key);
}

std::string_view KindOf(const Json& value)
{
    if (value.is_number()) {
        return value.is_number_float() ? "a number" : "a whole number";
    }
    if (value.is_boolean()) {
        return "true or false";
    }
    return value.is_string() ? "a text" : value.type_name();
}

void Override(std::string_view key, const Json& value)
{
    SettingsState& state = PerRun<SettingsState>();
    const Json& shipped = Lookup(state.Shipped, key);
    // A whole number may stand in for a fractional one, so 2 can replace a shipped 1.5, but 1.5
    // cannot replace a shipped 2.
    if (KindOf(value) != KindOf(shipped) && !(shipped.is_number_float() && value.is_number())) {
        throw SettingsError(fmt::format("The setting \"{}\" must be {}.", key, KindOf(shipped)));
    }
    state.Values[std::string(key)] = value;
}

void LoadPlayerFile()
{
    const std::string path = DataPath(FileName);
    // Having no file is normal, but a file that is there and does not hold an object stops the
    // loading.
    if (!FileExists(path)) {
        return;
    }
    const std::optional<Json> overrides = ParseJson(ReadWholeFile(path).value_or(""));
    if (!overrides || !overrides->is_object()) {
        throw SettingsError(fmt::format("{} must hold one JSON object.", path));
    }
    for (const auto& setting : overrides->items()) {
        Override(setting.key(), setting.value());
    }
}

void PointEveryAddressAt(const std::string& server)
{
    for (const auto& setting : PerRun<SettingsState>().Shipped.items()) {
        // The shipped text is put back because the player's file may have replaced it with a fixed
        // address, which would not follow the server.
        if (setting.value().is_string() && setting.value().get<std::string>().starts_with(ServerPlaceholder)) {
            Override(setting.key(), setting.value());
        }
    }
    Override(ServerKey, server);
}

} // namespace

void Settings::Load(const std::optional<std::string>& server, const std::vector<std::string>& assignments)
{
    LoadPlayerFile();
    if (server) {
        PointEveryAddressAt(*server);
    }
    for (const std::string_view assignment : assignments) {
        // Only the first equals sign separates, so "Key=a=b" sets Key to "a=b".
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos) {
            throw SettingsError(fmt::format("--set takes Key=Value, not \"{}\".", assignment));
        }
        Set(assignment.substr(0, equals), assignment.substr(equals + 1));
    }
}

void Settings::Set(std::string_view key, std::string_view value)
{
    // The current kind decides how the text is read: for a text setting, "true" and "12" stay
    // texts.
    if (Current(key).is_string()) {
        Override(key, value);
    } else if (const std::optional<bool> flag = ParseBool(value)) {
        Override(key, *flag);
    } else {
        // Unreadable input becomes a JSON null, which Override refuses for a setting shipped as a
        // number or a flag.
        Override(key, ParseJson(value).value_or(Json()));
    }
}

std::string Settings::Text(std::string_view key)
{
    auto server = Current(ServerKey).get<std::string>();
    // Drops trailing slashes, so that a path after the placeholder does not begin with two. If
    // nothing but slashes is found, npos + 1 wraps to 0 and the whole text is erased.
    server.erase(server.find_last_not_of('/') + 1);
    return ReplaceAll(Current(key).get<std::string>(), ServerPlaceholder, server);
}

bool Settings::Flag(std::string_view key)
{
    return Current(key).get<bool>();
}

std::int64_t Settings::Integer(std::string_view key)
{
    return Current(key).get<std::int64_t>();
}

double Settings::Number(std::string_view key)
{
    return Current(key).get<double>();
}

} // namespace Pipstone
