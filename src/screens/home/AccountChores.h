#pragma once

#include "base/Task.h"

namespace Pipstone {

/// What the home screen does for the player's account, behind its buttons.
class AccountChores {
public:
    static bool IsSignedIn();

    /// Signs in with the device's account, trying again until it can, and redeems a stored invitation. It ends with
    /// `OnSignedIn`, unless somebody was signed in already. A player whose account cannot be signed in to or made yet
    /// is told so, and plays offline meanwhile.
    static Task<> BeginAuthentication();

    /// Replaces a placeholder name, or one that the filter refuses, with a generated one.
    static Task<> ValidateName();
};

} // namespace Pipstone
