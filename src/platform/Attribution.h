#pragma once

#include <functional>
#include <string>

namespace Pipstone {

/// Says where this installation came from (the settings "AttributionNetwork" and "AttributionCampaign"), and records
/// what it is worth in attribution.jsonl in the data folder. Nothing leaves the machine.
class Attribution {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    using Listener = std::function<void(const std::string& network, const std::string& campaign)>;

    /// The listener hears of the attribution on a later frame, at every start.
    static void Start(const std::string& appToken, Listener onChanged);
    static void TrackEvent(const std::string& token);
    static void TrackEvent(const std::string& token, double revenue, const std::string& currency);
    static void TrackAdRevenue(const std::string& source, float amount, const std::string& currency);
};

} // namespace Pipstone
