/*
 * Holds the ad state of the run in one `ManagerState`, and passes the game's calls on to the
 * scheduler and the ad slots. `Initialize` starts a coroutine that settles consent, sets up the
 * floors, loads the lifetime value, prepares the slots and only then creates the scheduler, whose
 * existence is what `IsInitialized` tests. From then on a loop runs one scheduler pass per frame,
 * beside a clock for the price floors. Payments come back from the slots through `OnPaidEvent`.
 */
#include "ads/toolkit/AdsManager.h"

#include "ads/toolkit/ConsentGate.h"
#include "base/EnumNames.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/Settings.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {
namespace {

/// By format.
constexpr std::array AdUnitSettings{"BannerAdUnit", "InterstitialAdUnit", "RewardedAdUnit", "AppOpenAdUnit"};

/// The saved lifetime value.
struct UserLVT : PersistentDataHelper<UserLVT> {
    std::int64_t LVT = 0;

    void Describe(JsonArchive& json) { json.Field("_lvt", LVT); }
};

// `Tasks` is declared last, so it is destroyed before the floors, the scheduler and the signals
// that its coroutines use.
struct ManagerState {
    AdSwitches CanUpdate{.Banner = true, .Interstitial = true, .Rewarded = true, .AppOpen = true};
    Signal<> OnInitialize;
    Signal<const UserLVTChangedData&> OnUserLVTChanged;
    UserLVT Value;
    std::vector<Subscription> PaidEvents;

    std::unique_ptr<PriceFloors> Floors;
    /// Exists once the ads are initialised.
    std::unique_ptr<AdScheduler> Scheduler;
    std::unique_ptr<BannerView> CustomBanner;

    TaskHandle Loop;
    TaskHandle FloorClock;
    TaskScope Tasks;
};

ManagerState& State()
{
    return PerRun<ManagerState>();
}

void OnPaidEvent(AdFormat source, const UserLVTPaidEventData& data)
{
    // The value is raised and saved before the signal, so a listener that calls `GetUserLVT` gets
    // the new sum: 900 and a payment of 100 give 1000 in both places. The floors are evaluated
    // after the listeners have run.
    UserLVT& value = State().Value;
    value.LVT = SaturatingAdd(value.LVT, data.ammount);
    value.Save();
    State().OnUserLVTChanged.Emit({data, value.LVT, source});
    State().Floors->EvaluateFloorOnAdPaid(source, data.ammount);
}

Task<> InitializeAds(int consentCheckInterval)
{
    // Without settled consent no scheduler is created, and the ads stay uninitialised for the rest
    // of the run, since a second `Initialize` does not start this again.
    if (!co_await ConsentGate::Settle(consentCheckInterval)) {
        co_return;
    }
    ManagerState& state = State();
    co_await state.Floors->SetupFloors();

    // Must come before the subscriptions below, or a payment would be added to zero and saved over
    // the stored value.
    state.Value = UserLVT::Load("user_lvt");
    for (const AdFormat format : EnumValues<AdFormat>()) {
        AdSlot& slot = SlotOf(format);
        // The payment data does not name its format, so it is bound here. Subscribing before the
        // slot is initialised leaves no gap in which a payment could go unheard.
        state.PaidEvents.push_back(slot.OnUserLVTPaidEvent.Subscribe(std::bind_front(OnPaidEvent, format)));
        slot.Initialize(std::string(Trim(Settings::Text(AdUnitSettings.at(static_cast<std::size_t>(format))))));
    }
    state.Scheduler = std::make_unique<AdScheduler>(*state.Floors);
    // Needs the scheduler made above. The signal comes last, so its listeners find the ads ready
    // for use.
    AdsManager::ResumeUpdate();
    state.OnInitialize.Emit();
}

Task<> RunScheduler()
{
    try {
        while (true) {
            co_await NextFrame();
            State().Scheduler->RunPass(State().CanUpdate);
        }
    } catch (const std::exception& error) {
        // An exception ends the loop, and `ResumeUpdate` can then start a new one.
        AnalyticsManager::LogException(error);
    }
}

} // namespace

AdSlot& SlotOf(AdFormat format)
{
    switch (format) {
    case AdFormat::BANNER:
        return Banner::Current();
    case AdFormat::INTERSTITIAL:
        return Interstitial::Current();
    case AdFormat::REWARDED:
        return Rewarded::Current();
    case AdFormat::APPOPEN:
        break;
    }
    return AppOpenAdvert::Current();
}

void AdsManager::Initialize(std::unique_ptr<IAdManagerDataProvider> dataProvider, int consentCheckInterval,
                            AdSwitches canUpdate)
{
    ManagerState& state = State();
    // A later call changes only the switches; its data provider is not used.
    state.CanUpdate = canUpdate;
    if (!state.Floors) {
        state.Floors = std::make_unique<PriceFloors>(std::move(dataProvider));
        state.Tasks.Run(InitializeAds(consentCheckInterval));
    }
}

bool AdsManager::IsInitialized()
{
    return State().Scheduler != nullptr;
}

Signal<>& AdsManager::OnInitialize()
{
    return State().OnInitialize;
}

AdSwitches& AdsManager::CanUpdate()
{
    return State().CanUpdate;
}

void AdsManager::PauseUpdate()
{
    // Also covers a call before initialisation, when no loop has been started.
    if (!State().Loop.IsRunning()) {
        return;
    }
    // The loop stops first, so that no pass requests a new ad for the slots that are cleared
    // below.
    State().Loop.Cancel();
    State().FloorClock.Cancel();
    HideBanner();
    Interstitial::Current().Destroy();
    Rewarded::Current().Destroy();
    AppOpenAdvert::Current().Destroy();
}

void AdsManager::ResumeUpdate()
{
    if (ManagerState& state = State(); IsInitialized() && !state.Loop.IsRunning()) {
        state.Loop = state.Tasks.Run(RunScheduler());
        // If the loop ended by an exception, the old clock may still be running, and two would
        // evaluate the floors side by side.
        state.FloorClock.Cancel();
        state.FloorClock = state.Tasks.Run(state.Floors->EvaluateElapsedTime());
    }
}

void AdsManager::StopAds()
{
    if (IsInitialized()) {
        HideBanner();
        // `HideBanner` only drops the wish. This call takes the banner down at once, even if the
        // loop is paused or the banner's switch is off. The rewarded ad is left alone.
        State().Scheduler->UpdateBanners();
        Interstitial::Current().Destroy();
        AppOpenAdvert::Current().Destroy();
    }
}

void AdsManager::ForceUpdate(AdSwitches formats)
{
    // By format.
    const std::array chosen{formats.Banner, formats.Interstitial, formats.Rewarded, formats.AppOpen};
    for (const AdFormat format : EnumValues<AdFormat>()) {
        if (chosen.at(static_cast<std::size_t>(format))) {
            SlotOf(format).ForceUpdate();
        }
    }
}

void AdsManager::RequestBanner(const BannerRequestInfo& requestInfo)
{
    // A banner that is already wanted and looked after keeps its first request info. If its switch
    // is off, the new info replaces the old.
    if (IsInitialized() && !(ShowBanner() && CanUpdate().Banner)) {
        State().Scheduler->WantBanner(requestInfo);
        // Turns the switch on only if the wish was accepted. Without floors it stays as it was.
        CanUpdate().Banner |= ShowBanner();
    }
}

void AdsManager::HideBanner()
{
    if (IsInitialized()) {
        State().Scheduler->ForgetBanner();
    }
}

bool AdsManager::ShowBanner()
{
    return IsInitialized() && State().Scheduler->IsBannerWanted();
}

void AdsManager::ShowCustomBanner(std::string id, Vec2 size, Vec2 corner)
{
    HideBanner();
    HideCustomBanner();
    State().CustomBanner = std::make_unique<BannerView>(std::move(id), size, corner);
    State().CustomBanner->Load({});
}

void AdsManager::HideCustomBanner()
{
    if (const auto view = std::exchange(State().CustomBanner, nullptr)) {
        view->Destroy();
    }
}

void AdsManager::SetCustomBannerPosition(Vec2 corner)
{
    if (State().CustomBanner) {
        State().CustomBanner->SetPosition(corner);
    }
}

void AdsManager::ShowInterstitial()
{
    if (IsInitialized()) {
        Interstitial::Current().Show();
    }
}

void AdsManager::ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel)
{
    if (IsInitialized()) {
        // Before initialisation both callbacks are dropped uncalled.
        State().Scheduler->ShowRewarded(std::move(onReward), std::move(onCancel));
    }
}

void AdsManager::ShowAppOpenAd()
{
    if (IsInitialized()) {
        AppOpenAdvert::Current().Show();
    }
}

std::int64_t AdsManager::GetUserLVT()
{
    return State().Value.LVT;
}

Signal<const UserLVTChangedData&>& AdsManager::OnUserLVTChanged()
{
    return State().OnUserLVTChanged;
}

} // namespace Pipstone
