/*
 * Answers the routes that fetch, change and migrate a player's profile or take a log, each for the
 * user that `Authorize` finds in the request. Profiles are kept as JSON text by account. A report
 * passes its check value first, then is noted, merged by `StoredProfile::Apply` and written back
 * in one transaction. An account without a row counts as new, which both the starting profile and
 * the migration build on.
 */
#include "server/profiles/ProfileService.h"

#include "base/CheckValues.h"
#include "server/ServerSettings.h"
#include "server/accounts/Accounts.h"
#include "server/profiles/RewardService.h"
#include "server/storage/Database.h"
#include "server/storage/UploadedLogs.h"

namespace Pipstone {
namespace {

/// A report is repeated right away or never, so the latest few are enough.
constexpr std::int64_t RememberedReports = 100;

} // namespace

ProfileService::ProfileService(Router& router, const ServerSettings& settings, Database& database,
                               const Accounts& accounts, const CheckValues& checks)
    : m_Settings(settings), m_Database(database), m_Accounts(accounts), m_Checks(checks),
      m_ProblemReports(database, ProblemReportLog)
{
    // The handlers hold a plain `this`, so the service must stay where it is for as long as the
    // router may call them.
    router.Add("GET /getUserInfo", std::bind_front(&ProfileService::GetUserInfo, this));
    router.Add("POST /reportData", std::bind_front(&ProfileService::ReportData, this));
    router.Add("GET /getMigrationStatus", std::bind_front(&ProfileService::GetMigrationStatus, this));
    router.Add("POST /reportLog", std::bind_front(&ProfileService::ReportLog, this));
}

StoredProfile ProfileService::ProfileOf(std::string_view user) const
{
    if (const auto row = m_Database.First("SELECT profile FROM profiles WHERE account = ?", {user})) {
        return FromJson<StoredProfile>(row->Text(0));
    }
    // These starting values are not written to the database, so merely fetching a profile does not
    // stop a later migration.
    return {.Coins = m_Settings.StartingCoins, .Portrait = m_Settings.StartingPortrait};
}

ServerReply ProfileService::GetUserInfo(const ServerRequest& request) const
{
    return JsonTextReply(ToJson(ProfileOf(m_Accounts.Authorize(request))));
}

ServerReply ProfileService::ReportData(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    const auto report = FromJson<ProfileReport>(request.FormField("data"));
    const std::string expected = m_Checks.OfReport(CheckedReport::Of(report, user));
    // An empty identifier is refused because `NoteReport` tells repeats by it: a user's second
    // report without one would pass for a repeat of the first.
    if (report.ID.empty() || report.CS != expected) {
        throw Refusal(ReplyStatus::BadRequest, "The check value does not match");
    }

    // `Apply` can throw after the identifier is noted. Sharing a transaction keeps a report from
    // being noted as applied without its profile change. A repeat skips the change but still gets
    // "ok".
    m_Database.Transaction([&] {
        if (NoteReport(user, report.ID)) {
            StoredProfile profile = ProfileOf(user);
            profile.Apply(report);
            m_Database.Execute("REPLACE INTO profiles VALUES (?, ?)", {user, ToJson(profile)});
        }
    });
    return TextReply("ok");
}

ServerReply ProfileService::GetMigrationStatus(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    const std::string oldID = request.QueryField("oldID");
    const bool ownsOldAccount = std::ranges::count(m_Accounts.OriginsOf(user), oldID) > 0;
    const bool isEstablished = m_Database.First("SELECT 1 FROM profiles WHERE account = ?", {user}).has_value();
    // The old account must be among the user's origins, and the user must have no profile yet.
    // `Migrate` stores one, so a second call answers "none".
    if (!ownsOldAccount || isEstablished) {
        return TextReply("none");
    }
    m_Database.Transaction([&] { Migrate(oldID, user); });
    return TextReply("migrated");
}

ServerReply ProfileService::ReportLog(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    m_ProblemReports.Allow(user);
    m_ProblemReports.Store(user, m_Accounts.Find(user).value_or(Account()).Origin, request.FormField("data"));
    return TextReply("ok");
}

bool ProfileService::NoteReport(std::string_view user, std::string_view reportID)
{
    // Zero changed rows mean that the pair was there already. Otherwise the oldest go, so after
    // report 101 the first is forgotten.
    if (m_Database.Execute("INSERT OR IGNORE INTO applied_reports VALUES (?, ?)", {user, reportID}) == 0) {
        return false;
    }
    m_Database.KeepNewest<"applied_reports", "account">(RememberedReports, {user});
    return true;
}

// Expects that `to` has no profile row, and must run inside the caller's transaction, or a failure
// halfway would split the player's data between two accounts.
void ProfileService::Migrate(std::string_view from, std::string_view to)
{
    // The profile is copied, because signing out returns to the old account. What must count only once moves.
    m_Database.Execute("INSERT INTO profiles VALUES (?, ?)", {to, ToJson(ProfileOf(from))});
    // A score that would clash with one that `to` already has stays with `from`.
    m_Database.Execute("UPDATE OR IGNORE scores SET account = ? WHERE account = ?", {to, from});
    m_Database.Execute("UPDATE invitations SET account = ? WHERE account = ?", {to, from});
    m_Database.Execute("UPDATE invited SET inviter = ? WHERE inviter = ?", {to, from});
    RewardService::MoveHandouts(m_Database, from, to);
}

} // namespace Pipstone
