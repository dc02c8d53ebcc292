/*
 * Maps the stored ad state to JSON and keeps one usable price-floor item for each ad format. Setup
 * and Item work on the same vector: Item finds or appends, and Setup calls it for every format.
 */
#include "config/objects/AdData.h"

#include "base/EnumNames.h"

namespace Pipstone {

void AdSessionData::Describe(JsonArchive& json)
{
    json.Field("Start", Start);
    json.Field("SeenInts", SeenInts);
    json.Field("GlobalStart", GlobalStart);
    json.Field("GlobalSeenInts", GlobalSeenInts);
}

void AdKvpDataItem::Describe(JsonArchive& json)
{
    json.Field("Format", Format);
    json.Field("LastUpdateDate", LastUpdateDate);
    json.Field("CurFloorIndex", CurFloorIndex);
}

void AdKvpData::Setup()
{
    for (const AdFormat format : EnumValues<AdFormat>()) {
        // Called only for its side effect of adding a missing item.
        Item(format);
    }
}

AdKvpDataItem& AdKvpData::Item(AdFormat format)
{
    // Searches from the back, so among duplicates the last wins: with two BANNER items at floors 2
    // and 5, the one at 5 is given.
    const auto item = std::find_if(AdKvpDataItems.rbegin(), AdKvpDataItems.rend(),
                                   [&](const AdKvpDataItem& other) { return other.Format == format; });
    // A new item starts at floor index 0. Appending may move the vector's storage, so a reference
    // from an earlier call must not be kept across one that can add.
    return item != AdKvpDataItems.rend() ? *item : AdKvpDataItems.emplace_back(AdKvpDataItem{.Format = format});
}

void AdKvpData::Describe(JsonArchive& json)
{
    json.Field("FirstSessionDate", FirstSessionDate);
    json.Field("AdKvpDataItems", AdKvpDataItems);
}

void AdRequestItem::Describe(JsonArchive& json)
{
    json.Field("Initialized", Initialized);
    json.Field("RequestDelay", RequestDelay);
    json.Field("Date", Date);
    json.Field("Fill", Fill);
    json.Field("Value", Value);
    json.Field("Format", Format);
    json.Field("RequestNetwork", RequestNetwork);
    json.Field("FillNetwork", FillNetwork);
    json.Field("GroupName", GroupName);
    json.Field("KvpKey", KvpKey);
    json.Field("Size", Size);
    json.Field("KvpValue", KvpValue);
    json.Field("SessionID", SessionID);
    json.Field("Showed", Showed);
}

void AdRequestData::Describe(JsonArchive& json)
{
    json.Field("Requests", Requests);
    json.Field("LastInt", LastInt);
    json.Field("LastRewarded", LastRewarded);
    json.Field("LastAppOpenAd", LastAppOpenAd);
    json.Field("LastUpdate", LastUpdate);
}

} // namespace Pipstone
