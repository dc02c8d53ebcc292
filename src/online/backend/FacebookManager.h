#pragma once

#include "platform/SocialLogin.h"

namespace Pipstone {

enum class AuthenticationResultType { Success, Canceled, Error };

/// The social login, which lets a player carry one account from device to device.
class FacebookManager {
public:
    /// Asks the player for a name and a passphrase, and gives nothing when they cancel. `refusal` is what the server
    /// held against the last try (see `SocialLoginResult`), and empty at first. The game's is `AskForSocialLogin`.
    using Dialog = std::function<Task<std::optional<SocialCredentials>>(std::string refusal)>;

    static bool IsUserLogged();

    /// Signs in with the social account, and has the server carry the device's account over to it. Anything but
    /// `Success` leaves the earlier user signed in.
    static Task<AuthenticationResultType> Login(Dialog dialog);
    /// Signs a social user out.
    static void Logout();
};

} // namespace Pipstone
