#pragma once

#include "server/accounts/Accounts.h"
#include "server/accounts/KnownAddresses.h"
#include "server/accounts/Tokens.h"
#include "server/net/Allowance.h"
#include "server/net/RateLimiter.h"
#include "server/net/Router.h"

namespace Pipstone {

class PasswordHasher;
struct ServerSettings;

/// The routes that create accounts, check passwords and hand out ID tokens.
class SignInService {
public:
    SignInService(Router& router, const ServerSettings& settings, Accounts& accounts, const Tokens& tokens,
                  PasswordHasher& hasher);

private:
    /// A password to be checked, or to be given to a new account.
    struct Attempt {
        std::string Login;
        std::string Password;
        std::string DisplayName;
    };
    using Welcome = std::function<ServerReply(const Account&)>;

    void SignUp(const ServerRequest& request, const Responder& respond);
    void SignInWithPassword(const ServerRequest& request, const Responder& respond);
    void LogInSocially(const ServerRequest& request, const Responder& respond);
    ServerReply SignInWithIdp(const ServerRequest& request);
    ServerReply Update(const ServerRequest& request);
    ServerReply Lookup(const ServerRequest& request) const;
    ServerReply Refresh(const ServerRequest& request) const;

    void CountAttempt(const std::string& callerAddress);
    void Register(const Attempt& attempt, const Responder& respond, const Welcome& welcome);
    void CheckPassword(const Account& account, const std::string& password, const std::string& callerAddress,
                       const Responder& respond, const Welcome& welcome);
    /// Answers once the password is hashed. False, and no answer, when too many hashes wait already.
    [[nodiscard]] bool Hash(const std::string& password, const std::string& storedHash, const Responder& respond,
                            const std::function<ServerReply(const std::string& hash)>& answer);

    Account AccountOf(TokenPurpose purpose, std::string_view token, std::string_view refusal) const;
    std::string IdToken(const Account& account) const;
    ServerReply SignedIn(const Account& account) const;

    const ServerSettings& m_Settings;
    Accounts& m_Accounts;
    const Tokens& m_Tokens;
    PasswordHasher& m_Hasher;
    RateLimiter m_AttemptsByAddress;
    /// Wrong passwords for one account from one address, and for one account from anywhere. Kept apart, so that a
    /// stranger who guesses runs out long before the owner does.
    Allowance m_GuessesByAccountAndAddress;
    Allowance m_GuessesByAccount;
    /// Where the owners have signed in before. From there only the address's own allowance counts, which strangers
    /// elsewhere cannot spend.
    KnownAddresses m_KnownAddresses;
};

} // namespace Pipstone
