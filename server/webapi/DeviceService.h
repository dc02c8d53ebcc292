#pragma once

#include "server/net/RateLimiter.h"
#include "server/net/Router.h"

#include <span>
#include <string>

namespace Pipstone {

class Accounts;
class Database;
class Tokens;
struct ServerSettings;

/// An installation that a request speaks for.
struct Installation {
    std::string ID;
    /// The address that registered it, as `Tokens::OriginOf` keeps it; empty for one from before that was kept.
    std::string Origin;
};

/// The games web API's own sign-in: it registers installations and gives them sessions and anonymous users.
class DeviceService {
public:
    DeviceService(Router& router, const ServerSettings& settings, Database& database, const Tokens& tokens,
                  Accounts& accounts);

    /// The installation whose session and user tokens the request carries, noted as in use. Refuses the request
    /// without them.
    Installation Authorize(const ServerRequest& request);

    /// Whether the installation has shown that it signed in as the account, and so may speak for it. The game sends
    /// the ID token of whoever is signed in along with its logs, in a header that other servers ignore, and the proof
    /// is kept for the installation, whose tokens only the game that registered it has.
    bool HasProven(const ServerRequest& request, std::string_view installation, const std::string& user);

    /// The answer of routes that have nothing to tell.
    static ServerReply Success();

    /// Drops the installations that proved no account on their first day, and those unused for months.
    void Sweep();

private:
    ServerReply RegisterDevice(const ServerRequest& request);
    ServerReply StartSession(const ServerRequest& request);
    ServerReply SetPushToken(const ServerRequest& request);
    ServerReply SetTracking(const ServerRequest& request);
    ServerReply RefreshUser(const ServerRequest& request);

    Installation AuthorizeSession(const ServerRequest& request);
    /// The anonymous user is the device, which outlasts its installations.
    std::string UserOf(std::string_view installation) const;
    ServerReply LogInUser(const std::string& installation) const;
    /// Keeps the newest few proofs of the installation and of the account.
    void NoteProof(std::string_view installation, std::string_view account);
    /// Drops the installation if it is over a day old and has no proof left.
    void DropIfUnproven(std::string_view installation);
    bool IsProven(std::string_view installation, std::string_view account) const;
    /// The registrations of an address or a network, kept under its `Tokens::AddressKeyOf`.
    struct Allowance {
        std::string Key;
        int PerDay;
    };
    /// Spends one registration of each allowance, or of none if any has none left. Nothing, or the whole seconds
    /// until all of them have one.
    int SpendRegistration(std::span<const Allowance> allowances);
    /// The digest of the token that the installation makes by signing `input`.
    std::string ExpectedToken(const std::string& installation, const std::string& input) const;

    Database& m_Database;
    const Tokens& m_Tokens;
    Accounts& m_Accounts;
    RateLimiter m_Registrations;
    int m_RegistrationsPerDay;
    int m_RegistrationsPerNetworkPerDay;
    /// Installations made up to this time have been looked at for a proof a day after they were made.
    std::int64_t m_CheckedUpTo = 0;
};

} // namespace Pipstone
