/*
 * Answers the game's routes for logs, scores, the leaderboard and the list of more games. Each
 * handler first has `DeviceService` authorize the request. Those that take logs then spend an
 * upload of the installation, and ask for proof of sign-in when the body names an account. A score
 * also has to match its check value and, if it is a win, fit the account's allowance of wins,
 * before the win and the log are written in one transaction.
 */
#include "server/webapi/GameService.h"

#include "base/CheckValues.h"
#include "base/CountryCodes.h"
#include "base/JsonValue.h"
#include "base/Text.h"
#include "server/OperatorFiles.h"
#include "server/accounts/Accounts.h"
#include "server/profiles/Portraits.h"
#include "server/profiles/ProfileService.h"
#include "server/storage/Database.h"
#include "server/storage/UploadedLogs.h"
#include "server/webapi/DeviceService.h"

namespace Pipstone {
namespace {

constexpr int RandomOnlineMatch = 0;
/// An online match takes minutes, and a game sends the result of each as it ends.
constexpr int WinsAtOnce = 3;
// Counted for each account rather than each installation, so its devices share it: three wins at
// once and then one every two minutes, which is at most 3 + 30 = 33 in the first hour.
constexpr Seconds WinRefill = 2min;

/// The account that a log speaks for. The game names none in its other logs.
struct LoggedUser {
    std::string User;

    void Describe(JsonArchive& json) { json.Field("fireb_id", User); }
};

struct ScoreBody {
    bool Success = false;
    // Not 0, which is `RandomOnlineMatch`: a body without a game type must not pass for an online
    // match.
    int GameType = -1;
    int Time = 0;
    std::string CheckValue;
    std::string CountryCode;
    int Avatar = 0;
    std::string User;
    std::string Name;

    void Describe(JsonArchive& json)
    {
        json.Field("success", Success);
        json.Field("game_type", GameType);
        json.Field("time", Time);
        json.Field("registerid", CheckValue);
        json.Field("country_code", CountryCode);
        json.Field("avatar_id", Avatar);
        json.Field("fireb_id", User);
        json.Field("player_name", Name);
    }
};

struct LeaderboardBody {
    std::string TimeSpan;
    std::string User;
    // A body without a type gets the ranking by wins. `TimeSpan` has no such default, so leaving
    // it out is refused in `GetLeaderboard`.
    std::string Type = "wins";

    void Describe(JsonArchive& json)
    {
        json.Field("time_span", TimeSpan);
        json.Field("uid", User);
        json.Field("type", Type);
    }
};

// `HasProven` also notes the ID token that this request carries, so the first log sent after
// signing in can pass, and later ones pass on the proof that was kept.
void RequireProof(DeviceService& devices, const ServerRequest& request, std::string_view installation,
                  const std::string& user)
{
    if (!devices.HasProven(request, installation, user)) {
        throw Refusal(ReplyStatus::Forbidden, "This device has not signed in as that account");
    }
}

} // namespace

GameService::GameService(Router& router, Database& database, DeviceService& devices, const ProfileService& profiles,
                         const CheckValues& checks)
    : m_Database(database), m_Devices(devices), m_Profiles(profiles), m_Checks(checks), m_Leaderboards(database),
      m_RoundLogs(database, RoundLog), m_AdLogs(database, AdRequestLog), m_ScoreLogs(database, ScoreLog),
      m_Wins(WinsAtOnce, WinRefill)
{
    // Makes the handler for one kind of log. The inner lambda holds `this` and a reference to a
    // member, both of which outlast this constructor, so the service must live for as long as the
    // router may call it.
    const auto storeIn = [this](UploadedLogs& logs) {
        return [this, &logs](const ServerRequest& request) {
            const Installation installation = m_Devices.Authorize(request);
            // Spent before the body is parsed, so a malformed log costs an upload too.
            logs.Allow(installation.ID);
            if (const std::string user = FromJson<LoggedUser>(request.Body).User; !user.empty()) {
                RequireProof(m_Devices, request, installation.ID, user);
            }
            logs.Store(installation.ID, installation.Origin, request.Body);
            return DeviceService::Success();
        };
    };
    // Each kind has its own allowance, so a game that has used up its round logs can still send ad
    // requests.
    router.Add("POST /game/pipstone/log/seedrecord", storeIn(m_RoundLogs));
    router.Add("POST /game/pipstone/log/adrequests", storeIn(m_AdLogs));
    router.Add("POST /game/pipstone/log/score", std::bind_front(&GameService::LogScore, this));
    router.Add("POST /game/pipstone/get/leaderboard", std::bind_front(&GameService::GetLeaderboard, this));
    router.Add("POST /game/pipstone/get/moregames", std::bind_front(&GameService::GetMoreGames, this));
}

ServerReply GameService::LogScore(const ServerRequest& request)
{
    const Installation installation = m_Devices.Authorize(request);
    m_ScoreLogs.Allow(installation.ID);
    const auto score = FromJson<ScoreBody>(request.Body);
    // The check value is worked out from the game type, the result and the time, so these three
    // must reach `OfScore` just as the game sent them.
    if (score.User.empty() || score.CheckValue != m_Checks.OfScore(score.GameType, score.Success, score.Time)) {
        throw Refusal(ReplyStatus::BadRequest, "The user is missing or the check value does not match");
    }
    if (!IsPrintable(score.Name)) {
        throw Refusal(ReplyStatus::BadRequest, "The name holds characters that cannot be shown");
    }
    // Comes before the win is spent, or a device could use up the wins of an account that it never
    // signed in as.
    RequireProof(m_Devices, request, installation.ID, score.User);
    const bool isWin = score.Success && score.GameType == RandomOnlineMatch;
    // Only a win reaches `TrySpend`; a loss or another game type is logged without touching the
    // allowance.
    if (isWin && !m_Wins.TrySpend(score.User)) {
        // The same log sent again is taken once there is room for the win, and the log's upload is still there then.
        m_ScoreLogs.GiveBack(installation.ID);
        // The longer of the two waits, since a retry needs both: 90 s for the win and 0 s for the
        // upload gives 90 s.
        throw TooManyRequests("Too many wins", std::max(m_Wins.SecondsToWaitFor(score.User),
                                                        m_ScoreLogs.SecondsToWaitFor(installation.ID)));
    }

    // The win and its log belong together: when `Store` refuses the document, its exception leaves
    // the transaction and the win is not kept either.
    m_Database.Transaction([&] {
        if (isWin) {
            // What no game could draw is kept as what every game draws for it: the default portrait, or no flag.
            m_Leaderboards.AddWin(score.User,
                                  {.Avatar = IsKnownPortrait(score.Avatar) ? score.Avatar : DefaultPortrait(),
                                   .Name = BoundedName(score.Name),
                                   .CountryCode = IsCountryCode(score.CountryCode) ? score.CountryCode : "",
                                   .Coins = m_Profiles.ProfileOf(score.User).Coins});
        }
        // Last, so that the count of kept logs follows what is committed.
        m_ScoreLogs.Store(installation.ID, installation.Origin, request.Body);
    });
    return DeviceService::Success();
}

ServerReply GameService::GetLeaderboard(const ServerRequest& request) const
{
    // Called for its refusal alone; the ranking does not depend on the installation.
    m_Devices.Authorize(request);
    const auto body = FromJson<LeaderboardBody>(request.Body);
    // Lets through just the two spans and two types, so that below whatever is not "daily" is
    // monthly and whatever is not "wins" is coins. A span of "weekly" stops here.
    if ((body.TimeSpan != "daily" && body.TimeSpan != "monthly") || (body.Type != "wins" && body.Type != "coins")) {
        throw Refusal(ReplyStatus::BadRequest, "There is no such leaderboard");
    }
    const RankingSpan span = body.TimeSpan == "daily" ? RankingSpan::Daily : RankingSpan::Monthly;
    const RankingOrder order = body.Type == "wins" ? RankingOrder::Wins : RankingOrder::Coins;
    return JsonTextReply(ToJson(m_Leaderboards.Get(span, order, body.User)));
}

ServerReply GameService::GetMoreGames(const ServerRequest& request) const
{
    m_Devices.Authorize(request);
    // Read anew for each request, so nothing of the list is held in the service.
    return JsonReply({{"success", true}, {"data", {{"games", ReadOperatorFile("more-games.json", Json::array())}}}});
}

} // namespace Pipstone
