/*
 * Turns the game's event names into attribution tokens, and passes events and ad revenue on to the
 * platform. `Initialize` reads the table from a JSON asset before it starts attribution, and until
 * then a lookup finds nothing, so events are dropped. Finished games arrive at `OnGameEnded`,
 * which picks an event by the game count and hands it to `LogEvent`. Plain ad revenue goes past
 * the table and needs no token.
 */
#include "ads/reports/AdjustManager.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {
namespace {

constexpr int LastCountedGame = 400;
constexpr float MicrosPerUnit = 1'000'000;

struct AdjustEventDef {
    std::string Token;

    void Describe(JsonArchive& json) { json.Field("Token", Token); }
};

/// Empty until `Initialize`.
struct AdjustEvents {
    OrderedMap<std::string, AdjustEventDef> EventDictionary;
    /// The number of finished games at which each event fires, even one that is named after rounds.
    OrderedMap<std::string, int> PlayEventsDict;

    void Describe(JsonArchive& json)
    {
        json.Field("_EventDictionary", EventDictionary);
        json.Field("_PlayEventsDict", PlayEventsDict);
    }
};

std::string TokenOf(const std::string& event)
{
    const AdjustEventDef* definition = PerRun<AdjustEvents>().EventDictionary.Find(event);
    return definition ? definition->Token : std::string();
}

} // namespace

void AdjustManager::Initialize(Attribution::Listener attributionChangedEvent)
{
    PerRun<AdjustEvents>() = ReadJsonAsset<AdjustEvents>("data/attribution.json");
    Attribution::Start(
        Settings::Text("AttributionAppToken"),
        [listener = std::move(attributionChangedEvent)](const std::string& network, const std::string& campaign) {
            listener(std::string(Trim(network)), std::string(Trim(campaign)));
            AnalyticsManager::LogEvent(AnalyticsEvent::ADJUST_CAMPAIGN,
                                       {{AnalyticsParam::VALUE, network.empty() ? "none" : network}});
        });
}

void AdjustManager::OnGameEnded()
{
    // Game 400 is still looked up, and from 401 on the table is not scanned at all.
    if (Player::TotalGames() > LastCountedGame) {
        return;
    }
    for (const auto& [event, games] : PerRun<AdjustEvents>().PlayEventsDict) {
        // The match is exact, so a count that was passed without a call fires nothing later. If
        // two events share a number, only the first in the table's order is sent.
        if (games == Player::TotalGames()) {
            LogEvent(event);
            return;
        }
    }
}

void AdjustManager::LogRevenue(std::int64_t micros, const std::string& currencyCode, const std::string& revenueSource)
{
    // 2,500,000 micros are sent as 2.5.
    Attribution::TrackAdRevenue(revenueSource, static_cast<float>(micros) / MicrosPerUnit, currencyCode);
}

void AdjustManager::LogEvent(const std::string& event)
{
    if (const std::string token = TokenOf(event); !token.empty()) {
        Attribution::TrackEvent(token);
    }
}

void AdjustManager::LogRevenueEvent(const std::string& event, double amount, const std::string& currency)
{
    if (const std::string token = TokenOf(event); !token.empty()) {
        Attribution::TrackEvent(token, amount, currency);
    }
}

} // namespace Pipstone
