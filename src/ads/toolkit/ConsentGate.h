#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "platform/ConsentPlatform.h"

namespace Pipstone {

/// Reads the strings of the transparency and consent framework.
class CMPUtils {
public:
    /// Whether purpose `index`, counted from 1, is allowed.
    static bool HasAttribute(std::string_view input, std::size_t index);
    static bool CanShowPersonalizedAds(std::string_view purposeConsent, std::string_view purposeLI);
};

/// When the player was last asked, and how often.
class CMPConsentData : public PersistentDataHelper<CMPConsentData> {
public:
    /// Dates a new record.
    void Init();
    /// In UTC.
    Ticks LastUpdateDate() const;
    void UpdateConsentDate();
    void IncreaseCMPShowCount();

    void Describe(JsonArchive& json);

private:
    std::int64_t m_Date = 0;
    int m_CMPCount = 0;
    bool m_Initialized = false;
};

/// What came of the privacy form.
struct PrivacyFormResult {
    ConsentPlatform::Error Error;
    bool IsPersonalized = false;
};

/// Settles whether and how ads may be shown, before any is requested. Everything here is harmless before that.
class ConsentGate {
public:
    /// Asks where the player must be asked, and again after `consentUpdateInterval` minutes when they refused. Gives
    /// false when the checks keep failing; ads then stay off until the next start.
    static Task<bool> Settle(int consentUpdateInterval);

    static PrivacyOptionsRequirementStatus PrivacyConsentStatus() { return ConsentPlatform::PrivacyOptionsStatus(); }
    static bool CanRequestAds();
    static bool IsConsentFormRequired() { return PrivacyConsentStatus() == PrivacyOptionsRequirementStatus::Required; }
    static bool IsConsentRequiredForRewarded();
    static bool IsPersonalizedAdsEnabled();

    /// `origin` names the place that asked, for the analytics.
    static void ShowPrivacyOptionsForm(std::string origin,
                                       std::function<void(const PrivacyFormResult&)> onComplete = {});
    static void ResetConsentInformation();
};

} // namespace Pipstone
