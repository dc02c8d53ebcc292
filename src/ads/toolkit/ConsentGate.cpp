/*
 * Finds out whether the player allows personalised ads, and reports the answer to the analytics.
 * `ConsentGate::Settle` repeats a check until one settles the matter: it updates the platform's
 * status, and then reports the known answer or shows the form. The answer itself is not kept here
 * but read from the TCF strings in the shared preferences, while `CMPConsentData` saves when and
 * how often the player was asked. A form can also come up later, when the interval has passed
 * without personalised ads or when the game opens the privacy options; both go through `AskAgain`.
 */
#include "ads/toolkit/ConsentGate.h"

#include "ads/toolkit/AdsManager.h"
#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "platform/SharedPreferences.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace Pipstone {
namespace {

constexpr Seconds DelayBetweenConsentChecks = 5s;
/// Ten minutes of trying.
constexpr int MostConsentChecks = 120;
constexpr const char* ConsentProperty = "CMP_CONSENT_STATUS";

/// A stored date holds UTC ticks in its low 62 bits, and its top bit marks it as a local time.
constexpr std::int64_t DateTicksMask = (std::int64_t{1} << 62) - 1;
constexpr std::int64_t LocalDateMark = std::numeric_limits<std::int64_t>::min();

// What `ResetConsentInformation` deletes. Only the purpose consents and the legitimate interests
// are read in this code.
constexpr std::array TcfKeys{"IABTCF_gdprApplies",
                             "IABTCF_idfaFlowControl",
                             "IABTCF_CmpSdkID",
                             "IABTCF_CmpSdkVersion",
                             "IABTCF_PolicyVersion",
                             "IABTCF_PublisherCC",
                             "IABTCF_PublisherConsent",
                             "IABTCF_PublisherLegitimateInterests",
                             ConsentPlatform::PurposeConsentsKey,
                             ConsentPlatform::LegitimateInterestsKey,
                             "IABTCF_PurposeOneTreatment",
                             "IABTCF_SpecialFeaturesOptIns",
                             "IABTCF_UseNonStandardStacks",
                             "IABTCF_VendorConsents",
                             "IABTCF_VendorLegitimateInterests",
                             "IABTCF_TCString",
                             "IABTCF_AddtlConsent",
                             "IABTCF_UserConsentRecordId"};

CMPConsentData& ConsentData()
{
    struct Holder {
        // Members are initialised before the constructor's body runs, so `Init` works on the
        // loaded record and not on a fresh one.
        Holder() { Data.Init(); }
        CMPConsentData Data = CMPConsentData::Load("consent_data");
    };
    return PerRun<Holder>().Data;
}

/// Tells the analytics what the player allows. After a refusal, storage follows the purpose that is about storage.
void ReportConsent()
{
    const bool isRequired = ConsentPlatform::Status() != ConsentStatus::NotRequired;
    const bool personal = !isRequired || ConsentGate::IsPersonalizedAdsEnabled();
    // A refusal that still grants purpose 1, such as "1000000000", allows storage but no personal
    // data. Where consent is not required, all four settings are granted.
    const bool storage =
        personal || CMPUtils::HasAttribute(SharedPreferences::GetString(ConsentPlatform::PurposeConsentsKey), 1);
    const char* answer = personal ? "ACCPECTED" : "REJECTED";
    AnalyticsManager::SetUserProperty(ConsentProperty, isRequired ? answer : "NOT_REQUIRED");
    FirebaseAnalytics::SetConsent({{"analytics_storage", storage},
                                   {"ad_storage", storage},
                                   {"ad_user_data", personal},
                                   {"ad_personalization", personal}});
}

/// Shows the form, and records what came of it.
Task<PrivacyFormResult> Ask(std::string origin)
{
    if (const ConsentPlatform::Error error = co_await ConsentPlatform::ShowForm()) {
        AnalyticsManager::LogEvent(AnalyticsEvent::CMP_REQUEST,
                                   {{AnalyticsParam::ORIGIN, origin}, {AnalyticsParam::ERROR, *error}});
        co_return {.Error = error};
    }
    AnalyticsManager::LogEvent(AnalyticsEvent::CMP_REQUEST, {{AnalyticsParam::ORIGIN, origin}});
    // Reached only if the form gave no error, so a failed one leaves both the date and the count
    // as they were.
    ConsentData().UpdateConsentDate();
    ConsentData().IncreaseCMPShowCount();

    const bool isPersonalized = ConsentGate::IsPersonalizedAdsEnabled();
    AnalyticsManager::LogEvent(isPersonalized ? AnalyticsEvent::CMP_REQUEST_RESULT_YES
                                              : AnalyticsEvent::CMP_REQUEST_RESULT_NO,
                               {{AnalyticsParam::ORIGIN, origin}});
    // Comes after the form, whose answer has changed what is read from the preferences.
    ReportConsent();
    co_return {.IsPersonalized = isPersonalized};
}

Task<PrivacyFormResult> AskAgain(std::string origin)
{
    if (const ConsentPlatform::Error error = co_await ConsentPlatform::LoadForm()) {
        co_return {.Error = error};
    }
    const PrivacyFormResult result = co_await Ask(std::move(origin));
    // Ads that are already loaded were requested before this answer, so they are renewed. The
    // app-open ad is not among them.
    if (result.IsPersonalized) {
        AdsManager::ForceUpdate({.Banner = true, .Interstitial = true, .Rewarded = true});
    }
    co_return result;
}

Task<> OnConsentAlreadyObtained(int intervalMinutes)
{
    // An interval of 0 or less turns the repeated question off. With 1440, the player may be asked
    // again after a day.
    if (intervalMinutes > 0 && Clock::UtcTicks() - ConsentData().LastUpdateDate() >= intervalMinutes * TicksPerMinute) {
        // Renewed before the form and whatever comes of it, so a form that fails to load is not
        // tried again until another interval has passed. A player who already allows personalised
        // ads just gets a new date.
        ConsentData().UpdateConsentDate();
        if (!ConsentGate::IsPersonalizedAdsEnabled()) {
            co_await AskAgain("app_open_expired");
        }
    }
}

/// One check. Gives whether it settled the matter.
Task<bool> GatherConsent(int intervalMinutes)
{
    // `Update` gives an error if it fails, which leaves the matter open for the next check.
    if (co_await ConsentPlatform::Update()) {
        co_return false;
    }
    switch (ConsentPlatform::Status()) {
    case ConsentStatus::NotRequired:
        ReportConsent();
        co_return true;
    case ConsentStatus::Required:
        // A refusal settles the matter as well as a consent does. Only a form that fails is tried
        // again at the next check.
        co_return !(co_await Ask("app_open")).Error;
    case ConsentStatus::Obtained:
        // The stored answer is reported first, as the form below may not be shown. Whatever comes
        // of that form, the matter counts as settled.
        ReportConsent();
        co_await OnConsentAlreadyObtained(intervalMinutes);
        co_return true;
    case ConsentStatus::Unknown:
        break;
    }
    AnalyticsManager::LogException(std::runtime_error("[AdsManager] Consent form status is unknown after update."));
    AnalyticsManager::SetUserProperty(ConsentProperty, "UNKNOWN");
    co_return false;
}

} // namespace

bool CMPUtils::HasAttribute(std::string_view input, std::size_t index)
{
    // Purposes are numbered from 1: in "101", purposes 1 and 3 are granted and 2 is not. A purpose
    // beyond the end of the text counts as refused, and 0 is ruled out before the subtraction
    // could wrap.
    return index >= 1 && input.size() >= index && input[index - 1] == '1';
}

bool CMPUtils::CanShowPersonalizedAds(std::string_view purposeConsent, std::string_view purposeLI)
{
    const auto hasConsent = [&](std::size_t purpose) { return HasAttribute(purposeConsent, purpose); };
    const auto hasEither = [&](std::size_t purpose) { return hasConsent(purpose) || HasAttribute(purposeLI, purpose); };
    // Purposes 1, 3 and 4 need consent; for 2, 7, 9 and 10 a legitimate interest will do. Consents
    // "1011000000" with interests "0100001011" pass, but an empty interest text fails even if
    // every consent is given.
    return !purposeLI.empty() && std::ranges::all_of(std::array{1U, 3U, 4U}, hasConsent) &&
           std::ranges::all_of(std::array{2U, 7U, 9U, 10U}, hasEither);
}

void CMPConsentData::Init()
{
    // The flag is set before the date is, so the one save inside `UpdateConsentDate` stores both.
    // On the first run this starts the interval, though no form has been shown.
    if (!std::exchange(m_Initialized, true)) {
        UpdateConsentDate();
    }
}

Ticks CMPConsentData::LastUpdateDate() const
{
    // The mark makes the stored number negative. Masking it off gives back plain UTC ticks, which
    // can be subtracted from the clock's.
    return m_Date & DateTicksMask;
}

void CMPConsentData::UpdateConsentDate()
{
    m_Date = Clock::UtcTicks() | LocalDateMark;
    Save();
}

void CMPConsentData::IncreaseCMPShowCount()
{
    m_CMPCount = SaturatingAdd(m_CMPCount, 1);
    Save();
}

void CMPConsentData::Describe(JsonArchive& json)
{
    json.Field("_Date", m_Date);
    json.Field("_CMPCount", m_CMPCount);
    json.Field("_Initialized", m_Initialized);
}

Task<bool> ConsentGate::Settle(int consentUpdateInterval)
{
    // Called for its effect: it loads the record, and on the first run dates it, before any check.
    ConsentData();
    Log::Info("[AdsManager] CMP Consent status is {0}.", EnumName(ConsentPlatform::Status()));
    for (int check = 0; check < MostConsentChecks; ++check) {
        // The first check starts at once, so 120 checks hold 119 waits, or 595 seconds, besides
        // the time that the checks take.
        co_await Delay(check == 0 ? 0s : DelayBetweenConsentChecks);
        if (co_await GatherConsent(consentUpdateInterval)) {
            co_return true;
        }
    }
    co_return false;
}

bool ConsentGate::CanRequestAds()
{
    const ConsentStatus status = ConsentPlatform::Status();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

bool ConsentGate::IsConsentRequiredForRewarded()
{
    // A status that is still unknown counts as required.
    return ConsentPlatform::Status() != ConsentStatus::NotRequired && !IsPersonalizedAdsEnabled();
}

bool ConsentGate::IsPersonalizedAdsEnabled()
{
    // Read afresh at each call, so a new answer counts at once.
    return CMPUtils::CanShowPersonalizedAds(SharedPreferences::GetString(ConsentPlatform::PurposeConsentsKey),
                                            SharedPreferences::GetString(ConsentPlatform::LegitimateInterestsKey));
}

void ConsentGate::ShowPrivacyOptionsForm(std::string origin, std::function<void(const PrivacyFormResult&)> onComplete)
{
    // Asking has to wait for the platform, so it runs as a task of the application. `onComplete`
    // gets the result after an error too, and may be empty.
    ApplicationTasks().Run([origin = std::move(origin), onComplete = std::move(onComplete)]() -> Task<> {
        const PrivacyFormResult result = co_await AskAgain(origin);
        if (onComplete) {
            onComplete(result);
        }
    });
}

void ConsentGate::ResetConsentInformation()
{
    ConsentPlatform::Reset();
    // `IsPersonalizedAdsEnabled` goes by these stored texts, so they must go along with the
    // platform's own state. The date and the show count are kept.
    for (const char* key : TcfKeys) {
        SharedPreferences::Delete(key);
    }
}

} // namespace Pipstone
