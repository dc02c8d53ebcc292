#pragma once

#include "base/Json.h"
#include "base/Ticks.h"

namespace Pipstone {

enum class AdFormat { BANNER, INTERSTITIAL, REWARDED, APPOPEN };

/// The interstitials seen in the configured window and in the six-hour one, which start in local time.
struct AdSessionData {
    Ticks Start = 0;
    int SeenInts = 0;
    Ticks GlobalStart = 0;
    int GlobalSeenInts = 0;

    void Describe(JsonArchive& json);
};

/// The price floor that one format asks for next.
struct AdKvpDataItem {
    AdFormat Format = AdFormat::BANNER;
    std::int64_t LastUpdateDate = 0;
    int CurFloorIndex = 0;

    void Describe(JsonArchive& json);
};

/// The stored price floors. Its dates are milliseconds since 1970.
struct AdKvpData {
    std::int64_t FirstSessionDate = 0;
    std::vector<AdKvpDataItem> AdKvpDataItems;

    /// Adds an item for each format that has none.
    void Setup();
    /// The last item of that format, added when there is none.
    AdKvpDataItem& Item(AdFormat format);

    void Describe(JsonArchive& json);
};

/// One logged ad request.
struct AdRequestItem {
    bool Initialized = false;
    int RequestDelay = 0;
    Ticks Date = 0;
    bool Fill = false;
    float Value = 0;
    AdFormat Format = AdFormat::BANNER;
    std::string RequestNetwork;
    std::string FillNetwork;
    std::string GroupName;
    std::string KvpKey;
    std::string Size;
    int KvpValue = 0;
    int SessionID = 0;
    bool Showed = false;

    void Describe(JsonArchive& json);
};

/// The requests that wait for upload, and those whose ad is loaded but not yet finished.
struct AdRequestData {
    std::vector<AdRequestItem> Requests;
    std::optional<AdRequestItem> LastInt;
    std::optional<AdRequestItem> LastRewarded;
    std::optional<AdRequestItem> LastAppOpenAd;
    Ticks LastUpdate = 0;

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
