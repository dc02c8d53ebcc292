#pragma once

#include "server/net/Router.h"
#include "server/profiles/StoredProfile.h"
#include "server/storage/UploadedLogs.h"

namespace Pipstone {

class Accounts;
class CheckValues;
class Database;
struct ServerSettings;

/// The cloud functions that fetch, change and migrate a profile, and the one that takes problem reports.
class ProfileService {
public:
    ProfileService(Router& router, const ServerSettings& settings, Database& database, const Accounts& accounts,
                   const CheckValues& checks);

    /// A new player's profile when nothing is stored.
    StoredProfile ProfileOf(std::string_view user) const;

private:
    ServerReply GetUserInfo(const ServerRequest& request) const;
    ServerReply ReportData(const ServerRequest& request);
    ServerReply GetMigrationStatus(const ServerRequest& request);
    ServerReply ReportLog(const ServerRequest& request);

    /// False when the report has been applied before.
    bool NoteReport(std::string_view user, std::string_view reportID);
    void Migrate(std::string_view from, std::string_view to);

    const ServerSettings& m_Settings;
    Database& m_Database;
    const Accounts& m_Accounts;
    const CheckValues& m_Checks;
    UploadedLogs m_ProblemReports;
};

} // namespace Pipstone
