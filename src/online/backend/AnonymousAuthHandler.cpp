#include "online/backend/AnonymousAuthHandler.h"

#include "base/PerRun.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "shell/device/NativeTools.h"

namespace Pipstone {
namespace {

struct DeviceAccount {
    /// The server has said that the device's account does not exist, so the next try goes straight to making it.
    bool IsMissing = false;
};

AnonymousLogin PutOff(const AuthResult& refusal)
{
    return {.PutOffFor = refusal.RetryAfter.value_or(Seconds{})};
}

std::string DeviceEmail()
{
    return NativeTools::GetUDIDCode() + "@" + Settings::Text("DeviceMailDomain");
}

} // namespace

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

Task<AnonymousLogin> AnonymousAuthHandler::Authenticate()
{
    const std::string email = DeviceEmail();
    // What was uploaded to one server is unknown to another, and to one that has lost its accounts.
    if (FirebaseAuth::HasChangedServer()) {
        Player::PrepareMove();
    }
    DeviceAccount& account = PerRun<DeviceAccount>();
    if (!account.IsMissing) {
        const AuthResult login = co_await EmailAuthenticationProvider::Login(email, Player::Password());
        if (login.Succeeded) {
            co_return AnonymousLogin{.Result = AnonymousLoginResult::SuccessLogin};
        }
        // A registration now would be put off as well, and spend another of the address's attempts.
        if (login.IsPutOff()) {
            co_return PutOff(login);
        }
        account.IsMissing = login.Refusal == "EMAIL_NOT_FOUND";
        if (FirebaseAuth::HasSignedInBefore() && account.IsMissing) {
            Player::PrepareMove();
        }
    }
    const AuthResult registration =
        co_await EmailAuthenticationProvider::Register(email, Player::Password(), Player::Name());
    if (registration.Succeeded) {
        account.IsMissing = false;
        co_return AnonymousLogin{.Result = AnonymousLoginResult::SuccessRegistration};
    }
    // An earlier registration whose answer was lost made it after all.
    if (registration.Refusal == "EMAIL_EXISTS") {
        account.IsMissing = false;
    }
    co_return registration.IsPutOff() ? PutOff(registration) : AnonymousLogin{};
}

Task<AccountTokenResult> AnonymousAuthHandler::DeviceToken()
{
    return FirebaseAuth::TokenWithPassword(DeviceEmail(), Player::Password());
}

} // namespace Pipstone
