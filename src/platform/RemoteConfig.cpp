/*
 * Makes one request and lays the answer over the caller's defaults; a failed request and an
 * unreadable body end the same way.
 */
#include "platform/RemoteConfig.h"

#include "base/Json.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace Pipstone {

Task<std::optional<RemoteConfig::Values>> RemoteConfig::FetchAndActivate(Values defaults)
{
    const HttpResponse response = co_await Http::Send({.Url = Settings::Text("RemoteConfigUrl")});
    const std::optional<Values> fetched = response.IsSuccess() ? TryFromJson<Values>(response.Body) : std::nullopt;
    if (!fetched) {
        co_return std::nullopt;
    }
    for (const auto& [key, value] : *fetched) {
        // A key that only the defaults have keeps its value, and one that only the server has is
        // added.
        defaults[key] = value;
    }
    co_return defaults;
}

} // namespace Pipstone
