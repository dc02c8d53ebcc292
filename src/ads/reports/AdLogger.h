#pragma once

#include "ads/toolkit/AdDataProviders.h"
#include "framework/essentials/EngineSingleton.h"

#include <map>

namespace Pipstone {

struct UserLVTChangedData;

/// Keeps a record of each ad request, and uploads the finished ones at most every half hour.
class AdLogger final : public EngineSingleton<AdLogger> {
public:
    /// Also closes, as not shown, the ads that the last run loaded and left.
    void Start(std::unique_ptr<IAdRequestDataProvider> dataProvider);

private:
    enum class Filled { No, Yes };

    void Update() override;

    template <class State>
    void OnStateChange(AdFormat format, State state);
    void Open(AdFormat format);
    void Loaded(AdRequestItem& record);
    void Shown(AdRequestItem& record);
    void Paid(const UserLVTChangedData& data);
    void FinishUnshown(AdRequestItem& record, Filled filled);
    void Finish(AdFormat format);
    /// Where the record of a loaded ad is stored, in case the run ends first. Banners have no such place.
    std::optional<AdRequestItem>* ParkingOf(AdFormat format);

    std::unique_ptr<IAdRequestDataProvider> m_DataProvider;
    std::map<AdFormat, AdRequestItem> m_OpenRecords;
};

} // namespace Pipstone
