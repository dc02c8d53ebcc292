/*
 * Answers a few GET routes from the operator's settings and from a JSON file of remote values. The
 * handlers that use the settings hold a reference to them, so the settings must outlive the
 * routes.
 */
#include "server/webapi/InformationRoutes.h"

#include "base/JsonValue.h"
#include "server/OperatorFiles.h"
#include "server/ServerSettings.h"
#include "server/net/Router.h"

namespace Pipstone {
namespace {

/// The game expects texts, but the operator may write numbers and objects as they are.
ServerReply RemoteConfiguration(const ServerRequest&)
{
    Json values = ReadOperatorFile("remote-config.json", Json::object());
    for (Json& value : values) {
        if (!value.is_string()) {
            value = JsonText(value);
        }
    }
    return JsonReply(values);
}

} // namespace

void AddInformationRoutes(Router& router, const ServerSettings& settings)
{
    router.Add("GET /status", [&settings](const ServerRequest&) {
        return JsonReply({{"Version", settings.MinimumVersion}, {"Active", settings.Active ? 1 : 0}});
    });
    router.Add("GET /config", RemoteConfiguration);
    router.Add("GET /get-country/",
               [&settings](const ServerRequest&) { return JsonReply({{"country", settings.Country}}); });
    router.Add("GET /v1/ip/country", [&settings](const ServerRequest&) {
        // With no country set the body is empty, without even the line break; otherwise a country
        // "DE" is sent as "DE\n".
        return TextReply(settings.Country.empty() ? "" : settings.Country + "\n");
    });
}

} // namespace Pipstone
