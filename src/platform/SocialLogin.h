#pragma once

#include "platform/FirebaseAuth.h"

namespace Pipstone {

struct SocialCredentials {
    std::string Name;
    std::string Passphrase;
};

/// What the server made of a name and a passphrase.
struct SocialLoginResult {
    /// Empty when the login failed.
    std::string AccessToken;
    std::string Name;
    /// "INVALID_NAME", "WEAK_PASSWORD", "INVALID_PASSWORD" or "TOO_MANY_ATTEMPTS_TRY_LATER". Empty when no answer came.
    std::string Refusal;
    /// Kept by the sign-in, never shown.
    std::string DevicePass;

    void Describe(JsonArchive& json);
};

/// The first login with a name claims that name.
Task<SocialLoginResult> LogInSocially(SocialCredentials credentials);

} // namespace Pipstone
