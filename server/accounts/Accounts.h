#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

class Database;
class Tokens;
struct ServerRequest;

/// Someone who can sign in: a device by its made-up e-mail address, or a person by a social login.
struct Account {
    std::string ID;
    std::string Login;
    std::string PasswordHash;
    std::string DisplayName;
    std::int64_t Created = 0;
    /// The address that made it, as `Tokens::OriginOf` keeps it; empty for one made before that was kept.
    std::string Origin;
};

/// Holds a digest of the address alone, which the server can neither show nor give away. Spaces around the address
/// belong to no address, and are left out.
std::string EmailLogin(std::string_view email);
std::string SocialLogin(std::string_view name);

/// The name cut to what the game's screens accept.
std::string BoundedName(std::string_view name);

/// How the server names a device: by a digest of the identifier that the game makes for it, in any case, so that the
/// identifier itself is kept nowhere.
std::string DeviceOf(std::string_view deviceID);

/// The stored accounts.
class Accounts {
public:
    Accounts(Database& database, const Tokens& tokens);

    /// Nothing when the login is taken. `address` is the caller's, which the account keeps only as its origin.
    std::optional<Account> Create(const std::string& login, const std::string& passwordHash, std::string_view name,
                                  std::string_view address);
    std::optional<Account> Find(std::string_view id) const;
    std::optional<Account> FindByLogin(std::string_view login) const;
    /// The account of the address. One made before addresses were compared without their spaces is found by the
    /// address with them first, and takes the address without them too, where no other account has it.
    std::optional<Account> FindByEmail(std::string_view email);
    /// Whether an account has the address, or one from before has it with spaces around it.
    bool IsEmailTaken(std::string_view email);
    void SetDisplayName(Account& account, std::string_view name);

    /// The user whose ID token the request carries. Refuses the request without one.
    std::string Authorize(const ServerRequest& request) const;

    /// Notes that the user of `origin` proved to own `account` too.
    void AddOrigin(std::string_view account, std::string_view origin);
    std::vector<std::string> OriginsOf(std::string_view account) const;

private:
    Database& m_Database;
    const Tokens& m_Tokens;
    /// The keys of the logins from before as they were at start, in order: a few bytes for each of those accounts,
    /// which go from the file as each is asked for, and from here at the next start.
    std::vector<std::int64_t> m_LoginsFromBefore;
};

} // namespace Pipstone
