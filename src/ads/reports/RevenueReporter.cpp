/*
 * Keeps saved totals of ads shown and money earned for each ad format. Two kinds of signal feed
 * the one `Ledger` of the run: a payment adds its amount, and a format's change to `Showing` adds
 * one. Both go through `Ledger::Add`, which also saves.
 */
#include "ads/reports/RevenueReporter.h"

#include "ads/toolkit/AdsManager.h"
#include "base/Numbers.h"

namespace Pipstone {
namespace {

using Total = std::int64_t RevenueData::*;

/// By format.
constexpr std::array<Total, 4> Revenues{&RevenueData::BannerRevenue, &RevenueData::IntRevenue,
                                        &RevenueData::RewardedRevenue, &RevenueData::AppOpenRevenue};

struct Ledger : virtual Referable {
    void Add(Total total, std::int64_t amount)
    {
        // `total` points to a member, so one method serves all the fields. The sum stops at the
        // limit of the type instead of wrapping round.
        Data.*total = SaturatingAdd(Data.*total, amount);
        Data.Save();
    }

    template <class State>
    void CountShows(Signal<State>& stateChanges, Total total)
    {
        stateChanges.Connect(this, [this, total](State state) {
            if (state == State::Showing) {
                Add(total, 1);
            }
        });
    }

    RevenueData Data;
};

} // namespace

void RevenueData::Describe(JsonArchive& json)
{
    json.Field("RewardedAds", RewardedAds);
    json.Field("IntAds", IntAds);
    json.Field("BannerAds", BannerAds);
    json.Field("AppOpenAds", AppOpenAds);
    json.Field("RewardedRevenue", RewardedRevenue);
    json.Field("IntRevenue", IntRevenue);
    json.Field("BannerRevenue", BannerRevenue);
    json.Field("AppOpenRevenue", AppOpenRevenue);
}

void RevenueReporter::Initialize()
{
    auto& ledger = PerRun<Ledger>();
    // The saved totals must be loaded before the handlers are connected, or an early payment would
    // be added to zero and saved over them.
    ledger.Data = RevenueData::Load("quartz");
    AdsManager::OnUserLVTChanged().Connect(&ledger, [&ledger](const UserLVTChangedData& paid) {
        // The format's value is the index, so `Revenues` must keep the order of `AdFormat`.
        ledger.Add(Revenues.at(static_cast<std::size_t>(paid.source)), paid.ammount);
    });
    ledger.CountShows(Banner::OnStateChange(), &RevenueData::BannerAds);
    ledger.CountShows(Interstitial::OnStateChange(), &RevenueData::IntAds);
    ledger.CountShows(Rewarded::OnStateChange(), &RevenueData::RewardedAds);
    ledger.CountShows(AppOpenAdvert::OnStateChange(), &RevenueData::AppOpenAds);
}

const RevenueData& RevenueReporter::Totals()
{
    return PerRun<Ledger>().Data;
}

} // namespace Pipstone
