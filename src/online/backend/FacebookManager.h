#pragma once

#include "platform/SocialLogin.h"

namespace Pipstone {

enum class AuthenticationResultType { Success, Canceled, Error };

/// What the server answered about carrying the account signed in before a social sign-in over to the social account.
enum class MigrationAnswer {
    Migrated,
    /// Any other answer, which tells that nothing moved. The same question sent again after a lost answer gets one as
    /// well.
    Other,
    /// None came.
    Lost,
};

/// A login that the server has taken, before anyone signs in with it.
struct SocialLoginToken {
    AuthenticationResultType Result = AuthenticationResultType::Error;
    /// Empty unless `Result` is `Success`.
    std::string AccessToken;
};

/// How a social sign-in went.
struct SocialSignIn {
    AuthenticationResultType Result = AuthenticationResultType::Error;
    /// The account signed in before, empty if none was.
    std::string From;
    /// Nothing unless the social account signed in and the question was asked.
    std::optional<MigrationAnswer> Migration;
};

/// The social login, which lets a player carry one account from device to device.
class FacebookManager {
public:
    /// Asks the player for a name and a passphrase, and gives nothing when they cancel. `refusal` is what the server
    /// held against the last try (see `SocialLoginResult`), and empty at first. The game's is `AskForSocialLogin`.
    using Dialog = std::function<Task<std::optional<SocialCredentials>>(std::string refusal)>;

    static bool IsUserLogged();

    /// Asks the player until the server takes a login, or the player cancels.
    static Task<SocialLoginToken> AskForLogin(Dialog dialog);
    /// Signs in with the social account, and asks whether the server has carried the account signed in until now over
    /// to it. Anything but `Success` leaves the earlier user signed in.
    static Task<SocialSignIn> SignIn(std::string accessToken);
    /// Signs a social user out.
    static void Logout();
};

} // namespace Pipstone
