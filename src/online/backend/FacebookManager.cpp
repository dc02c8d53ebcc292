/*
 * Gets a social login from the player and signs in with it, keeping the earlier user to fall back
 * on. AskForLogin only obtains an access token; SignIn takes that token, changes the current
 * Firebase user and asks the server about the earlier account. Until an answer arrives, a guard
 * object stands ready to undo the change.
 */
#include "online/backend/FacebookManager.h"

#include "online/backend/CloudFunctions.h"
#include "platform/FirebaseAuth.h"

namespace Pipstone {
namespace {

/// Puts the user of this moment back when it ends, also when the login is cancelled halfway.
class WayBack {
public:
    WayBack()
    {
        if (const FirebaseUser* user = FirebaseAuth::CurrentUser()) {
            m_User = *user;
        }
    }
    WayBack(const WayBack&) = delete;
    WayBack& operator=(const WayBack&) = delete;

    ~WayBack()
    {
        // Nothing is restored if nobody was signed in before, if the user is unchanged, or if
        // nobody is signed in at this point.
        if (m_User && FirebaseAuth::CurrentUserId() != m_User->UserId && FirebaseAuth::CurrentUser()) {
            FirebaseAuth::Restore(*m_User);
        }
    }

    void Dismiss() { m_User.reset(); }

private:
    std::optional<FirebaseUser> m_User;
};

} // namespace

bool FacebookManager::IsUserLogged()
{
    return FirebaseAuth::CurrentUser() && FirebaseAuth::CurrentUser()->IsSocial;
}

Task<SocialLoginToken> FacebookManager::AskForLogin(Dialog dialog)
{
    SocialLoginResult login;
    while (login.AccessToken.empty()) {
        const std::optional<SocialCredentials> credentials = co_await dialog(login.Refusal);
        if (!credentials) {
            co_return SocialLoginToken{.Result = AuthenticationResultType::Canceled};
        }
        login = co_await LogInSocially(*credentials);
        // With a refusal the loop asks again and passes it to the dialog; with neither token nor
        // refusal it ends as an error.
        if (login.AccessToken.empty() && login.Refusal.empty()) {
            co_return SocialLoginToken{.Result = AuthenticationResultType::Error};
        }
    }
    co_return SocialLoginToken{.Result = AuthenticationResultType::Success,
                               .AccessToken = std::move(login.AccessToken)};
}

Task<SocialSignIn> FacebookManager::SignIn(std::string accessToken)
{
    // Read before the sign-in, because afterwards the current identifier is the social account's.
    SocialSignIn signIn{.From = FirebaseAuth::CurrentUserId()};
    WayBack wayBack;
    if (!(co_await FirebaseAuth::SignInWithCredential(std::move(accessToken))).Succeeded) {
        co_return signIn;
    }
    const FunctionResult migration = co_await MigrationStateFunction::GetStatus(signIn.From);
    // Result is still Error here, and the undismissed guard puts the earlier user back.
    if (!migration.Ok) {
        signIn.Migration = MigrationAnswer::Lost;
        co_return signIn;
    }
    signIn.Migration = migration.Body == "migrated" ? MigrationAnswer::Migrated : MigrationAnswer::Other;
    signIn.Result = AuthenticationResultType::Success;
    wayBack.Dismiss();
    co_return signIn;
}

void FacebookManager::Logout()
{
    if (IsUserLogged()) {
        FirebaseAuth::SignOut();
    }
}

} // namespace Pipstone
