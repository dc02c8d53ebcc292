#pragma once

#include "platform/FirebaseAuth.h"

namespace Pipstone {

enum class AnonymousLoginResult { SuccessLogin, SuccessRegistration, Failed };

/// How a sign-in with the device's account went.
struct AnonymousLogin {
    AnonymousLoginResult Result = AnonymousLoginResult::Failed;
    /// When the server has put the sign-in off, the least that the game waits before it tries again.
    std::optional<Seconds> PutOffFor;
};

/// Accounts with an address and a password.
class EmailAuthenticationProvider {
public:
    static Task<AuthResult> Login(std::string email, std::string password);
    /// Succeeds once the account exists, even when it did not take the name: the profile's sign-in makes up for that.
    static Task<AuthResult> Register(std::string email, std::string password, std::string username);
};

/// Signs in with the device's own account, which it creates on first use.
class AnonymousAuthHandler {
public:
    static Task<AnonymousLogin> Authenticate();
    /// The device's account with its own secret, beside whoever is signed in, for a request that speaks for it alone.
    static Task<AccountTokenResult> DeviceToken();
};

} // namespace Pipstone
