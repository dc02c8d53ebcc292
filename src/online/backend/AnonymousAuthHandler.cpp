#include "online/backend/AnonymousAuthHandler.h"

#include "platform/Settings.h"
#include "profile/Player.h"
#include "shell/device/NativeTools.h"

namespace Pipstone {

Task<AuthResult> EmailAuthenticationProvider::Login(std::string email, std::string password)
{
    return FirebaseAuth::SignInWithEmailAndPassword(std::move(email), std::move(password));
}

Task<AuthResult> EmailAuthenticationProvider::Register(std::string email, std::string password, std::string username)
{
    const AuthResult result =
        co_await FirebaseAuth::CreateUserWithEmailAndPassword(std::move(email), std::move(password));
    if (result.Succeeded) {
        co_await FirebaseAuth::UpdateDisplayName(std::move(username));
    }
    co_return result;
}

Task<AnonymousLoginResult> AnonymousAuthHandler::Authenticate()
{
    const std::string email = NativeTools::GetUDIDCode() + "@" + Settings::Text("DeviceMailDomain");
    // What was uploaded to one server is unknown to another, and to one that has lost its accounts.
    if (FirebaseAuth::HasChangedServer()) {
        Player::PrepareMove();
    }
    const AuthResult login = co_await EmailAuthenticationProvider::Login(email, Player::Password());
    if (login.Succeeded) {
        co_return AnonymousLoginResult::SuccessLogin;
    }
    if (FirebaseAuth::HasSignedInBefore() && login.Refusal == "EMAIL_NOT_FOUND") {
        Player::PrepareMove();
    }
    const AuthResult registration =
        co_await EmailAuthenticationProvider::Register(email, Player::Password(), Player::Name());
    co_return registration.Succeeded ? AnonymousLoginResult::SuccessRegistration : AnonymousLoginResult::Failed;
}

} // namespace Pipstone
