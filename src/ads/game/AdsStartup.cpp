/*
 * Connects the ad toolkit to the game in one ordered pass. StartAds creates the display and the
 * listeners, hooks them to the manager's signal, and only then initializes the manager, the ad log
 * and the revenue reports. The two provider classes hand out records that Hawk holds, so the
 * manager and the log work on the game's own data and save it through Hawk.
 */
#include "ads/game/AdsStartup.h"

#include "ads/game/AdsHandler.h"
#include "ads/game/SafeBannerAreaPanel.h"
#include "ads/house/HouseAds.h"
#include "ads/reports/AdAnalyticsHelper.h"
#include "ads/reports/AdLogger.h"
#include "ads/reports/AdjustManager.h"
#include "ads/reports/RevenueReporter.h"
#include "ads/toolkit/AdsManager.h"
#include "ads/toolkit/ConsentGate.h"
#include "ads/toolkit/MediationPartners.h"
#include "config/Hawk.h"
#include "services/webapi/ServiceRoutes.h"

namespace Pipstone {
namespace {

class AdManagerDataProvider final : public IAdManagerDataProvider {
public:
    const AdKvpConfig& GetKvpConfig() const override { return Hawk::AdKvpConfig(); }
    AdKvpData& GetKvpData() override { return Hawk::AdKvpData(); }
    std::string GetCountryCode() const override { return Hawk::NetCountryCode(); }
    void Save() override { Hawk::ScheduleSave(); }
};

class AdRequestDataProvider final : public IAdRequestDataProvider {
public:
    AdRequestData& GetAdRequestData() override { return Hawk::AdRequestData(); }
    std::string GetAdjustNetworkName() const override { return Hawk::AdjustNetworkName(); }
    int GetSessionCount() const override { return Hawk::SessionCount(); }
    void Save() override { Hawk::ScheduleSave(); }
};

void SendAdSettings()
{
    std::make_shared<UpdateAdSettings>(ConsentGate::CanRequestAds(), "")->SendRequest();
}

void FollowPartnerSwitches()
{
    PerRun<AmazonManager>().Initialize(Hawk::MediationConfig().AmazonEnabled);
    PerRun<PubMaticManager>().Initialize(Hawk::MediationConfig().PubmaticEnabled);
}

} // namespace

void StartAds()
{
    HouseAds::Create();
    AdAnalyticsHelper::Create();
    SafeBannerAreaPanel::Create();
    // Connected ahead of AdsManager::Initialize, so the signal finds its listeners even if it
    // fires during that call.
    AdsManager::OnInitialize().Connect(AdsHandler::Instance().Get(), SendAdSettings);
    Hawk::Connections().OpenAdInspector = [](const auto& onClosed) { onClosed("House ads have no inspector."); };

    // The flags are read once, here. Rewarded ads stay on whatever CanShowAds says, because the
    // player asks for those.
    AdsManager::Initialize(std::make_unique<AdManagerDataProvider>(), Hawk::GoogleConsent().TimeSinceLastPopupMinutes,
                           {.Banner = Hawk::CanShowAds(),
                            .Interstitial = Hawk::CanShowAds(),
                            .Rewarded = true,
                            .AppOpen = Hawk::CanShowColdStartAOAD()});
    AdLogger::Instance()->Start(std::make_unique<AdRequestDataProvider>());
    AdjustManager::Initialize(Hawk::SetAdjustNetwork);
    // Registered for later runs by Hawk and also called once directly, so the partners get their
    // switches now.
    Hawk::RegisterAction(FollowPartnerSwitches);
    FollowPartnerSwitches();
    RevenueReporter::Initialize();
}

} // namespace Pipstone
