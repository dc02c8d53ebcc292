#include "server/webapi/DeviceService.h"

#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerSettings.h"
#include "server/ServerTime.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Tokens.h"
#include "server/net/BudgetAddress.h"
#include "server/storage/Database.h"

#include <algorithm>
#include <vector>

namespace Pipstone {
namespace {

constexpr std::chrono::seconds SessionLife = std::chrono::days(1);
constexpr std::chrono::seconds UserTokenLife = std::chrono::days(1);
constexpr std::chrono::seconds RefreshTokenLife = std::chrono::years(10);
constexpr std::size_t MaxPushTokenBytes = 512;
/// The accounts kept as proven for one installation, and the installations for one account: the newest of each. A
/// player signs in to few accounts on one machine, and an updated game carries its proofs to its new installation.
constexpr std::int64_t ProvenAccountsPerInstallation = 8;
constexpr std::int64_t ProvingInstallationsPerAccount = 8;
/// Only proofs are worth keeping, so an installation that has none on its second day goes, and so does one that nobody
/// has used for months. A game whose installation is gone finds its tokens refused and registers again.
constexpr std::int64_t UnprovenSeconds = std::chrono::seconds(std::chrono::days(1)).count();
constexpr std::int64_t UnusedSeconds = std::chrono::seconds(std::chrono::days(180)).count();
/// How stale the time of an installation's last use may be: its lives are counted in days.
constexpr std::int64_t UseResolutionSeconds = std::chrono::seconds(std::chrono::hours(1)).count();

/// Every member that one of the device routes reads.
struct DeviceBody {
    std::string DeviceID;
    std::string PushToken;
    std::string RefreshToken;
    bool TrackingPermission = false;

    void Describe(JsonArchive& json)
    {
        json.Field("device_udid", DeviceID);
        json.Field("push_token", PushToken);
        json.Field("refresh_token", RefreshToken);
        json.Field("tracking_permission", TrackingPermission);
        if (PushToken.size() > MaxPushTokenBytes) {
            throw JsonError("The push token is too long");
        }
    }
};

std::string Digest(std::string_view text)
{
    return ToHex(Sha256(text));
}

void RequireToken(bool isValid)
{
    if (!isValid) {
        throw Refusal(ReplyStatus::Unauthorized, "A valid token is needed");
    }
}

} // namespace

DeviceService::DeviceService(Router& router, const ServerSettings& settings, Database& database, const Tokens& tokens,
                             Accounts& accounts)
    : m_Database(database), m_Tokens(tokens), m_Accounts(accounts), m_Registrations(settings.SignInsPerMinute),
      m_RegistrationsPerDay(settings.RegistrationsPerDay),
      m_RegistrationsPerNetworkPerDay(settings.RegistrationsPerNetworkPerDay)
{
    router.Add("POST /auth/registerdevice/", std::bind_front(&DeviceService::RegisterDevice, this));
    router.Add("POST /auth/startsession/", std::bind_front(&DeviceService::StartSession, this));
    router.Add("POST /auth/settoken/", std::bind_front(&DeviceService::SetPushToken, this));
    router.Add("POST /auth/settracking/", std::bind_front(&DeviceService::SetTracking, this));
    router.Add("GET /users/getanon",
               [this](const ServerRequest& request) { return LogInUser(AuthorizeSession(request).ID); });
    router.Add("POST /users/refreshauth", std::bind_front(&DeviceService::RefreshUser, this));
}

Installation DeviceService::Authorize(const ServerRequest& request)
{
    Installation installation = AuthorizeSession(request);
    RequireToken(m_Tokens.Verify(TokenPurpose::WebUser, request.Header("x-user-auth-token")) ==
                 UserOf(installation.ID));
    return installation;
}

bool DeviceService::HasProven(const ServerRequest& request, std::string_view installation, const std::string& user)
{
    if (const auto signedIn = m_Tokens.Verify(TokenPurpose::Identity, request.Header("x-id-token"))) {
        NoteProof(installation, *signedIn);
    }
    return IsProven(installation, user);
}

ServerReply DeviceService::Success()
{
    return JsonReply({{"success", true}});
}

ServerReply DeviceService::RegisterDevice(const ServerRequest& request)
{
    m_Registrations.Attempt(request.CallerAddress);
    const auto body = FromJson<DeviceBody>(request.Body);
    if (body.DeviceID.empty()) {
        throw Refusal(ReplyStatus::BadRequest, "The device identifier is missing");
    }
    // A stranger given a /48 has 65,536 /64s, so its network has a day's registrations of its own as well. An IPv4
    // address is its own network, and spends once.
    std::vector<Allowance> allowances = {{m_Tokens.AddressKeyOf(request.CallerAddress), m_RegistrationsPerDay}};
    if (const std::string network = BudgetNetwork(request.CallerAddress); network != request.CallerAddress) {
        allowances.push_back({m_Tokens.AddressKeyOf(network), m_RegistrationsPerNetworkPerDay});
    }
    if (const int secondsToWait = SpendRegistration(allowances); secondsToWait > 0) {
        m_Registrations.Forgive(request.CallerAddress);
        throw TooManyRequests("Too many registrations from this address today",
                              std::max(secondsToWait, m_Registrations.SecondsToWaitFor(request.CallerAddress)));
    }
    const std::int64_t now = UnixSeconds();
    // An updated game registers again but goes on using its session and user tokens, so older rows stay.
    const std::string id = SecureRandomHex(16);
    const std::string device = DeviceOf(body.DeviceID);
    const std::string origin = m_Tokens.OriginOf(request.CallerAddress);
    m_Database.Transaction([&] {
        m_Database.Execute("INSERT INTO installations (id, device, device_token, push_token, origin, created, used) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)",
                           {id, device, ExpectedToken(id, "iid=" + id), body.PushToken, origin, now});
        // It shows the token of the installation that it was, and keeps what that one proved. An identifier alone
        // proves nothing: whoever knows one may register under it.
        const auto earlier = m_Database.First("SELECT id FROM installations WHERE device_token = ? AND device = ?",
                                              {Digest(request.Header("x-auth-token")), device});
        if (earlier) {
            for (const SqlRow& row : m_Database.Query("SELECT account FROM proven_accounts WHERE installation = ? "
                                                      "ORDER BY rowid LIMIT ?",
                                                      {earlier->Text(0), ProvenAccountsPerInstallation})) {
                NoteProof(id, row.Text(0));
            }
        }
    });
    return JsonReply({{"InstallationID", id}, {"SecretKey", m_Tokens.DeriveSecret(id)}});
}

ServerReply DeviceService::StartSession(const ServerRequest& request)
{
    const auto installation = m_Database.First("SELECT id FROM installations WHERE device_token = ?",
                                               {Digest(request.Header("x-auth-token"))});
    RequireToken(installation.has_value());

    const std::string& id = installation->Text(0);
    const std::string session = SecureRandomHex(16);
    const std::int64_t now = UnixSeconds();
    m_Database.Execute("UPDATE installations SET session_token = ?, session_end = ?, used = ? WHERE id = ?",
                       {ExpectedToken(id, "iid=" + id + ";sid=" + session), now + SessionLife.count(), now, id});
    return JsonReply({{"SessionID", session}, {"ValidForSec", SessionLife.count()}});
}

ServerReply DeviceService::SetPushToken(const ServerRequest& request)
{
    const std::string installation = AuthorizeSession(request).ID;
    m_Database.Execute("UPDATE installations SET push_token = ? WHERE id = ?",
                       {FromJson<DeviceBody>(request.Body).PushToken, installation});
    return Success();
}

ServerReply DeviceService::SetTracking(const ServerRequest& request)
{
    const std::string installation = Authorize(request).ID;
    m_Database.Execute("UPDATE installations SET tracking = ? WHERE id = ?",
                       {FromJson<DeviceBody>(request.Body).TrackingPermission ? 1 : 0, installation});
    return Success();
}

ServerReply DeviceService::RefreshUser(const ServerRequest& request)
{
    const std::string installation = AuthorizeSession(request).ID;
    const std::string token = FromJson<DeviceBody>(request.Body).RefreshToken;
    RequireToken(m_Tokens.Verify(TokenPurpose::WebRefresh, token) == UserOf(installation));
    return LogInUser(installation);
}

Installation DeviceService::AuthorizeSession(const ServerRequest& request)
{
    const std::int64_t now = UnixSeconds();
    const auto installation =
        m_Database.First("SELECT id, used, origin FROM installations WHERE session_token = ? AND session_end > ?",
                         {Digest(request.Header("x-auth-token")), now});
    RequireToken(installation.has_value());
    if (installation->Integer(1) < now - UseResolutionSeconds) {
        m_Database.Execute("UPDATE installations SET used = ? WHERE id = ?", {now, installation->Text(0)});
    }
    return {.ID = installation->Text(0), .Origin = installation->Text(2)};
}

std::string DeviceService::UserOf(std::string_view installation) const
{
    return m_Database.First("SELECT device FROM installations WHERE id = ?", {installation}).value().Text(0);
}

ServerReply DeviceService::LogInUser(const std::string& installation) const
{
    const std::string user = UserOf(installation);
    return JsonReply({{"token", m_Tokens.Issue(TokenPurpose::WebUser, user, UserTokenLife)},
                      {"expires_in", std::to_string(UserTokenLife.count())},
                      {"refresh_token", m_Tokens.Issue(TokenPurpose::WebRefresh, user, RefreshTokenLife)},
                      {"refresh_token_expires_in", std::to_string(RefreshTokenLife.count())}});
}

void DeviceService::NoteProof(std::string_view installation, std::string_view account)
{
    if (IsProven(installation, account)) {
        return;
    }
    // The newest row has the highest rowid. An installation that the account's newer ones push out may have been
    // kept only for this proof.
    m_Database.Execute("INSERT INTO proven_accounts VALUES (?, ?)", {installation, account});
    m_Database.KeepNewest<"proven_accounts", "installation">(ProvenAccountsPerInstallation, {installation});
    const std::vector<SqlRow> pushedOut =
        m_Database.Query("SELECT installation FROM proven_accounts WHERE account = ? ORDER BY rowid DESC LIMIT -1 "
                         "OFFSET ?",
                         {account, ProvingInstallationsPerAccount});
    m_Database.KeepNewest<"proven_accounts", "account">(ProvingInstallationsPerAccount, {account});
    for (const SqlRow& row : pushedOut) {
        DropIfUnproven(row.Text(0));
    }
}

void DeviceService::DropIfUnproven(std::string_view installation)
{
    m_Database.Execute("DELETE FROM installations WHERE id = ?1 AND created <= ?2 AND NOT EXISTS "
                       "(SELECT 1 FROM proven_accounts WHERE installation = ?1)",
                       {installation, UnixSeconds() - UnprovenSeconds});
}

void DeviceService::Sweep()
{
    // Each installation is looked at once, on its second day; one whose proofs go later goes with them.
    const std::int64_t now = UnixSeconds();
    const std::int64_t dayOld = now - UnprovenSeconds;
    m_Database.Transaction([&] {
        // A clock that stepped back leaves times that have not come yet: they count from now, or an installation
        // made then would stay for as long as the clock went back.
        m_Database.Execute("UPDATE installations SET created = ?1 WHERE created > ?1", {now});
        m_Database.Execute("UPDATE installations SET used = ?1 WHERE used > ?1", {now});
        m_Database.Execute("DELETE FROM installations WHERE created > ? AND created <= ? AND NOT EXISTS "
                           "(SELECT 1 FROM proven_accounts WHERE installation = installations.id)",
                           {std::min(m_CheckedUpTo, dayOld), dayOld});
        m_Database.Execute("DELETE FROM proven_accounts WHERE installation IN "
                           "(SELECT id FROM installations WHERE used < ?)",
                           {now - UnusedSeconds});
        m_Database.Execute("DELETE FROM installations WHERE used < ?", {now - UnusedSeconds});
    });
    // Wherever the clock goes, those made up to a day before it have been looked at, and none made later.
    m_CheckedUpTo = dayOld;
}

int DeviceService::SpendRegistration(std::span<const Allowance> allowances)
{
    // Counted in the database, so that it outlasts a restart, like a per-minute allowance: a day's registrations at
    // once, and then one more each time that a day's share of a day has passed.
    const std::int64_t now = UnixMilliseconds();
    std::int64_t wait = 0;
    std::vector<std::int64_t> wholeAt;
    m_Database.Transaction([&] {
        // Allowances that are whole again are forgotten, so that the table holds only those spent in the last day.
        m_Database.Execute("DELETE FROM registration_allowances WHERE whole_at <= ?", {now});
        for (const Allowance& allowance : allowances) {
            const std::int64_t share =
                std::chrono::milliseconds(std::chrono::days(1)).count() / std::max(1, allowance.PerDay);
            const std::int64_t whole = share * allowance.PerDay;
            const auto stored = m_Database.First(
                "SELECT whole_at, spent_at FROM registration_allowances WHERE origin = ?", {allowance.Key});
            // What was spent at the last registration, less what has come back since. A clock that stepped back
            // since gives nothing back, and takes nothing either: what is spent comes back from now on.
            const std::int64_t spent =
                stored ? std::max<std::int64_t>(0, stored->Integer(0) - std::max(now, stored->Integer(1))) : 0;
            if (stored && stored->Integer(1) > now) {
                m_Database.Execute("UPDATE registration_allowances SET whole_at = ?, spent_at = ? WHERE origin = ?",
                                   {now + spent, now, allowance.Key});
            }
            wait = std::max(wait, spent + share - whole);
            wholeAt.push_back(now + spent + share);
        }
        // Taken only when every allowance has room, so that one that refuses leaves the others as they were.
        if (wait > 0) {
            return;
        }
        for (std::size_t index = 0; index < allowances.size(); ++index) {
            m_Database.Execute("REPLACE INTO registration_allowances VALUES (?, ?, ?)",
                               {allowances[index].Key, wholeAt[index], now});
        }
    });
    return wait > 0 ? static_cast<int>(std::max<std::int64_t>(1, (wait + 999) / 1000)) : 0;
}

bool DeviceService::IsProven(std::string_view installation, std::string_view account) const
{
    return m_Database
        .First("SELECT 1 FROM proven_accounts WHERE installation = ? AND account = ?", {installation, account})
        .has_value();
}

std::string DeviceService::ExpectedToken(const std::string& installation, const std::string& input) const
{
    // A token does not say whose it is, so it is worked out in advance and looked up.
    return Digest("CV_V1 " + ToBase64(ToHex(HmacSha1(m_Tokens.DeriveSecret(installation), input))));
}

} // namespace Pipstone
