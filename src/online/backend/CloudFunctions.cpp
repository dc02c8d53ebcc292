/*
 * Sends requests with an account's token to the server's functions and returns the body of a
 * success or a failed result. The public methods only put together a route and a form; Call
 * chooses whose token is used, and CallWith sends the request and makes the further attempts.
 * Reports pass through ReportForm first, which adds an ID and a check value. A caller learns of a
 * failed request from the FunctionResult.
 */
#include "online/backend/CloudFunctions.h"

#include "base/CheckValues.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "platform/CloudMessaging.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"

#include <functional>

namespace Pipstone {
namespace {

constexpr int MaxAttempts = 3;
constexpr Seconds RetryPause = 250ms;

/// Where a call takes the token of each attempt from: the first may be one that is kept, the later ones renewed.
using TokenSource = std::function<Task<std::optional<std::string>>(TokenRefresh)>;

// The parameters are taken by value because the coroutine outlives the caller's temporaries while
// it waits.
Task<FunctionResult> CallWith(HttpMethod method, std::string route, std::string form, TokenSource tokens)
{
    // Built once for all the attempts, so a report keeps the same ID and check value in each, and
    // only the token can change.
    const HttpRequest request{.Method = method, .Url = Settings::Text("FunctionsUrl") + route, .Body = std::move(form)};
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const std::optional<std::string> token =
            co_await tokens(attempt == 1 ? TokenRefresh::IfExpired : TokenRefresh::Forced);
        // Without a token nothing is sent, and the caller gets the same default result as when the
        // attempts run out.
        if (!token) {
            break;
        }
        HttpResponse response = co_await FirebaseAuth::SendWithToken(request, *token);
        if (response.IsSuccess()) {
            co_return FunctionResult{.Ok = true, .Body = std::move(response.Body)};
        }
        if (!response.HasAnswer() || response.Status >= 400) {
            // The log names the route without its query: "/useInvitation?id=AB" becomes
            // "/useInvitation". Where there is no question mark, find gives npos and the whole
            // route stays.
            Log::Warning("[FirebaseFunction] {}: {}", route.substr(0, route.find('?')), response.Describe());
            co_return FunctionResult{.IsRefused = Http::IsRefusal(response.Status)};
        }
        co_await Delay(RetryPause);
    }
    co_return FunctionResult();
}

// Wraps a token already at hand in the task that a TokenSource must return. The coroutine owns its
// copy of the string.
Task<std::optional<std::string>> Kept(std::string token)
{
    co_return token;
}

/// With an account, the call speaks for it alone: nothing goes once another has signed in.
Task<FunctionResult> Call(HttpMethod method, std::string route, std::string form,
                          std::optional<std::string> account = std::nullopt)
{
    // The lambda copies the account, since it is still called after Call has returned. With none
    // given, the token is that of whoever is signed in.
    return CallWith(method, std::move(route), std::move(form), [account](TokenRefresh refresh) {
        return account ? FirebaseAuth::TokenOf(*account, refresh) : FirebaseAuth::TokenAsync(refresh);
    });
}

/// The report as it goes for the account `id`, whose identifier enters the check value.
std::string ReportForm(ReportData report, const std::string& id)
{
    // An ID that the caller has set is kept, so a report sent again can carry the same one.
    if (report.ID.empty()) {
        report.ID = SecureRandomHex(16);
    }
    // Worked out once the ID is settled and before the JSON is written, so that CS goes out with
    // the rest.
    report.CS = CheckValues(Settings::Integer).OfReport(CheckedReport::Of(report, id));
    // Encoded because a bare ampersand or plus sign in the JSON would change how the form is read.
    return "data=" + PercentEncode(ToJson(report));
}

} // namespace

void ReportData::Describe(JsonArchive& json)
{
    // These strings are the keys of the JSON that is sent, so they have to match what the server
    // reads.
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
    // Empty data gives an empty body rather than a bare "data=".
    return Call(HttpMethod::POST, route, postData.empty() ? "" : "data=" + PercentEncode(postData));
}

Task<FunctionResult> GenInvitationFunction::GenInvitation(const std::string& account)
{
    return Call(HttpMethod::GET, "/genInvitation", {}, account);
}

Task<FunctionResult> UseInvitationFunction::UseInvitation(const std::string& code)
{
    // The code travels in the query and the body stays empty. Encoding keeps a code such as A&B in
    // one piece, as A%26B.
    return TryPost("/useInvitation?id=" + PercentEncode(code));
}

Task<FunctionResult> GetPlayerRewards::GetRewards(const std::string& account, const std::vector<std::string>& received,
                                                  const std::vector<std::string>& asked)
{
    return Call(HttpMethod::GET, "/getRewards" + CloudMessaging::ConfirmingQuery(received, asked), {}, account);
}

Task<FunctionResult> GetUserInfoFunction::GetUserInfo(std::optional<std::string> account)
{
    // Without an account this asks about whoever is signed in.
    return Call(HttpMethod::GET, "/getUserInfo", {}, std::move(account));
}

Task<FunctionResult> MigrationStateFunction::GetStatus(const std::string& oldID)
{
    return TryGet("/getMigrationStatus?oldID=" + PercentEncode(oldID));
}

Task<FunctionResult> ReportDataFunction::ReportData(Pipstone::ReportData report, const std::string& id)
{
    // One id serves both the check value and the choice of token, so the report and its sender
    // cannot differ.
    return Call(HttpMethod::POST, "/reportData", ReportForm(std::move(report), id), id);
}

Task<FunctionResult> ReportDataFunction::ReportData(Pipstone::ReportData report, const AccountToken& token)
{
    // A token of its own is not renewed: the next attempt goes with it as well.
    return CallWith(HttpMethod::POST, "/reportData", ReportForm(std::move(report), token.UserId),
                    [idToken = token.IdToken](TokenRefresh) { return Kept(idToken); });
}

} // namespace Pipstone
