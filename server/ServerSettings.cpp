/*
 * Builds the server's settings in layers, where a later one wins: the defaults of the struct, the
 * check factors from the shipped file, the operator's file, then the `Key=Value` assignments. The
 * last two go through `Override`, which refuses unknown keys and wrong values by throwing.
 * `Describe` names every key for both reading and writing, so it also decides which keys
 * `Override` knows.
 */
#include "server/ServerSettings.h"

#include "base/Folders.h"
#include "base/JsonValue.h"
#include "server/OperatorFiles.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

constexpr std::string_view FileName = "settings.json";

/// The settings as one flat object, which knows every key and its kind.
Json AsObject(const ServerSettings& settings)
{
    return FromJson<Json>(ToJson(settings));
}

void Override(ServerSettings& settings, const std::string& key, const Json& value)
{
    if (!AsObject(settings).contains(key)) {
        throw std::invalid_argument(fmt::format("There is no setting called \"{}\".", key));
    }
    try {
        // An object with this one key is read into the settings, which relies on the archive
        // leaving fields without a key untouched.
        Json change = {{key, value}};
        JsonArchive(change, JsonArchive::Direction::Read).Transfer(settings);
    } catch (const JsonError& error) {
        throw std::invalid_argument(fmt::format("The setting \"{}\" is wrong. {}.", key, error.what()));
    }
    // Looks at the value itself and, in an array, at each element, so both -1 and [5, -1] are
    // refused. Only check factors may be negative.
    const auto negative = [](const Json& number) { return number.is_number() && number < 0; };
    if ((negative(value) || (value.is_array() && std::ranges::any_of(value, negative))) &&
        !settings.CheckFactors.Contains(key)) {
        throw std::invalid_argument(fmt::format("The setting \"{}\" cannot be negative.", key));
    }
}

void ApplyAssignment(ServerSettings& settings, const std::string& assignment)
{
    // Splits at the first equals sign, so the value may hold more of them: `PublicAddress=a=b`
    // sets `a=b`.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        throw std::invalid_argument(fmt::format("--set takes Key=Value, not \"{}\".", assignment));
    }
    const std::string key = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    // A text setting takes the characters as they are, so digits stay text. For the others,
    // `PasswordKibibytes=8` is parsed to the number 8, and what does not parse is passed on as
    // text for `Override` to judge. An unknown key counts as no text here and is refused there.
    const bool isText = AsObject(settings)[key].is_string();
    Override(settings, key, isText ? Json(text) : ParseJson(text).value_or(Json(text)));
}

} // namespace

ServerSettings ServerSettings::Load(const std::vector<std::string>& assignments)
{
    ServerSettings settings;
    const auto shared = ReadJsonAsset<Json>(ShippedSettingsFile);
    for (const auto& setting : shared.items()) {
        // Takes only whole numbers under keys that start with "Check" and passes over the rest of
        // the shipped file. This must come before the overrides, since a factor can be overridden
        // only once it is in the map.
        if (setting.key().starts_with("Check") && setting.value().is_number_integer()) {
            settings.CheckFactors[setting.key()] = setting.value().get<std::int64_t>();
        }
    }
    const Json overrides = ReadOperatorFile(FileName, Json::object());
    for (const auto& setting : overrides.items()) {
        Override(settings, setting.key(), setting.value());
    }
    for (const std::string& assignment : assignments) {
        ApplyAssignment(settings, assignment);
    }
    return settings;
}

void ServerSettings::Describe(JsonArchive& json)
{
    json.Field("PublicAddress", PublicAddress);
    json.Field("BehindProxy", BehindProxy);
    json.Field("Active", Active);
    json.Field("MinimumVersion", MinimumVersion);
    json.Field("Country", Country);
    json.Field("StartingCoins", StartingCoins);
    json.Field("StartingPortrait", StartingPortrait);
    json.Field("TurnSeconds", TurnSeconds);
    json.Field("MaxScore", MaxScore);
    json.Field("TokenSeconds", TokenSeconds);
    json.Field("LobbySeconds", LobbySeconds);
    json.Field("PasswordKibibytes", PasswordKibibytes);
    json.Field("PasswordThreads", PasswordThreads);
    json.Field("SignInsPerMinute", SignInsPerMinute);
    json.Field("RegistrationsPerDay", RegistrationsPerDay);
    json.Field("RegistrationsPerNetworkPerDay", RegistrationsPerNetworkPerDay);
    json.Field("AccountGuessSeconds", AccountGuessSeconds);
    json.Field("MaxConnections", MaxConnections);
    json.Field("MaxConnectionsPerAddress", MaxConnectionsPerAddress);
    json.Field("MaxConnectionsPerAccount", MaxConnectionsPerAccount);
    json.Field("MaxMatchesPerAccount", MaxMatchesPerAccount);
    json.Field("DealSeeds", DealSeeds);
    // Factors sit beside the other settings under their own keys. The loop visits only those
    // already in the map, so reading can change a factor but not add one.
    for (auto& [key, factor] : CheckFactors) {
        json.Field(key, factor);
    }
}

} // namespace Pipstone
