#include "platform/Attribution.h"

#include "base/JsonValue.h"
#include "base/Task.h"
#include "platform/JsonLinesFile.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

void Record(const Json& entry)
{
    AppendJsonLine(Attribution::FileName, JsonText(entry));
}

} // namespace

void Attribution::Start(const std::string& appToken, Listener onChanged)
{
    // The token is a key, so only its presence is recorded.
    Record({{"type", "start"}, {"has_token", !appToken.empty()}});
    // Passed on at every start, changed or not, so that the game's records get it back if they were lost.
    ApplicationTasks().RunAfter(0s, [onChanged = std::move(onChanged)] {
        onChanged(Settings::Text("AttributionNetwork"), Settings::Text("AttributionCampaign"));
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
