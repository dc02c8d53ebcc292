#include "online/backend/CloudFunctions.h"

#include "base/CheckValues.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "platform/CloudMessaging.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

constexpr int MaxAttempts = 3;
constexpr Seconds RetryPause = 250ms;

/// With an account, the call speaks for it alone: nothing goes once another has signed in.
Task<FunctionResult> Call(HttpMethod method, std::string route, std::string form,
                          std::optional<std::string> account = std::nullopt)
{
    const HttpRequest request{.Method = method, .Url = Settings::Text("FunctionsUrl") + route, .Body = std::move(form)};
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const TokenRefresh refresh = attempt == 1 ? TokenRefresh::IfExpired : TokenRefresh::Forced;
        const std::optional<std::string> token =
            co_await (account ? FirebaseAuth::TokenOf(*account, refresh) : FirebaseAuth::TokenAsync(refresh));
        if (!token) {
            break;
        }
        HttpResponse response = co_await FirebaseAuth::SendWithToken(request, *token);
        if (response.IsSuccess()) {
            co_return FunctionResult{.Ok = true, .Body = std::move(response.Body)};
        }
        if (!response.HasAnswer() || response.Status >= 400) {
            Log::Warning("[FirebaseFunction] {}: {}", route.substr(0, route.find('?')), response.Describe());
            co_return FunctionResult{.IsRefused = Http::IsRefusal(response.Status)};
        }
        co_await Delay(RetryPause);
    }
    co_return FunctionResult();
}

} // namespace

void ReportData::Describe(JsonArchive& json)
{
    json.Field("Coins", Coins);
    json.Field("Victories", Victories);
    json.Field("Country", Country);
    json.Field("Portrait", Portrait);
    json.Field("EarnedXP", EarnedXP);
    json.Field("XP", XP);
    json.Field("Portraits", Portraits);
    json.Field("Backgrounds", Backgrounds);
    json.Field("Bones", Bones);
    json.Field("ID", ID);
    json.Field("CS", CS);
    json.Field("GlobalStats", GlobalStats);
    json.Field("DrawStats", DrawStats);
    json.Field("BlockStats", BlockStats);
    json.Field("FivesStats", FivesStats);
    json.Field("Achievements", Achievements);
    json.Field("RevealUses", RevealUses);
}

void ReportLog::Describe(JsonArchive& json)
{
    json.Field("Email", Email);
    json.Field("Name", Name);
    json.Field("AppVersion", AppVersion);
    json.Field("Description", Description);
    json.Field("Log", Log);
}

Task<FunctionResult> BaseFirebaseFunction::TryGet(const std::string& route)
{
    return Call(HttpMethod::GET, route, {});
}

Task<FunctionResult> BaseFirebaseFunction::TryPost(const std::string& route, const std::string& postData)
{
    return Call(HttpMethod::POST, route, postData.empty() ? "" : "data=" + PercentEncode(postData));
}

Task<FunctionResult> UseInvitationFunction::UseInvitation(const std::string& code)
{
    return TryPost("/useInvitation?id=" + PercentEncode(code));
}

Task<FunctionResult> GetPlayerRewards::GetRewards(const std::string& account, const std::vector<std::string>& received,
                                                  const std::vector<std::string>& asked)
{
    return Call(HttpMethod::GET, "/getRewards" + CloudMessaging::ConfirmingQuery(received, asked), {}, account);
}

Task<FunctionResult> GetUserInfoFunction::GetUserInfo(std::optional<std::string> account)
{
    return Call(HttpMethod::GET, "/getUserInfo", {}, std::move(account));
}

Task<FunctionResult> MigrationStateFunction::GetStatus(const std::string& oldID)
{
    return TryGet("/getMigrationStatus?oldID=" + PercentEncode(oldID));
}

Task<FunctionResult> ReportDataFunction::ReportData(Pipstone::ReportData report, const std::string& id)
{
    if (report.ID.empty()) {
        report.ID = SecureRandomHex(16);
    }
    report.CS = CheckValues(Settings::Integer)
                    .OfReport({.Coins = report.Coins,
                               .Victories = report.Victories,
                               .Portraits = report.Portraits,
                               .Backgrounds = report.Backgrounds,
                               .Bones = report.Bones,
                               .ReportID = report.ID,
                               .UserID = id});
    return Call(HttpMethod::POST, "/reportData", "data=" + PercentEncode(ToJson(report)), id);
}

} // namespace Pipstone
