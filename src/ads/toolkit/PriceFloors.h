#pragma once

#include "ads/toolkit/AdDataProviders.h"
#include "base/Task.h"

#include <map>

namespace Pipstone {

/// Which price floor each format asks for next. Index 0 is the highest floor. The configuration is copied once, so one
/// that arrives later takes effect at the next start.
class PriceFloors {
public:
    explicit PriceFloors(std::unique_ptr<IAdManagerDataProvider> provider)
        : m_DataProvider(std::move(provider)), m_KvpConfig(m_DataProvider->GetKvpConfig())
    {}

    /// Waits a while for the player's country, and chooses a new player's first floors.
    Task<> SetupFloors();
    /// The floor clock: steps the floors that have not moved for the configured times. It runs until it is cancelled.
    Task<> EvaluateElapsedTime();
    /// Moves to the floor that the impression's price reached.
    void EvaluateFloorOnAdPaid(AdFormat format, std::int64_t micros);

    const PlatformKvpConfig& GetPlatformKvp() const { return m_KvpConfig.Android; }
    const std::vector<AdKeyValue>& Floors(AdFormat format) const;
    const std::string& Key(AdFormat format) const;

    /// The stored index, which the clock or a shorter list may have left outside the list, brought inside it.
    int Index(AdFormat format) const;
    void SetIndex(AdFormat format, int index) { m_DataProvider->GetKvpData().Item(format).CurFloorIndex = index; }

private:
    /// The longest time first.
    using StepsByHours = std::map<int, int, std::greater<>>;

    void ChooseFirstFloors(const std::string& country);
    int ModifierSum() const;
    /// Steps the item if it is due, and gives the time until it should be looked at again.
    Ticks StepIfDue(AdKvpDataItem& item, const StepsByHours& timeouts);
    int Clamped(AdFormat format, std::int64_t index) const;

    std::unique_ptr<IAdManagerDataProvider> m_DataProvider;
    AdKvpConfig m_KvpConfig;
    TaskHandle m_ClosingBanner;
    TaskScope m_Tasks;
};

} // namespace Pipstone
