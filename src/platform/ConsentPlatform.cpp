/*
 * Decides whether the consent form is needed, shows it and stores the answer. `Update` works out
 * the status from the settings and the stored strings, and `ShowForm` replaces it with the
 * player's answer. The status lives only for the run, while the strings in the shared preferences
 * outlast it, which is how a later `Update` knows that the player has answered.
 */
#include "platform/ConsentPlatform.h"

#include "base/PerRun.h"
#include "platform/Settings.h"
#include "platform/SharedPreferences.h"

namespace Pipstone {
namespace {

constexpr std::size_t PurposeCount = 10;

struct ConsentState {
    Ref<IConsentDisplay> Display;
    ConsentStatus Status = ConsentStatus::Unknown;
    bool IsFormOpen = false;
};

// The common check of `LoadForm` and `ShowForm`. Nothing means that the form can open now.
ConsentPlatform::Error FormProblem()
{
    const auto& state = PerRun<ConsentState>();
    if (!state.Display || !Settings::Flag("ConsentRequired")) {
        return "No consent form is available.";
    }
    if (state.IsFormOpen) {
        return "The consent form is open already.";
    }
    return std::nullopt;
}

} // namespace

void ConsentPlatform::SetDisplay(Ref<IConsentDisplay> display)
{
    PerRun<ConsentState>().Display = std::move(display);
}

ConsentStatus ConsentPlatform::Status()
{
    return PerRun<ConsentState>().Status;
}

PrivacyOptionsRequirementStatus ConsentPlatform::PrivacyOptionsStatus()
{
    using enum PrivacyOptionsRequirementStatus;
    if (Status() == ConsentStatus::Unknown) {
        return Unknown;
    }
    // `Obtained` also gives `Required`, so a player who has answered can still reach the privacy
    // options.
    return Status() == ConsentStatus::NotRequired ? NotRequired : Required;
}

Task<ConsentPlatform::Error> ConsentPlatform::Update()
{
    co_await NextFrame();
    if (Settings::Flag("ConsentUpdateFails")) {
        co_return "The consent status could not be updated.";
    }
    // A failed update returns before this point and leaves the earlier status as it was.
    ConsentStatus& status = PerRun<ConsentState>().Status;
    if (!Settings::Flag("ConsentRequired")) {
        status = ConsentStatus::NotRequired;
    } else {
        // A stored refusal is a string of zeros and not an empty one, so it counts as an answer
        // too.
        status = SharedPreferences::GetString(PurposeConsentsKey).empty() ? ConsentStatus::Required
                                                                          : ConsentStatus::Obtained;
    }
    co_return std::nullopt;
}

Task<ConsentPlatform::Error> ConsentPlatform::LoadForm()
{
    co_await NextFrame();
    co_return FormProblem();
}

Task<ConsentPlatform::Error> ConsentPlatform::ShowForm()
{
    if (const Error problem = FormProblem()) {
        co_await NextFrame();
        co_return problem;
    }
    auto& state = PerRun<ConsentState>();
    // Set before the wait, so that a second call meanwhile is turned away by `FormProblem`.
    state.IsFormOpen = true;
    const ConsentAnswer answer = co_await state.Display->AskForConsent();
    state.IsFormOpen = false;

    // One answer covers all purposes: consent gives "1111111111", refusal "0000000000".
    const std::string purposes(PurposeCount, answer == ConsentAnswer::Given ? '1' : '0');
    SharedPreferences::SetString(LegitimateInterestsKey, purposes);
    SharedPreferences::SetString(PurposeConsentsKey, purposes);
    // Means that the player has answered, whichever way.
    state.Status = ConsentStatus::Obtained;
    co_return std::nullopt;
}

void ConsentPlatform::Reset()
{
    PerRun<ConsentState>().Status = ConsentStatus::Unknown;
}

} // namespace Pipstone
