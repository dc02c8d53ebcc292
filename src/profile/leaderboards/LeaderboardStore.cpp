/*
 * Fetches the daily and monthly boards from the server, holds the last of each in memory, and
 * places the player in a copy by the locally counted wins before it is emitted. The counts sit in
 * `Hawk::LocalScoreData()` with the month and day they belong to, so `ValidateDate` has to run
 * before they are read or raised. When no dated counts are stored, a calibration takes them over
 * from the server's boards. Board requests wait for a running calibration before they fetch or
 * answer.
 */
#include "profile/leaderboards/LeaderboardStore.h"

#include "base/Future.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Hawk.h"
#include "platform/FirebaseAuth.h"
#include "profile/Player.h"
#include "services/webapi/BaseServiceRequest.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

constexpr Ticks FetchDelay = 5 * TicksPerMinute;
/// The request may stand in the client's queue behind others, and somebody is watching a loading panel.
constexpr Seconds AnswerLimit = 15s;

// Only the year and the month are carried over, so all ticks of one month give the same value and
// can be compared for equality.
Ticks StartOfMonth(Ticks ticks)
{
    const DateTime date = DateTime::FromTicks(ticks);
    return DateTime{.Year = date.Year, .Month = date.Month}.ToTicks();
}

std::string_view SpanName(LeaderboardSpan span)
{
    return span == LeaderboardSpan::Daily ? "Daily" : "Monthly";
}

// Takes the wins from the row marked as the player's. A board without such a row gives 0, which
// calibration then stores as the count.
int WinsOfPlayer(const Leaderboard& board, LeaderboardSpan span)
{
    const auto row = std::ranges::find_if(board.Rows, &LeaderboardItem::Me);
    if (row == board.Rows.end()) {
        return 0;
    }
    Log::Info("{} score found in leaderboard items: {}", SpanName(span), row->Wins);
    return row->Wins;
}

} // namespace

void LeaderboardStore::Initialize()
{
    BaseScriptableStore::Initialize();
    m_DailyLeaderboard.reset();
    m_MonthlyLeaderboard.reset();
    // A stored month of 0 means that the counts were never dated. This must be read before
    // `ValidateDate`, which fills in the month and would make empty counts pass for calibrated
    // ones.
    m_Calibrated = Hawk::LocalScoreData().ActiveMonth != 0;
    ValidateDate();
    CalibrateIfNeeded();
}

void LeaderboardStore::OnDispatch(const FluxEvent& action)
{
    if (action.Is<OnSignedIn>()) {
        CalibrateIfNeeded();
    } else if (const auto* score = action.As<RegisteredScore>()) {
        OnScoreRegistered(*score);
    } else if (action.Is<DailyLeaderboardRequest>()) {
        m_Tasks.Run(OnLeaderboardRequest(LeaderboardSpan::Daily));
    } else if (action.Is<MonthlyLeaderboardRequest>()) {
        m_Tasks.Run(OnLeaderboardRequest(LeaderboardSpan::Monthly));
    }
}

void LeaderboardStore::ValidateDate()
{
    LocalScoreData& counts = Hawk::LocalScoreData();
    const Ticks month = StartOfMonth(Clock::UtcTicks());
    const Ticks day = StartOfDay(Clock::UtcTicks());
    if (counts.ActiveMonth != month) {
        // A new month replaces the whole record, while a new day clears only the daily count: 4
        // today and 20 this month become 0 and 20 on the next day.
        counts = {.ActiveMonth = month, .ActiveDay = day};
    } else if (counts.ActiveDay != day) {
        counts.ActiveDay = day;
        counts.DailyScore = 0;
    }
}

void LeaderboardStore::OnScoreRegistered(const RegisteredScore& registeredScore)
{
    if (registeredScore.MatchType != MatchType::RemoteRandom || !registeredScore.Winner) {
        return;
    }
    // The last win may date from before midnight UTC, so the counts roll over first. Otherwise
    // this win would be added to an old day's count and then be cleared with it.
    ValidateDate();
    LocalScoreData& counts = Hawk::LocalScoreData();
    counts.MonthlyScore = SaturatingAdd(counts.MonthlyScore, 1);
    counts.DailyScore = SaturatingAdd(counts.DailyScore, 1);
    Hawk::ScheduleSave();
}

Task<std::optional<Leaderboard>> LeaderboardStore::GetLeaderboard(LeaderboardSpan span)
{
    if (!FirebaseAuth::CurrentUser()) {
        co_return std::nullopt;
    }
    const std::string body = JsonText({{"time_span", span == LeaderboardSpan::Daily ? "daily" : "monthly"},
                                       {"uid", FirebaseAuth::CurrentUserId()},
                                       {"type", "wins"}});
    const auto request =
        std::make_shared<BaseServiceRequest>(ServiceRoute{.Path = "/game/pipstone/get/leaderboard"}, body);

    // Captured by value, because the answer may come after the time limit, when this coroutine's
    // locals are gone.
    const Future<> answered;
    request->SendRequest([answered](BaseServiceRequest&) { answered.Resolve(); });
    co_await WaitUntil([&] { return answered.IsReady(); }, AnswerLimit);
    // The outcome of the wait is not looked at: after a timeout the body is parsed as it stands,
    // and text that is no board gives nothing.
    co_return TryFromJson<Leaderboard>(request->ResponseBody);
}

void LeaderboardStore::CalibrateIfNeeded()
{
    // Called at start, at sign-in and before each board request, so these tests keep a second
    // calibration from starting beside a running or finished one.
    if (!m_Calibrated && !m_Calibration.IsRunning() && FirebaseAuth::CurrentUser()) {
        m_Calibration = m_Tasks.Run(CalibrateFromServer());
    }
}

Task<> LeaderboardStore::CalibrateFromServer()
{
    std::optional<Leaderboard> daily = co_await GetLeaderboard(LeaderboardSpan::Daily);
    std::optional<Leaderboard> monthly = daily ? co_await GetLeaderboard(LeaderboardSpan::Monthly) : std::nullopt;
    // Calibration needs both boards. If either is missing, wins already counted this month are
    // kept, and only a record without any is wiped.
    if (monthly) {
        CalibrateLocalScores(std::move(*daily), std::move(*monthly));
    } else if (Hawk::LocalScoreData().MonthlyScore == 0) {
        // Stored counts pass for calibrated ones, so leave none, and the next run tries again too.
        Hawk::LocalScoreData() = {};
    }
}

void LeaderboardStore::CalibrateLocalScores(Leaderboard daily, Leaderboard monthly)
{
    // The record is dated before the scores are set. The other way round, a change of day would
    // clear the daily score just taken from the server.
    ValidateDate();
    LocalScoreData& counts = Hawk::LocalScoreData();
    counts.DailyScore = WinsOfPlayer(daily, LeaderboardSpan::Daily);
    counts.MonthlyScore = WinsOfPlayer(monthly, LeaderboardSpan::Monthly);
    if (counts.DailyScore > 0 || counts.MonthlyScore > 0) {
        Hawk::ScheduleSave();
    }
    m_DailyLeaderboard = std::move(daily);
    m_MonthlyLeaderboard = std::move(monthly);
    m_LastDailyFetch = Clock::UtcTicks();
    m_Calibrated = true;
}

Task<> LeaderboardStore::OnLeaderboardRequest(LeaderboardSpan span)
{
    CalibrateIfNeeded();
    co_await WaitUntil([this] { return !m_Calibration.IsRunning(); });

    // A daily board from a calibration at 12:00 answers a request at 12:03, but at 12:05 the
    // server is asked again.
    if (span == LeaderboardSpan::Monthly || !m_DailyLeaderboard || Clock::UtcTicks() - m_LastDailyFetch >= FetchDelay) {
        // A failed fetch leaves the held board in place, so an older board is emitted rather than
        // none.
        if (std::optional<Leaderboard> fetched = co_await GetLeaderboard(span)) {
            HeldBoard(span) = std::move(fetched);
        }
    }
    if (span == LeaderboardSpan::Daily) {
        EmitChanges(DailyLeaderboardRequestResult{.Leaderboard = ProcessLeaderboard(span)});
    } else {
        EmitChanges(MonthlyLeaderboardRequestResult{.Leaderboard = ProcessLeaderboard(span)});
    }
}

std::optional<Leaderboard> LeaderboardStore::ProcessLeaderboard(LeaderboardSpan span)
{
    // This is a copy, so the held board keeps the server's rows and the player is placed afresh,
    // by the current count, for each request.
    std::optional<Leaderboard> board = HeldBoard(span);
    if (board) {
        ValidateDate();
        const LocalScoreData& counts = Hawk::LocalScoreData();
        const int score = span == LeaderboardSpan::Daily ? counts.DailyScore : counts.MonthlyScore;
        board->PlacePlayer(
            {.Avatar = Player::PortraitID(), .Name = Player::Name(), .CountryCode = Player::Country(), .Wins = score});
        Log::Info("Current local {0} score: {1} Rank: {2}", SpanName(span), score, board->Rank);
    }
    return board;
}

std::optional<Leaderboard>& LeaderboardStore::HeldBoard(LeaderboardSpan span)
{
    return span == LeaderboardSpan::Daily ? m_DailyLeaderboard : m_MonthlyLeaderboard;
}

} // namespace Pipstone
