#include "online/AccountFixtures.h"

#include <numeric>

namespace Pipstone {
namespace {

using namespace testing;

TEST_F(AccountTest, ChangesMadeOfflineReachTheServerAtTheNextSignIn)
{
    SignInAndMerge();
    m_Server.Kill();
    Player::UseCoins(650);
    Player::SetCountry("pt");
    WinOnline();
    EXPECT_FALSE(Await(Player::ProcessPendingData()));

    m_Server.Start();
    RestartOn(m_Server);
    Await(Player::Initialize());

    EXPECT_EQ(Player::Coins(), 350);
    EXPECT_FALSE(Player::HasPendingData());
    const UserInfoData copy = ServerCopy();
    EXPECT_EQ(copy.Coins, 350);
    EXPECT_EQ(copy.Country, "pt");
    EXPECT_EQ(copy.XP, 25);
    EXPECT_EQ(FromJson<PlayerStatistics>(copy.GlobalStats).GamesWon, 1);
}

TEST_F(AccountTest, UploadsTakeTurnsAndKeepWhatChangesMeanwhile)
{
    SignInAndMerge();
    ScriptedHttpServer functions;
    functions.Script("/reportData", {{.Body = "ok"}});
    Settings::Set("FunctionsUrl", functions.Url());
    WinOnline();
    WinOnline();
    Player::UseCoins(100);

    ApplicationTasks().Run(Player::ProcessPendingData());
    WinOnline();
    Player::UseCoins(100);
    EXPECT_TRUE(Await(Player::ProcessPendingData()));

    std::vector<std::pair<int, int>> coinsAndVictories;
    for (const ReceivedRequest& request : functions.TakeRequests()) {
        const auto report = FromJson<ReportData>(PercentDecode(request.Body.substr(std::strlen("data="))));
        coinsAndVictories.emplace_back(report.Coins, report.Victories);
    }
    EXPECT_THAT(coinsAndVictories, ElementsAre(Pair(900, 2), Pair(800, 1)));
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(AccountTest, AnUploadWhoseAnswerIsLostGoesAgainAsItWasAndCountsOnce)
{
    SignInAndMerge();
    WinOnline();
    const std::string lost = LoseAnUpload();
    // It reached the server all the same, and only the answer was lost.
    ASSERT_TRUE(Await(ReportDataFunction::ReportData(FromJson<ReportData>(lost), FirebaseAuth::CurrentUserId())).Ok);

    RestartOn(m_Server);
    WinOnline();
    EXPECT_TRUE(Await(Player::ProcessPendingData()));
    EXPECT_EQ(VictoriesOnServer(), 2);
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(AccountTest, AnUploadThatTheServerRefusesGivesWayAndItsChangesGoWithTheNext)
{
    SignInAndMerge();
    ScriptedHttpServer functions;
    Settings::Set("FunctionsUrl", functions.Url());
    struct Case {
        int Status;
        /// The uploads in the order they went, each named by a letter of its own, with the victories it carried.
        std::string Uploads;
        std::vector<int> Victories;
    };
    // Only a refusal of the content itself is final. Anything else may have been counted, so the same upload goes
    // again before what is newer.
    for (const auto& [status, uploads, victories] : {Case{400, "ab", {1, 2}},
                                                     {413, "ab", {1, 2}},
                                                     {401, "aab", {1, 1, 1}},
                                                     {429, "aab", {1, 1, 1}},
                                                     {503, "aab", {1, 1, 1}}}) {
        functions.Script("/reportData", {{.Status = status}, {.Body = "ok"}});
        WinOnline();
        EXPECT_FALSE(Await(Player::ProcessPendingData()));
        WinOnline();
        EXPECT_TRUE(Await(Player::ProcessPendingData()));
        EXPECT_FALSE(Player::HasPendingData());

        std::map<std::string, char> names;
        std::string sent;
        std::vector<int> sentVictories;
        for (const ReceivedRequest& request : functions.TakeRequests()) {
            const auto report = FromJson<ReportData>(PercentDecode(request.Body.substr(std::strlen("data="))));
            sent += names.try_emplace(report.ID, static_cast<char>('a' + names.size())).first->second;
            sentVictories.push_back(report.Victories);
        }
        EXPECT_EQ(sent, uploads) << status;
        EXPECT_EQ(sentVictories, victories) << status;
    }
}

TEST_F(AccountTest, AChangeThatTheServerHasNotTakenGoesAtTheNextStart)
{
    // How the upload of the change ended, if it went at all.
    for (const std::optional<int> status : {std::optional<int>(400), std::optional<int>(503),
                                            std::optional<int>(ScriptedReply::Silence), std::optional<int>()}) {
        SCOPED_TRACE(status.value_or(-2));
        RestartOn(m_Server);
        SignInAndMerge();
        const int coins = Player::Coins() + 500;
        Player::AddCoins(500);
        if (status) {
            ScriptedHttpServer functions;
            functions.Script("/reportData", {{.Status = *status}});
            Settings::Set("FunctionsUrl", functions.Url());
            EXPECT_FALSE(Await(Player::ProcessPendingData()));
        }

        RestartOn(m_Server);
        Await(Player::Initialize());
        EXPECT_EQ(ServerCopy().Coins, coins);
        EXPECT_EQ(Player::Coins(), coins);
        EXPECT_FALSE(Player::HasPendingData());
    }
}

TEST_F(AccountTest, AnUploadThatFailsOnceGoesAgainByItselfAsItWas)
{
    for (const int failure : {503, ScriptedReply::Silence}) {
        SCOPED_TRACE(failure);
        RestartOn(m_Server);
        SignInAndMerge();
        ScriptedHttpServer functions;
        functions.Script("/reportData", {{.Status = failure}, {.Body = "ok"}});
        Settings::Set("FunctionsUrl", functions.Url());
        Player::UseCoins(100);
        EXPECT_FALSE(Await(Player::ProcessPendingData()));

        EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 30s));
        std::set<std::string> reports;
        for (const ReceivedRequest& request : functions.TakeRequests()) {
            reports.insert(FromJson<ReportData>(PercentDecode(request.Body.substr(std::strlen("data=")))).ID);
        }
        EXPECT_THAT(reports, SizeIs(1));
    }
}

TEST_F(AccountTest, AnUploadAnswered503AtAStartGoesAgainByItself)
{
    SignInAndMerge();
    Player::UseCoins(300);
    const std::string copy = Await(GetUserInfoFunction::GetUserInfo()).Body;
    RestartOn(m_Server);
    ScriptedHttpServer functions;
    functions.Script("/getUserInfo", {{.Body = copy}});
    functions.Script("/getRewards", {{.Body = R"({"List":[]})"}});
    functions.Script("/reportData", {{.Status = 503}, {.Body = "ok"}});
    Settings::Set("FunctionsUrl", functions.Url());
    Await(Player::Initialize());
    ASSERT_TRUE(Player::HasPendingData());

    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 30s));
    EXPECT_EQ(Player::Coins(), 700);
}

TEST_F(AccountTest, FailedUploadsAreTriedAgainLaterEachTimeUpToAFewMinutesAndOnlyOnline)
{
    SignInAndMerge();
    ScriptedHttpServer functions;
    functions.Script("/reportData", std::deque<ScriptedReply>(9, {.Status = 503}));
    Settings::Set("FunctionsUrl", functions.Url());
    Player::UseCoins(100);
    EXPECT_FALSE(Await(Player::ProcessPendingData()));
    functions.TakeRequests();

    // Each wait is at least its turn, and has a random part of up to half of it on top, so that the devices that
    // failed together come back apart.
    const std::vector<double> turns = {15, 30, 60, 120, 240, 240};
    std::vector<double> waits;
    // Even the longest waits are over by then: a game that stops trying fails here instead of waiting for ever.
    const double start = Clock::RealTime().count();
    const double end = start + 1.5 * std::accumulate(turns.begin(), turns.end(), 0.0) + 60;
    for (double previous = start; waits.size() < turns.size() && Clock::RealTime().count() < end;) {
        Step(1s);
        for (std::size_t request = functions.TakeRequests().size(); request > 0; --request) {
            waits.push_back(Clock::RealTime().count() - std::exchange(previous, Clock::RealTime().count()));
        }
    }
    ASSERT_THAT(waits, SizeIs(Ge(turns.size())));
    int randomParts = 0;
    for (std::size_t wait = 0; wait < turns.size(); ++wait) {
        EXPECT_THAT(waits[wait], AllOf(Ge(turns[wait] - 1), Le(turns[wait] * 1.5 + 1))) << wait;
        randomParts += waits[wait] > turns[wait] + 2 ? 1 : 0;
    }
    EXPECT_GT(randomParts, 0);

    // Rewards paid meanwhile do not hurry the next try.
    for (int reward = 0; reward < 100; ++reward) {
        Player::AddCoins(1);
        Step(1s);
    }
    EXPECT_THAT(functions.TakeRequests(), SizeIs(Le(1)));

    // Offline it waits, and tries once the device is back.
    Reachability::Force(false);
    for (int second = 0; second < 600; ++second) {
        Step(1s);
    }
    EXPECT_THAT(functions.TakeRequests(), IsEmpty());
    Reachability::Force(true);
    functions.Script("/reportData", {{.Body = "ok"}});
    Step(2s);
    // The upload that failed goes as it was, and then the rewards paid since.
    EXPECT_THAT(functions.TakeRequests(), SizeIs(2));
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(AccountTest, RewardsPaidWhileAnUploadWaitsForItsAnswerDoNotHurryTheNextTry)
{
    // A server that answers at once, and one that takes each upload and never answers: a try that waits for its
    // answer is failing too.
    for (const int failure : {503, ScriptedReply::Silence}) {
        SCOPED_TRACE(failure);
        RestartOn(m_Server);
        SignInAndMerge();
        ScriptedHttpServer functions;
        functions.Script("/reportData", std::deque<ScriptedReply>(50, {.Status = failure}));
        Settings::Set("FunctionsUrl", functions.Url());
        Player::UseCoins(100);
        EXPECT_FALSE(Await(Player::ProcessPendingData()));
        functions.TakeRequests();

        std::vector<double> starts;
        for (int second = 0; second < 400; ++second) {
            if (second % 5 == 0) {
                Player::AddCoins(1);
            }
            Step(1s);
            starts.insert(starts.end(), functions.TakeRequests().size(), Clock::RealTime().count());
        }
        // 15, 30, 60 and 120 s after each failure, and a little more.
        EXPECT_THAT(starts, SizeIs(Le(4)));
        std::vector<double> waits;
        std::adjacent_difference(starts.begin(), starts.end(), std::back_inserter(waits));
        EXPECT_TRUE(std::ranges::is_sorted(waits | std::views::drop(1), std::less_equal())) << PrintToString(starts);
    }
}

TEST_F(AccountTest, APaidRewardGoesUpByItselfSoonAfter)
{
    SignInAndMerge();
    Player::AddCoins(450);
    Player::AddRevealUses(2);
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 20s));
    EXPECT_THAT(ServerCopy(), AllOf(Field(&UserInfoData::Coins, 1450), Field(&UserInfoData::RevealUses, 2)));
}

TEST_F(AccountTest, ADamagedUploadThatWaitsForItsAnswerGivesWayToANewOne)
{
    SignInAndMerge();
    WinOnline();
    LoseAnUpload();
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath(""))) {
        const std::string bytes = ReadWholeFile(entry.path()).value_or("");
        const std::optional<std::string> text = FromBase64(SaveFormat::Shift.Decode(bytes));
        if (text && text->find("UnconfirmedUpload") != std::string::npos) {
            Json profile = Json::parse(*text);
            profile["UnconfirmedUpload"]["Report"] = "{";
            WriteFileAtomically(entry.path(), SaveFormat::Shift.Encode(ToBase64(profile.dump())));
            ++damaged;
        }
    }
    ASSERT_GT(damaged, 0);

    RestartOn(m_Server);
    EXPECT_TRUE(Await(Player::ProcessPendingData()));
    EXPECT_EQ(VictoriesOnServer(), 1);
}

TEST_F(AccountTest, FunctionsRetryOnlyWhatIsNeitherSuccessNorError)
{
    SignInAndMerge();
    ScriptedHttpServer functions;
    Settings::Set("FunctionsUrl", functions.Url());
    for (const auto& [status, requests] : {std::pair(500, 1), {302, 3}}) {
        functions.Script("/useInvitation", {{.Status = status}});
        EXPECT_FALSE(Await(UseInvitationFunction::UseInvitation("a&b")).Ok);
        EXPECT_THAT(functions.TakeRequests(),
                    AllOf(SizeIs(requests), Each(Field(&ReceivedRequest::Query, "id=a%26b"))));
    }

    functions.Script("/getUserInfo", {{.Body = "<html>"}});
    Await(Player::Initialize());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(Player::Coins(), Hawk::StartingCoins());
}

} // namespace
} // namespace Pipstone
