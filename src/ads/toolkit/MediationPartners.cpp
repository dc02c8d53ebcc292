/*
 * Adds the bidding partners' extras to ad requests through callbacks on the current banner and
 * interstitial. A successful start subscribes both callbacks once. Each callback checks
 * `IsReady()` again when it runs, so switching a partner off silences it with the subscriptions
 * still in place. The settings are read anew for each request rather than kept.
 */
#include "ads/toolkit/MediationPartners.h"

#include "ads/formats/Banner.h"
#include "ads/formats/FullScreenFormats.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

// Trimmed, so a setting of nothing but blanks counts as empty.
std::string Identifier(std::string_view setting)
{
    return std::string(Trim(Settings::Text(setting)));
}

} // namespace

void MediationPartner::Initialize(bool isEnabled)
{
    m_IsEnabled = isEnabled;
    // The banner subscription doubles as the mark of a started partner, so a second call with true
    // does not subscribe twice.
    if (!isEnabled || IsReady()) {
        return;
    }
    // Nothing is subscribed in this case, so a later call with true tries again.
    if (Identifier(m_RequiredSetting).empty()) {
        Log::Error("{} is not properly setup", m_Name);
        return;
    }
    const auto whileReady = [this](void (MediationPartner::*add)(AdRequest&) const) {
        return [this, add](AdRequest& request) {
            if (IsReady()) {
                (this->*add)(request);
            }
        };
    };
    m_BannerExtras = Banner::Current().AddExtrasCallback(whileReady(&MediationPartner::AddBannerExtras));
    m_IntExtras = Interstitial::Current().AddExtrasCallback(whileReady(&MediationPartner::AddIntExtras));
}

void AmazonManager::AddBannerExtras(AdRequest& request) const
{
    if (const std::string slot = Identifier("SlotPartnerBannerID"); !slot.empty()) {
        request.Extras.push_back({.Partner = "slot", .Values = {{"slot", slot}, {"width", "320"}, {"height", "50"}}});
    }
}

void AmazonManager::AddIntExtras(AdRequest& request) const
{
    if (const std::string slot = Identifier("SlotPartnerInterstitialID"); !slot.empty()) {
        request.Extras = {{.Partner = "slot", .Values = {{"slot", slot}}}};
    }
}

void PubMaticManager::AddBannerExtras(AdRequest& request) const
{
    request.Extras.push_back(
        {.Partner = "store",
         .Values = {{"type", "BANNER"}, {"store_url", Identifier("StorePartnerUrl")}, {"convert_size", "False"}}});
}

void PubMaticManager::AddIntExtras(AdRequest& request) const
{
    request.Extras.push_back(
        {.Partner = "store", .Values = {{"type", "INTERSTITIAL"}, {"store_url", Identifier("StorePartnerUrl")}}});
}

} // namespace Pipstone
