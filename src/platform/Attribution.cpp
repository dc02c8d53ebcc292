#include "platform/Attribution.h"

#include "base/JsonValue.h"
#include "base/Task.h"
#include "platform/JsonLinesFile.h"
#include "platform/Settings.h"
#include "platform/SharedPreferences.h"

namespace Pipstone {
namespace {

constexpr const char* ReportedKey = "Attribution_Reported";

void Record(const Json& entry)
{
    AppendJsonLine(Attribution::FileName, JsonText(entry));
}

} // namespace

void Attribution::Start(const std::string& appToken, Listener onChanged)
{
    // The token is a key, so only its presence is recorded.
    Record({{"type", "start"}, {"has_token", !appToken.empty()}});
    ApplicationTasks().RunAfter(0s, [onChanged = std::move(onChanged)] {
        const std::string network = Settings::Text("AttributionNetwork");
        const std::string campaign = Settings::Text("AttributionCampaign");
        if (const std::string both = network + "\n" + campaign; both != SharedPreferences::GetString(ReportedKey)) {
            onChanged(network, campaign);
            SharedPreferences::SetString(ReportedKey, both);
        }
    });
}

void Attribution::TrackEvent(const std::string& token)
{
    Record({{"type", "event"}, {"event", token}});
}

void Attribution::TrackEvent(const std::string& token, double revenue, const std::string& currency)
{
    Record({{"type", "event"}, {"event", token}, {"amount", revenue}, {"currency", currency}});
}

void Attribution::TrackAdRevenue(const std::string& source, float amount, const std::string& currency)
{
    Record({{"type", "ad_revenue"}, {"source", source}, {"amount", amount}, {"currency", currency}});
}

} // namespace Pipstone
