#pragma once

#include "platform/Http.h"
#include "profile/achievements/PlayerAchievement.h"

namespace Pipstone {

struct AccountToken;

/// The body is empty unless the call was `Ok`.
struct FunctionResult {
    bool Ok = false;
    std::string Body;
    /// The server judged the call itself wrong, and would refuse the same one again.
    bool IsRefused = false;
};

/// The profile's pending changes, as they are uploaded. -1 and the empty text mean unchanged.
struct ReportData {
    int Coins = -1;
    int Victories = 0;
    std::string Country;
    int Portrait = -1;
    std::int64_t EarnedXP = -1;
    std::int64_t XP = -1;
    std::vector<int> Portraits;
    std::vector<int> Backgrounds;
    std::vector<int> Bones;
    /// The check value is set by the upload, and so is the identifier unless it is given.
    std::string ID;
    std::string CS;
    std::string GlobalStats;
    std::string DrawStats;
    std::string BlockStats;
    std::string FivesStats;
    std::vector<PlayerAchievement> Achievements;
    int RevealUses = -1;

    void Describe(JsonArchive& json);
};

/// A player's report of an issue.
struct ReportLog {
    std::string Email;
    std::string Name;
    std::string AppVersion;
    std::string Description;
    std::string Log;

    void Describe(JsonArchive& json);
};

/// Calls the backend's functions on behalf of the signed-in user. An error status or a lost connection is not retried,
/// and nothing throws.
class BaseFirebaseFunction {
protected:
    static Task<FunctionResult> TryGet(const std::string& route);
    /// `postData`, if any, travels as the form field "data".
    static Task<FunctionResult> TryPost(const std::string& route, const std::string& postData = {});
};

struct GenInvitationFunction : BaseFirebaseFunction {
    /// A new invitation of the account, which rewards it alone. Speaks for that account alone.
    static Task<FunctionResult> GenInvitation(const std::string& account);
};

struct UseInvitationFunction : BaseFirebaseFunction {
    static Task<FunctionResult> UseInvitation(const std::string& code);
};

struct GetPlayerRewards : BaseFirebaseFunction {
    /// Confirms the rewards that the game has kept for the account, which the server hands out until then, and asks
    /// which of `asked` it has settled. Speaks for that account alone.
    static Task<FunctionResult> GetRewards(const std::string& account, const std::vector<std::string>& received,
                                           const std::vector<std::string>& asked = {});
};

struct GetUserInfoFunction : BaseFirebaseFunction {
    /// The server's copy of the profile. With an account, speaks for that account alone; otherwise for whoever is
    /// signed in when it goes.
    static Task<FunctionResult> GetUserInfo(std::optional<std::string> account = std::nullopt);
};

struct MigrationStateFunction : BaseFirebaseFunction {
    static Task<FunctionResult> GetStatus(const std::string& oldID);
};

struct ReportDataFunction : BaseFirebaseFunction {
    /// Speaks for the account `id` alone, whose identifier also enters the check value. `report.ID` names the upload,
    /// and a retry carries the same one, which the server counts once; a report without one gets a new one.
    static Task<FunctionResult> ReportData(Pipstone::ReportData report, const std::string& id);
    /// The same for the account of the token, whoever is signed in.
    static Task<FunctionResult> ReportData(Pipstone::ReportData report, const AccountToken& token);
};

struct ReportLogFunction : BaseFirebaseFunction {
    static Task<FunctionResult> ReportData(const ReportLog& report) { return TryPost("/reportLog", ToJson(report)); }
};

} // namespace Pipstone
