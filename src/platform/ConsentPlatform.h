#pragma once

#include "base/Ref.h"
#include "base/Task.h"

#include <string>

namespace Pipstone {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
enum class ConsentAnswer { Refused, Given };

/// Draws the consent form.
class IConsentDisplay : public virtual Referable {
public:
    virtual Task<ConsentAnswer> AskForConsent() = 0;
};

/// Knows whether the player must be asked about personalised ads (the setting "ConsentRequired"), asks, and keeps the
/// answer in the shared preferences as two strings of the transparency and consent framework.
class ConsentPlatform {
public:
    /// In each, character n is '1' when purpose n is allowed on that ground.
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* LegitimateInterestsKey = "IABTCF_PurposeLegitimateInterests";

    /// The message of a failure; nothing on success.
    using Error = std::optional<std::string>;

    static void SetDisplay(Ref<IConsentDisplay> display);

    /// Both are `Unknown` until an update has succeeded.
    static ConsentStatus Status();
    static PrivacyOptionsRequirementStatus PrivacyOptionsStatus();

    static Task<Error> Update();
    /// Fails where no consent is required, and while the form is open already.
    static Task<Error> LoadForm();
    static Task<Error> ShowForm();
    /// Forgets the status. The stored strings are the caller's to delete.
    static void Reset();
};

} // namespace Pipstone
