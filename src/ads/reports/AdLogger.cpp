/*
 * Keeps one open record per ad format from the request until the ad is paid for or fails, then
 * queues it for upload. OnStateChange opens and fills in the record, and Paid completes it with
 * the revenue. A loaded full-screen ad is also parked in the saved data, so that Start can close
 * it as filled but unshown after a restart. Update sends the queue in batches. Everything rests on
 * the data provider, so Start must run before any record is opened.
 */
#include "ads/reports/AdLogger.h"

#include "ads/toolkit/AdsManager.h"
#include "base/EnumNames.h"
#include "base/JsonValue.h"
#include "base/Numbers.h"
#include "services/webapi/ServiceRoutes.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

constexpr Ticks UploadInterval = 30 * TicksPerMinute;

int MillisecondsSince(Ticks date)
{
    // A wait too long for an int, about 24.8 days, stays at the largest value instead of wrapping
    // to a negative one.
    return SaturatingCast<int>((Clock::UtcTicks() - date) / TicksPerMillisecond);
}

std::string BannerSize()
{
    return fmt::format("{0}x{1}", Banner::Current().Size().X, Banner::Current().Size().Y);
}

void NoteNetwork(AdRequestItem& record)
{
    record.RequestNetwork = SlotOf(record.Format).NetworkName();
    record.GroupName = SlotOf(record.Format).GroupName();
}

std::string DateText(Ticks ticks)
{
    const DateTime date = DateTime::FromTicks(ticks);
    // The fraction is the count of ticks within the second, padded to seven digits: a remainder of
    // 1500 is written as .0001500.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.Year, date.Month, date.Day, date.Hour,
                       date.Minute, date.Second, ticks % TicksPerSecond);
}

std::string UploadDocument(const std::vector<AdRequestItem>& records, const std::string& source)
{
    Json requests = Json::array();
    for (const AdRequestItem& record : records) {
        requests.push_back({{"format", EnumName(record.Format)},
                            {"date", DateText(record.Date)},
                            {"request_network", record.RequestNetwork},
                            {"fill_network", record.GroupName},
                            {"keyapp_key", record.KvpKey},
                            {"aquisition_source", source.empty() ? "unknown" : source},
                            {"size", record.Size},
                            {"value", record.Value},
                            {"request_delay", record.RequestDelay},
                            {"keyapp_value", record.KvpValue},
                            {"session_id", record.SessionID},
                            {"showed", record.Showed},
                            {"fill", record.Fill}});
    }
    return JsonText({{"requests", std::move(requests)}});
}

} // namespace

void AdLogger::Start(std::unique_ptr<IAdRequestDataProvider> dataProvider)
{
    using enum AdFormat;
    m_DataProvider = std::move(dataProvider);
    // The banner is left out because ParkingOf gives null for it.
    for (const AdFormat format : {INTERSTITIAL, REWARDED, APPOPEN}) {
        if (const std::optional<AdRequestItem> parked = *ParkingOf(format); parked && parked->Initialized) {
            // Put back among the open records first, since Finish takes the record from there. The
            // format is set again because Finish uses it as the key.
            AdRequestItem& record = m_OpenRecords[format] = *parked;
            record.Format = format;
            // Filled::Yes keeps the delay noted when the ad was loaded; measuring it now would
            // count the time the game was closed.
            FinishUnshown(record, Filled::Yes);
        }
    }
    Banner::OnStateChange().Connect(this, [this](BannerState state) { OnStateChange(BANNER, state); });
    Interstitial::OnStateChange().Connect(this,
                                          [this](InterstitialState state) { OnStateChange(INTERSTITIAL, state); });
    Rewarded::OnStateChange().Connect(this, [this](RewardedState state) { OnStateChange(REWARDED, state); });
    AppOpenAdvert::OnStateChange().Connect(this, [this](AppOpenAdState state) { OnStateChange(APPOPEN, state); });
    AdsManager::OnUserLVTChanged().Connect(this, &AdLogger::Paid);
}

void AdLogger::Update()
{
    // Nothing can be sent before Start has handed over the provider.
    if (!m_DataProvider) {
        return;
    }
    AdRequestData& data = m_DataProvider->GetAdRequestData();
    // The pause must be longer than the interval, so exactly 30 minutes is not yet enough. The
    // subtraction saturates, so an extreme LastUpdate cannot overflow it.
    if (data.Requests.empty() || SaturatingSubtract(Clock::UtcTicks(), data.LastUpdate) <= UploadInterval) {
        return;
    }
    // The log is not worth a retry: a failed upload loses its records.
    data.LastUpdate = Clock::UtcTicks();
    // Taking the records out leaves the queue empty for the save that follows, so what was sent is
    // not saved for another upload.
    std::string document = UploadDocument(std::exchange(data.Requests, {}), m_DataProvider->GetAdjustNetworkName());
    m_DataProvider->Save();
    std::make_shared<LogAdRequests>(std::move(document))->SendRequest();
}

template <class State>
void AdLogger::OnStateChange(AdFormat format, State state)
{
    if (state == State::Requesting) {
        Open(format);
        return;
    }
    const auto open = m_OpenRecords.find(format);
    // Paid may already have closed the record; later states of that ad are then ignored.
    if (open == m_OpenRecords.end()) {
        return;
    }
    AdRequestItem& record = open->second;
    if (state == State::RequestFailed) {
        FinishUnshown(record, Filled::No);
    } else if (state == State::Showing) {
        // The record stays open after this, waiting for Paid.
        Shown(record);
    } else if constexpr (!std::same_as<State, BannerState>) {
        if (state == State::Ready) {
            Loaded(record);
        } else if (state == State::ShowFailed || state == State::Failed) {
            // A rewarded ad that fails here still counts as filled and keeps its loading delay.
            // The other full-screen formats go out as unfilled, with the delay measured up to now.
            FinishUnshown(record, format == AdFormat::REWARDED ? Filled::Yes : Filled::No);
        }
    }
}

void AdLogger::Open(AdFormat format)
{
    const bool hasFloor = format != AdFormat::APPOPEN;
    // Replaces a record that is still open for this format, without queueing the old one. App-open
    // ads get fixed values in place of a key and value from their slot.
    m_OpenRecords[format] = {.Initialized = true,
                             .Date = Clock::UtcTicks(),
                             .Format = format,
                             .RequestNetwork = "admob",
                             .KvpKey = hasFloor ? SlotOf(format).KvpKey() : "n/a",
                             .KvpValue = hasFloor ? SlotOf(format).KvpValue() : 0,
                             .SessionID = m_DataProvider->GetSessionCount()};
}

// Banners never get here, as OnStateChange leaves their state type out, so ParkingOf cannot be
// null.
void AdLogger::Loaded(AdRequestItem& record)
{
    NoteNetwork(record);
    record.RequestDelay = MillisecondsSince(record.Date);
    record.Fill = true;
    *ParkingOf(record.Format) = record;
    m_DataProvider->Save();
}

void AdLogger::Shown(AdRequestItem& record)
{
    // A banner skips Loaded, so its network is noted only now, together with its size.
    if (record.Format == AdFormat::BANNER) {
        NoteNetwork(record);
        record.Size = BannerSize();
    }
    record.Showed = true;
    m_DataProvider->Save();
}

void AdLogger::Paid(const UserLVTChangedData& data)
{
    // Revenue for a full-screen ad without an open record is dropped; only a banner may open one
    // here.
    if (!m_OpenRecords.contains(data.source)) {
        if (data.source != AdFormat::BANNER) {
            return;
        }
        // The banner has refreshed itself, which no change of state announces.
        Open(data.source);
        // Shown does not run for such a refresh, so the size is filled in here.
        m_OpenRecords[data.source].Size = BannerSize();
    }
    AdRequestItem& record = m_OpenRecords[data.source];
    record.RequestNetwork = data.network;
    record.GroupName = data.groupName;
    record.Value = static_cast<float>(data.ammount);
    record.Fill = true;
    record.Showed = true;
    // Must come last, because it moves the record out and leaves the reference above dangling.
    Finish(data.source);
}

void AdLogger::FinishUnshown(AdRequestItem& record, Filled filled)
{
    // An unfilled request gets the time until it failed; a filled one keeps the delay set by
    // Loaded.
    if (filled == Filled::No) {
        record.RequestDelay = MillisecondsSince(record.Date);
    }
    record.Fill = filled == Filled::Yes;
    record.Showed = false;
    // The record lives in m_OpenRecords and is gone after this call, so callers must not use their
    // reference again.
    Finish(record.Format);
}

void AdLogger::Finish(AdFormat format)
{
    // The format must have an open record: extract would otherwise give an empty node, which has
    // no mapped value to read.
    m_DataProvider->GetAdRequestData().Requests.push_back(std::move(m_OpenRecords.extract(format).mapped()));
    // Clears the parked copy too, or the next Start would queue the same ad a second time.
    if (std::optional<AdRequestItem>* parking = ParkingOf(format)) {
        parking->reset();
    }
    m_DataProvider->Save();
}

std::optional<AdRequestItem>* AdLogger::ParkingOf(AdFormat format)
{
    AdRequestData& data = m_DataProvider->GetAdRequestData();
    // Ordered like AdFormat, with null for the banner, which is never parked.
    const std::array<std::optional<AdRequestItem>*, 4> byFormat{nullptr, &data.LastInt, &data.LastRewarded,
                                                                &data.LastAppOpenAd};
    return byFormat.at(static_cast<std::size_t>(format));
}

} // namespace Pipstone
