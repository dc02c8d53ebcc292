#pragma once

#include "server/accounts/Accounts.h"
#include "server/accounts/KnownAddresses.h"
#include "server/accounts/PasswordHasher.h"
#include "server/accounts/Tokens.h"
#include "server/net/Allowance.h"
#include "server/net/RateLimiter.h"
#include "server/net/Router.h"

namespace Pipstone {

class Database;
struct ServerSettings;

/// The routes that create accounts, check passwords and hand out ID tokens.
class SignInService {
public:
    SignInService(Router& router, const ServerSettings& settings, Database& database, Accounts& accounts,
                  const Tokens& tokens, PasswordHasher& hasher);

private:
    /// A password to be checked, or to be given to a new account.
    struct Attempt {
        std::string Login;
        std::string Password;
        std::string DisplayName;
    };
    /// Where an attempt comes from: an address, and the device that the game names along with the pass that the
    /// server gave that device when it last signed in to the account. A device is known by its digest alone.
    struct Caller {
        std::string Address;
        /// Empty when the game names none.
        std::string Device;
        std::string DevicePass;
    };
    enum class Outcome { WrongPassword, RightPassword, Unchecked };
    /// An allowance that a check of a password spends, with the key of the caller in it, and the outcome of the check
    /// that keeps it spent. Any other outcome gives it back.
    struct Spent {
        Allowance* From;
        std::string Key;
        Outcome KeptBy;
    };
    using Spending = std::vector<Spent>;
    using Welcome = std::function<Json(const Account&)>;

    void SignUp(const ServerRequest& request, const Responder& respond);
    void SignInWithPassword(const ServerRequest& request, const Responder& respond);
    void LogInSocially(const ServerRequest& request, const Responder& respond);
    ServerReply SignInWithIdp(const ServerRequest& request);
    ServerReply Update(const ServerRequest& request);
    ServerReply Lookup(const ServerRequest& request) const;
    ServerReply Refresh(const ServerRequest& request);

    static Caller CallerOf(const ServerRequest& request);
    /// A refusal names the time when the attempt would find room, in the other allowance that it needs too.
    void CountAttempt(const std::string& callerAddress, const Allowance* alsoNeeded = nullptr);
    void Register(const Attempt& attempt, const Caller& caller, const Responder& respond, const Welcome& welcome);
    void CheckPassword(const Account& account, const std::string& password, const Caller& caller,
                       const Responder& respond, const Welcome& welcome);
    /// Where the account's owner is recognised, that place's own allowance stands in for the account's.
    Spending AllowancesOf(const Account& account, const Caller& caller, bool isProvenDevice, bool isKnownAddress);
    /// The places in the owners' line that a check takes where the owner is recognised.
    Spending OwnersPlacesOf(const Account& account, const Caller& caller, bool isProvenDevice);
    /// Spends all of them, or none when one has nothing left.
    [[nodiscard]] static bool TrySpendAll(const Spending& spending);
    /// Until all of them have room again.
    static int SecondsToWaitFor(const Spending& spending);
    /// Answers once the password is hashed. False, and no answer, when too many hashes wait already.
    [[nodiscard]] bool Hash(const std::string& password, const std::string& storedHash, const Responder& respond,
                            const std::function<ServerReply(const std::string& hash)>& answer,
                            PasswordHasher::Standing standing = PasswordHasher::Standing::Anyone);

    /// Gives the caller's device, if it names one, a pass for its next sign-in to the account, after a right password.
    Json WithDevicePass(const Caller& caller, const Account& account, Json answer);
    static std::string PassSubject(const Account& account, const Caller& caller);
    Account AccountOf(TokenPurpose purpose, std::string_view token, std::string_view refusal) const;
    std::string IdToken(const Account& account) const;
    Json SignedIn(const Account& account) const;

    const ServerSettings& m_Settings;
    Accounts& m_Accounts;
    const Tokens& m_Tokens;
    PasswordHasher& m_Hasher;
    RateLimiter m_AttemptsByAddress;
    /// Accounts made from one address. Every account may make the server keep a little of each kind, so a caller who
    /// could make an account a second would make those bounds worth little.
    Allowance m_NewAccountsByAddress;
    /// Wrong passwords for one account from one address, and for one account from anywhere. Kept apart, so that a
    /// stranger who guesses runs out long before the owner does.
    Allowance m_GuessesByAccountAndAddress;
    Allowance m_GuessesByAccount;
    /// Where the owners have signed in before. From there only the address's own allowance counts, which strangers
    /// elsewhere cannot spend.
    KnownAddresses m_KnownAddresses;
    /// Wrong passwords for one account from one of the devices that have signed in to it, wherever that connects from.
    Allowance m_GuessesByAccountAndDevice;
    /// Sign-ins to one account, counted from the start of the check, so that nobody can fill the hashing line by
    /// signing in to a few accounts over and over. A wrong password gives its place back: the guesses count it.
    Allowance m_SignInsByAccount;
    /// The places in the owners' line of the hashing that a check takes where the owner is recognised: of the account
    /// at that place (its device, or its address), and of the address and of the device whatever the account. So
    /// strangers at one of the owner's addresses take none of the owner's places elsewhere, and many accounts of one
    /// person's, signed in to from a few addresses or devices, take few places between them.
    Allowance m_OwnersChecksByPlace;
    Allowance m_OwnersChecksByAddress;
    Allowance m_OwnersChecksByDevice;
};

} // namespace Pipstone
