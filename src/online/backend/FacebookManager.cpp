#include "online/backend/FacebookManager.h"

#include "online/backend/CloudFunctions.h"
#include "profile/Player.h"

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

Task<AuthenticationResultType> FacebookManager::Login(Dialog dialog)
{
    const std::string oldID = FirebaseAuth::CurrentUserId();
    SocialLoginResult login;
    while (login.AccessToken.empty()) {
        const std::optional<SocialCredentials> credentials = co_await dialog(login.Refusal);
        if (!credentials) {
            co_return AuthenticationResultType::Canceled;
        }
        login = co_await LogInSocially(*credentials);
        if (login.AccessToken.empty() && login.Refusal.empty()) {
            co_return AuthenticationResultType::Error;
        }
    }

    WayBack wayBack;
    const AuthResult signIn = co_await FirebaseAuth::SignInWithCredential(login.AccessToken);
    if (!signIn.Succeeded) {
        co_return AuthenticationResultType::Error;
    }
    const FunctionResult migration = co_await MigrationStateFunction::GetStatus(oldID);
    // The receipts of what the server handed out go where it now hands it out. An answer that was lost does not tell
    // where that is; any other tells that nothing moved, and leaves the receipts as they are. The same question sent
    // again after a lost answer is answered "none" too: a receipt of what moved then stays until the server says that
    // it hands it out to no one any more, or hands it out to the account that has it now.
    const bool isMigrated = migration.Ok && migration.Body == "migrated";
    if (isMigrated || !migration.Ok) {
        Player::OnAccountMigrated(oldID, isMigrated ? std::optional(FirebaseAuth::CurrentUserId()) : std::nullopt);
    }
    if (!migration.Ok) {
        co_return AuthenticationResultType::Error;
    }
    wayBack.Dismiss();
    co_return AuthenticationResultType::Success;
}

void FacebookManager::Logout()
{
    if (IsUserLogged()) {
        FirebaseAuth::SignOut();
    }
}

} // namespace Pipstone
