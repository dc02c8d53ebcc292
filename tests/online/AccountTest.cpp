#include "base/Files.h"
#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "online/backend/CloudFunctions.h"
#include "online/backend/FacebookManager.h"
#include "platform/CloudMessaging.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "profile/Player.h"
#include "profile/ServerProfile.h"
#include "profile/rewards/Handouts.h"
#include "profile/rewards/OwedRewards.h"
#include "screens/home/AccountChores.h"
#include "shell/events/GlobalEvents.h"
#include "support/EventRecorder.h"
#include "support/FlakyProxy.h"
#include "support/OnlineTest.h"
#include "support/ScriptedHttpServer.h"
#include "support/WirePeer.h"

namespace Pipstone {
namespace {

using namespace testing;
using enum AnonymousLoginResult;

class AccountTest : public OnlineTest {
protected:
    /// What the home screen does.
    AnonymousLoginResult SignInAndMerge()
    {
        const AnonymousLoginResult result = SignIn();
        if (result == SuccessRegistration) {
            Player::OnRegistered();
        }
        Await(Player::Initialize());
        return result;
    }

    UserInfoData ServerCopy() { return FromJson<UserInfoData>(Await(GetUserInfoFunction::GetUserInfo()).Body); }

    static void WinOnline()
    {
        GameEndedEvent ended;
        ended.PlayerWon = true;
        ended.MatchType = MatchType::RemoteRandom;
        Player::RegisterGameEnd(ended);
    }

    /// Gives the passphrases one after another, and then cancels.
    FacebookManager::Dialog DialogGiving(std::deque<std::string> passphrases, std::string name = "Ada")
    {
        auto left = std::make_shared<std::deque<std::string>>(std::move(passphrases));
        return [this, left, name = std::move(name)](std::string refusal) -> Task<std::optional<SocialCredentials>> {
            m_Refusals.push_back(std::move(refusal));
            if (left->empty()) {
                co_return std::nullopt;
            }
            const SocialCredentials credentials{.Name = name, .Passphrase = left->front()};
            left->pop_front();
            co_return credentials;
        };
    }

    AuthenticationResultType LogInSocially(std::deque<std::string> passphrases, std::string name = "Ada")
    {
        return Await(FacebookManager::Login(DialogGiving(std::move(passphrases), std::move(name))));
    }

    /// Uploads the pending changes to a server that takes them and never answers. Gives the report as it went.
    std::string LoseAnUpload()
    {
        ScriptedHttpServer silent;
        silent.Script("/reportData", {{.Status = ScriptedReply::Silence}});
        Settings::Set("FunctionsUrl", silent.Url());
        Settings::Set("SteppedClockPatienceMs", "300");
        EXPECT_FALSE(Await(Player::ProcessPendingData()));
        Settings::Set("FunctionsUrl", m_Server.Url());
        return PercentDecode(silent.TakeRequests().at(0).Body.substr(std::strlen("data=")));
    }

    int VictoriesOnServer()
    {
        return Json::parse(Await(GetUserInfoFunction::GetUserInfo()).Body).at("Victories").get<int>();
    }

    std::vector<std::string> m_Refusals;
};

TEST_F(AccountTest, ADeviceRegistersOnceAndStaysSignedIn)
{
    m_Server.Kill();
    EXPECT_EQ(FirebaseBridge::State(), FirebaseStateType::Initialized);
    EXPECT_EQ(SignIn(), Failed);

    m_Server.Start();
    EXPECT_EQ(SignInAndMerge(), SuccessRegistration);
    EXPECT_EQ(FirebaseAuth::CurrentUser()->DisplayName, Player::Name());
    EXPECT_EQ(Player::Coins(), Hawk::StartingCoins());
    const std::string user = FirebaseAuth::CurrentUserId();

    RestartOn(m_Server);
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), user);
    EXPECT_TRUE(Await(GetUserInfoFunction::GetUserInfo()).Ok);

    FirebaseAuth::SignOut();
    EXPECT_FALSE(Await(GetUserInfoFunction::GetUserInfo()).Ok);
    EXPECT_EQ(SignIn(), SuccessLogin);
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), user);
}

TEST_F(AccountTest, WhoeverHasOnlyTheIdentifierCannotSignInToTheDevicesAccountNorTakeItsGifts)
{
    EXPECT_EQ(SignInAndMerge(), SuccessRegistration);
    EXPECT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500));

    const std::string email = Device::Identifier() + "@" + Settings::Text("DeviceMailDomain");
    const Json guess = {{"email", email}, {"password", Player::GeneratePassword(Device::Identifier())}};
    const WireReply stranger = WireClient(m_Server.Port())
                                   .Request("POST /identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=K",
                                            guess.dump(), "X-DEVICE-ID: " + Device::Identifier() + "\r\n");
    EXPECT_EQ(Json::parse(stranger.Body).value("/error/message"_json_pointer, ""), "INVALID_PASSWORD");

    // The gift still waits for its player.
    const auto gifts = Await(CloudMessaging::Collect(FirebaseAuth::CurrentUserId(), {}));
    ASSERT_TRUE(gifts.has_value());
    EXPECT_THAT(*gifts, SizeIs(1));
}

TEST_F(AccountTest, AnInstallationFromBeforeThereWereSecretsStillSignsInToItsAccount)
{
    const std::string identifier = "0123456789abcdef0123456789abcdef";
    WriteFileAtomically(DataPath("device-id"), identifier);
    const std::string email = identifier + "@" + Settings::Text("DeviceMailDomain");
    const Json older = {{"email", email}, {"password", Player::GeneratePassword(identifier)}};
    const WireReply created =
        WireClient(m_Server.Port())
            .Request("POST /identitytoolkit.googleapis.com/v1/accounts:signUp?key=K", older.dump());
    ASSERT_EQ(created.Status, 200);

    RestartOn(m_Server);
    EXPECT_EQ(Device::Identifier(), identifier);
    EXPECT_EQ(Device::Secret(), "");
    EXPECT_EQ(SignIn(), SuccessLogin);
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), Json::parse(created.Body)["localId"].get<std::string>());
}

TEST_F(AccountTest, TheMachineShowsThePassOfItsLastSignInAtTheNextOneAfterSigningOut)
{
    EXPECT_EQ(SignInAndMerge(), SuccessRegistration);
    const std::string user = FirebaseAuth::CurrentUserId();
    FirebaseAuth::SignOut();
    ScriptedHttpServer recorder;
    recorder.Script("/accounts:signInWithPassword",
                    {{.Status = 400, .Body = R"({"error":{"code":400,"message":"TOO_MANY_ATTEMPTS_TRY_LATER"}})"}});
    Settings::Set("SignInUrl", recorder.Url());
    SignIn();

    const std::vector<ReceivedRequest> requests = recorder.TakeRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Headers.at("x-device-id"), Device::Identifier());
    // What the server wrote into the pass that it gave at that sign-in: for this account, on this device.
    const auto pass = requests[0].Headers.find("x-device-pass");
    ASSERT_NE(pass, requests[0].Headers.end());
    const std::vector<std::string> parts = Split(pass->second, '.');
    ASSERT_THAT(parts, SizeIs(3));
    std::string claims = ReplaceAll(ReplaceAll(parts[1], "-", "+"), "_", "/");
    claims.append((4 - (claims.size() % 4)) % 4, '=');
    const Json content = Json::parse(FromBase64(claims).value_or("{}"));
    EXPECT_EQ(content.value("aud", ""), "DevicePass");
    EXPECT_EQ(content.value("sub", ""), user + " " + ToHex(Sha256(ToLower(Device::Identifier()))));
}

TEST_F(AccountTest, ANewPlayerWhomTheServerPutsOffComesBackWhenToldAndPlaysOfflineMeanwhile)
{
    const std::string address = Settings::Text("SignInUrl");
    ScriptedHttpServer busy;
    busy.Script("/accounts:signInWithPassword",
                {{.Status = 400, .Body = R"({"error":{"code":400,"message":"EMAIL_NOT_FOUND"}})"}});
    busy.Script("/accounts:signUp", {{.Status = 400,
                                      .Body = R"({"error":{"code":400,"message":"TOO_MANY_ATTEMPTS_TRY_LATER"}})",
                                      .Headers = "Retry-After: 60\r\n"}});
    Settings::Set("SignInUrl", busy.Url());
    const EventRecorder events;
    TaskScope chores;
    const TaskHandle signIn = chores.Run(AccountChores::BeginAuthentication());

    std::vector<double> times;
    std::vector<std::string> actions;
    for (int second = 0; second < 400; ++second) {
        Step(1s);
        for (const std::string& path : busy.TakePaths()) {
            times.push_back(Clock::RealTime().count());
            actions.push_back(path.substr(path.find(':') + 1));
        }
    }
    // Once the account is known to be missing, each try spends one of the address's attempts, and none comes sooner
    // than the server said.
    ASSERT_THAT(actions, SizeIs(AllOf(Ge(5), Le(8))));
    EXPECT_EQ(actions[0], "signInWithPassword");
    EXPECT_THAT(std::vector(actions.begin() + 1, actions.end()), Each(Eq("signUp")));
    for (std::size_t next = 2; next < times.size(); ++next) {
        EXPECT_GE(times[next] - times[next - 1], 60) << next;
    }
    const auto notices = events.Heard<ShowNotification>();
    ASSERT_THAT(notices, SizeIs(1));
    EXPECT_EQ(notices[0].Description, LocalizationKeyEnum::ACCOUNT_LATER);

    Settings::Set("SignInUrl", address);
    EXPECT_TRUE(StepUntil([&] { return !signIn.IsRunning(); }, 10min));
    EXPECT_TRUE(AccountChores::IsSignedIn());
}

TEST_F(AccountTest, ASecretThatCannotBeReadIsKeptAndTheDeviceStaysOffline)
{
    EXPECT_EQ(SignInAndMerge(), SuccessRegistration);
    const std::string account = FirebaseAuth::CurrentUserId();
    const std::string identifier = Device::Identifier();
    const std::string secret = Device::Secret();
    FirebaseAuth::SignOut();
    // Root reads any file, but no folder.
    const std::string secretPath = DataPath("device-secret");
    RemoveFile(secretPath);
    CreateFolders(secretPath);

    RestartOn(m_Server);
    const EventRecorder events;
    TaskScope chores;
    chores.Run(AccountChores::BeginAuthentication());
    Step(30s);
    EXPECT_FALSE(AccountChores::IsSignedIn());
    EXPECT_EQ(Device::Identifier(), identifier);
    EXPECT_EQ(ReadWholeFile(DataPath("device-id")), identifier);
    EXPECT_TRUE(std::filesystem::is_directory(secretPath));
    const auto notices = events.Heard<ShowNotification>();
    ASSERT_THAT(notices, SizeIs(1));
    EXPECT_EQ(notices[0].Description, LocalizationKeyEnum::DEVICE_KEY_UNREADABLE);

    // Once it can be read again, the device is back in its account.
    std::filesystem::remove(secretPath);
    WriteFileAtomically(secretPath, secret);
    RestartOn(m_Server);
    EXPECT_EQ(SignIn(), SuccessLogin);
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), account);
}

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
            Settings::Set("SteppedClockPatienceMs", "300");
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
        Settings::Set("SteppedClockPatienceMs", "300");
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
    for (double previous = Clock::RealTime().count(); waits.size() < turns.size();) {
        Step(1s);
        for (std::size_t request = functions.TakeRequests().size(); request > 0; --request) {
            waits.push_back(Clock::RealTime().count() - std::exchange(previous, Clock::RealTime().count()));
        }
    }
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
        Settings::Set("SteppedClockPatienceMs", "300");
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

TEST_F(AccountTest, MovingToAnotherServerAndBackLosesNothing)
{
    SignInAndMerge();
    Player::UseCoins(300);
    Player::SetPortrait(1);
    WinOnline();
    ASSERT_TRUE(Await(Player::ProcessPendingData()));

    const TestServer friendly;
    RestartOn(friendly);
    EXPECT_EQ(FirebaseAuth::CurrentUser(), nullptr);
    EXPECT_EQ(SignInAndMerge(), SuccessRegistration);
    EXPECT_EQ(Player::Coins(), 700);
    EXPECT_THAT(ServerCopy(), AllOf(Field(&UserInfoData::Coins, 700), Field(&UserInfoData::Portrait, 1),
                                    Field(&UserInfoData::GlobalStats, Not(IsEmpty()))));

    Player::AddCoins(50);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    RestartOn(m_Server);
    EXPECT_EQ(SignInAndMerge(), SuccessLogin);
    EXPECT_EQ(Player::Coins(), 750);
}

TEST_F(AccountTest, AServerThatHasForgottenTheUserSignsThemOut)
{
    SignInAndMerge();
    FirebaseAuth::Restore({.UserId = FirebaseAuth::CurrentUserId(), .RefreshToken = "unknown"});
    const EventRecorder events;

    EXPECT_EQ(Await(FirebaseAuth::TokenAsync()), std::nullopt);
    StepFrames(3);
    EXPECT_EQ(FirebaseAuth::CurrentUser(), nullptr);
    EXPECT_THAT(events.Heard<OnFirebaseLogout>(), SizeIs(1));
}

TEST_F(AccountTest, AnInvitedFriendIsRewardedOnce)
{
    SignInAndMerge();
    WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + Await(GenInvitationFunction::GenInvitation()).Body);

    Await(Player::Initialize());
    Await(Player::Initialize());
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
}

TEST_F(AccountTest, AnInvitationRewardWhoseAnswerIsLostComesAgain)
{
    SignInAndMerge();
    WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + Await(GenInvitationFunction::GenInvitation()).Body);
    FlakyProxy proxy(m_Server.Port());
    Settings::Set("FunctionsUrl", proxy.Url());
    proxy.CutNext(FlakyProxy::Cut::BeforeGame, R"("List":[{"ID")");
    Await(Player::Initialize());
    Await(Player::Initialize());
    EXPECT_EQ(proxy.CutCount(), 1);
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
}

TEST_F(AccountTest, AnInvitationRewardIsKeptOnceHoweverOftenItComesBeforeItsConfirmationArrives)
{
    SignInAndMerge();
    // The confirmation gets no answer, and the game is killed. An older server's reward has no identifier.
    ScriptedHttpServer functions;
    functions.Script("/getUserInfo", {{.Body = "{}"}});
    functions.Script("/getRewards", {{.Body = R"({"List":[{"ID":"r1"},{}]})"}, {.Status = ScriptedReply::Silence}});
    Settings::Set("FunctionsUrl", functions.Url());
    Settings::Set("SteppedClockPatienceMs", "300");
    Await(Player::Initialize());
    RestartOn(m_Server);
    SignIn();

    functions.Script("/getRewards", {{.Body = R"({"List":[{"ID":"r1"}]})"}, {.Body = R"({"List":[]})"}});
    Settings::Set("FunctionsUrl", functions.Url());
    Await(Player::Initialize());
    Await(Player::Initialize());
    EXPECT_THAT(Player::PendingRewards(), SizeIs(2));
    std::vector<std::string> queries;
    for (const ReceivedRequest& request : functions.TakeRequests()) {
        if (request.Path == "/getRewards") {
            queries.push_back(request.Query);
        }
    }
    EXPECT_THAT(queries, ElementsAre("received=", "received=r1", "received=r1", "received=r1"));
}

TEST_F(AccountTest, AnOlderSavesUnconfirmedRewardsAreConfirmedByTheAccountThatTheyComeForAndNoClockForgetsThem)
{
    SignInAndMerge();
    RestartOn(m_Server);
    // An older game kept these without an account. One is handed out again, and the server has settled the other.
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    saved["UnconfirmedRewards"] = {"r1", "r2"};
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    SignIn();
    ScriptedHttpServer functions;
    functions.Script("/getUserInfo", {{.Body = "{}"}, {.Body = "{}"}});
    functions.Script("/getRewards",
                     {{.Body = R"({"List":[{"ID":"r1"}]})"}, {.Body = R"({"List":[]})"}, {.Body = R"({"List":[]})"}});
    Settings::Set("FunctionsUrl", functions.Url());

    Await(Player::Initialize());
    EXPECT_THAT(Player::PendingRewards(), IsEmpty());
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), ElementsAre("r2"));
    // Only the server can tell that it has settled one, and it is not asked for the other.
    Clock::Skip(std::chrono::days(191));
    Await(Player::Initialize());
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), ElementsAre("r2"));
    std::vector<std::string> queries;
    for (const ReceivedRequest& request : functions.TakeRequests()) {
        if (request.Path == "/getRewards") {
            queries.push_back(request.Query);
        }
    }
    EXPECT_THAT(queries, ElementsAre("received=", "received=r1", "received="));
}

/// A player with a social account beside the device's own, as the profile screen signs in and out of it.
class BetweenAccountsTest : public AccountTest {
protected:
    BetweenAccountsTest()
    {
        SignInAndMerge();
        m_Device = FirebaseAuth::CurrentUserId();
        Settings::Set("SteppedClockPatienceMs", "300");
    }

    /// As the profile screen does.
    void SignInSocially(std::string name = "Ada")
    {
        ASSERT_EQ(Await(Player::LogInSocially(DialogGiving({"long enough"}, std::move(name)))), AccountChange::Tried);
        ASSERT_TRUE(FacebookManager::IsUserLogged());
    }

    /// Signs out of the social account without sending anything first, and back to the device's account.
    void SignOutWithoutUploading()
    {
        FacebookManager::Logout();
        ASSERT_EQ(SignIn(), SuccessLogin);
        Await(Player::Initialize());
    }

    /// Collects what is handed out to the signed-in account, as the game does, and gives the worth of what was kept:
    /// the coins of gifts, or the number of rewards. With `Lost` the calls that confirm never reach the server.
    enum class Confirmations { Arrive, Lost };
    int Collect(HandoutKind kind, Confirmations confirmations = Confirmations::Arrive)
    {
        if (kind == HandoutKind::CoinGift) {
            return CollectWith<CloudMessaging::Message>(
                kind, confirmations, &CloudMessaging::Collect, [](const CloudMessaging::Message& message) {
                    return ParseNumber(*message.Data.Find("givecoins")).value_or(0);
                });
        }
        const auto fetch = [](std::string account,
                              std::vector<std::string> received) -> Task<std::optional<std::vector<UserRewardItem>>> {
            const FunctionResult answer = co_await GetPlayerRewards::GetRewards(account, received);
            const std::optional<UserRewardData> rewards = TryFromJson<UserRewardData>(answer.Body);
            co_return rewards ? std::optional(rewards->List) : std::nullopt;
        };
        return CollectWith<UserRewardItem>(kind, confirmations, fetch, [](const UserRewardItem&) { return 1; });
    }
    int CollectGifts(Confirmations confirmations = Confirmations::Arrive)
    {
        return Collect(HandoutKind::CoinGift, confirmations);
    }

    template <class Item>
    int CollectWith(HandoutKind kind, Confirmations confirmations, Handouts::Fetch<Item> fetch,
                    std::function<int(const Item&)> worth)
    {
        const Handouts::Fetch<Item> lossy =
            [confirmations, fetch](std::string account,
                                   std::vector<std::string> received) -> Task<std::optional<std::vector<Item>>> {
            if (confirmations == Confirmations::Lost && !received.empty()) {
                co_return std::nullopt;
            }
            co_return co_await fetch(std::move(account), std::move(received));
        };
        int kept = 0;
        Await(Handouts::Collect<Item>(kind, FirebaseAuth::CurrentUserId(), lossy,
                                      [&](const Item& item) { kept += worth(item); }));
        return kept;
    }

    std::string m_Device;
};

TEST_F(BetweenAccountsTest, AHandoutWhoseConfirmationIsLostIsKeptOnceWhenThePlayerGoesToTheDeviceAndBack)
{
    struct Case {
        HandoutKind Kind;
        std::function<void()> Give;
        int Worth;
    };
    for (const Case& each :
         {Case{HandoutKind::InvitationReward,
               [this] {
                   WirePeer(m_Server.Port())
                       .Call("POST /useInvitation?id=" + Await(GenInvitationFunction::GenInvitation()).Body);
               },
               1},
          Case{HandoutKind::CoinGift, [this] { ASSERT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500)); },
               500}}) {
        SCOPED_TRACE(each.Worth);
        SignInSocially();
        each.Give();
        ASSERT_EQ(Collect(each.Kind, Confirmations::Lost), each.Worth);

        // The server still hands it out to the social account, which must not be paid for it twice.
        SignOutWithoutUploading();
        EXPECT_EQ(Collect(each.Kind), 0);
        SignInSocially();
        EXPECT_EQ(Collect(each.Kind), 0);
        EXPECT_THAT(SavedReceipts(each.Kind), IsEmpty());
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, SigningOutKeepsTheAccountsNewestCoinsForItAndTheDeviceStartsFromItsOwnCopy)
{
    SignInSocially();
    Player::AddCoins(700);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
    EXPECT_EQ(ServerCopy().Coins, 1000);

    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1700);
    EXPECT_EQ(ServerCopy().Coins, 1700);
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(BetweenAccountsTest, ASignInWhoseCopyDidNotComeFetchesItByItselfAndItsChangesGoToIt)
{
    SignInSocially();
    Player::AddCoins(700);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    SignOutWithoutUploading();

    // Back to the social account, whose copy is not answered: the device's balances stay on show, and none of them go.
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    ScriptedHttpServer failing;
    failing.Script("/getUserInfo", {{.Status = 500}});
    Settings::Set("FunctionsUrl", failing.Url());
    Await(Player::Initialize());
    ASSERT_EQ(Player::Coins(), 1000);
    Settings::Set("FunctionsUrl", m_Server.Url());

    EXPECT_TRUE(StepUntil([] { return Player::Coins() == 1700; }, 5min));
    Player::AddCoins(1);
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
    EXPECT_EQ(ServerCopy().Coins, 1701);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, WhatIsOwedToAnAccountIsPaidOnlyIntoIt)
{
    struct Case {
        std::string_view Owed;
        std::function<void()> Owe;
        /// Whatever the game would pay while the device's account is signed in.
        std::function<void()> PayElsewhere;
    };
    OwedRewards::Payee screen;
    for (const Case& each : {Case{"a gift whose screen pays after the sign-out, while the device is owed coins too",
                                  [&screen] {
                                      OwedRewards::OweCoins(505);
                                      screen = OwedRewards::PayeeNow();
                                  },
                                  [&screen] {
                                      OwedRewards::PromiseCoins(300);
                                      OwedRewards::PayCoins(505, screen);
                                  }},
                             Case{"invitation rewards whose screen closed early, paid at the next start",
                                  [] { OwedRewards::PromiseInvitationRewards(0, 1000); },
                                  [this] {
                                      RestartOn(m_Server);
                                      OwedRewards::PayAll();
                                      Await(Player::Initialize());
                                  }}}) {
        SCOPED_TRACE(each.Owed);
        SignInSocially();
        const int social = Player::Coins();
        each.Owe();
        SignOutWithoutUploading();
        const int device = Player::Coins();
        each.PayElsewhere();
        EXPECT_EQ(Player::Coins(), device);
        EXPECT_EQ(ServerCopy().Coins, device);

        SignInSocially();
        OwedRewards::PayAll();
        const int paid = social + (each.Owed.starts_with("a gift") ? 505 : 1000);
        EXPECT_EQ(Player::Coins(), paid);
        ASSERT_TRUE(Await(Player::ProcessPendingData()));
        EXPECT_EQ(ServerCopy().Coins, paid);
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, InvitationRewardsWaitingToBeShownStayWithTheirAccount)
{
    SignInSocially();
    WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + Await(GenInvitationFunction::GenInvitation()).Body);
    Await(Player::Initialize());
    ASSERT_THAT(Player::PendingRewards(), SizeIs(1));

    SignOutWithoutUploading();
    EXPECT_THAT(Player::PendingRewards(), IsEmpty());
    SignInSocially();
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
}

TEST_F(BetweenAccountsTest, AGiftThatMovesToANewSocialAccountIsKeptOnce)
{
    // Whether the answer that says so arrives, or is lost and the question asked again, which the server then answers
    // as one about an account that has moved already.
    for (const bool isAnswerLost : {false, true}) {
        SCOPED_TRACE(isAnswerLost);
        const std::string social = isAnswerLost ? "Bea" : "Ada";
        ASSERT_TRUE(m_Server.GiveCoins(m_Device, 606));
        ASSERT_EQ(CollectGifts(Confirmations::Lost), 606);

        // The server moves the gift to the new account, whose first collection fails.
        FlakyProxy proxy(m_Server.Port());
        if (isAnswerLost) {
            proxy.CutNext(FlakyProxy::Cut::BeforeGame, "migrated");
            Settings::Set("FunctionsUrl", proxy.Url());
        }
        SignInSocially(social);
        Settings::Set("FunctionsUrl", m_Server.Url());
        EXPECT_EQ(proxy.CutCount(), isAnswerLost ? 1 : 0);
        SignOutWithoutUploading();
        EXPECT_EQ(CollectGifts(), 0);
        SignInSocially(social);
        EXPECT_EQ(CollectGifts(), 0);
        EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, AnInvitationRewardThatMovesToANewSocialAccountIsKeptOnce)
{
    WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + Await(GenInvitationFunction::GenInvitation()).Body);
    ScriptedHttpServer lossy;
    lossy.Script("/getUserInfo", {{.Body = "{}"}});
    lossy.Script("/getRewards", {{.Body = Await(GetPlayerRewards::GetRewards(FirebaseAuth::CurrentUserId(), {})).Body},
                                 {.Status = 503}});
    Settings::Set("FunctionsUrl", lossy.Url());
    Await(Player::Initialize());
    ASSERT_THAT(Player::PendingRewards(), SizeIs(1));

    // The server moves the reward to the new account, whose first collection fails.
    Settings::Set("FunctionsUrl", m_Server.Url());
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    lossy.Script("/getUserInfo", {{.Status = 503}});
    Settings::Set("FunctionsUrl", lossy.Url());
    Await(Player::Initialize());
    Settings::Set("FunctionsUrl", m_Server.Url());
    SignOutWithoutUploading();
    SignInSocially();
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), IsEmpty());
}

TEST_F(BetweenAccountsTest, AGiftWhoseConfirmationIsLostIsKeptOnceWhereverTheClockIsSet)
{
    ASSERT_TRUE(m_Server.GiveCoins(m_Device, 700));
    int kept = CollectGifts(Confirmations::Lost);
    for (int jump = 0; jump < 5; ++jump) {
        Clock::Skip(std::chrono::days(191));
        kept += CollectGifts(jump < 4 ? Confirmations::Lost : Confirmations::Arrive);
    }
    EXPECT_EQ(kept, 700);
    EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
}

TEST_F(BetweenAccountsTest, AnUploadUnderWayFinishesForItsAccountWhoeverSignsInMeanwhile)
{
    SignInSocially();
    SignOutWithoutUploading();
    Player::UseCoins(100);
    LoseAnUpload();
    Player::UseCoins(50);

    // The lost upload goes again first; its answer arrives once the social account has signed in.
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "reportData");
    Settings::Set("FunctionsUrl", proxy.Url());
    const TaskHandle upload = ApplicationTasks().Run([]() -> Task<> { co_await Player::ProcessPendingData(); }());
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    proxy.Release();
    ASSERT_TRUE(StepUntil([&] { return !upload.IsRunning(); }, 30s));
    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_EQ(ServerCopy().Coins, 1000);

    Await(Player::Initialize());
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 850);
    EXPECT_EQ(ServerCopy().Coins, 850);
}

TEST_F(BetweenAccountsTest, AGiftAnsweredAfterItsAccountHasLeftAndComeBackIsPaidOnlyIntoItsOwnCopy)
{
    SignInSocially();
    ASSERT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500));
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "push/take");
    Settings::Set("PushUrl", proxy.Url() + "/push/take");
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));

    // Out to the device's account and straight back in: the answer lands before the social account's copy does.
    SignOutWithoutUploading();
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    proxy.Release();
    Step(2s);
    OwedRewards::PayAll();
    EXPECT_EQ(Player::Coins(), 1000);

    Await(Player::Initialize());
    Step(61s);
    OwedRewards::PayAll();
    EXPECT_EQ(Player::Coins(), 1500);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, AGiftForAnAccountThatSignsInWhileTheCollectionWaitsForAnotherCopyShowsItsScreen)
{
    SignInSocially();
    SignOutWithoutUploading();
    ASSERT_TRUE(m_Server.GiveCoins(m_Device, 400));

    // The social account signs in, and the collection waits for its copy, which does not come before the device's
    // account is back, straight, as after a login whose migration failed.
    const FirebaseUser device = *FirebaseAuth::CurrentUser();
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    const EventRecorder events;
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    Step(2s);
    FirebaseAuth::Restore(device);
    Step(2s);
    std::vector<std::string> shown;
    for (const OnDynamicLinkReceived& link : events.Heard<OnDynamicLinkReceived>()) {
        shown.push_back(link.Params.Value);
    }
    EXPECT_THAT(shown, ElementsAre("400"));
}

TEST_F(BetweenAccountsTest, AnOlderSavesUnsentChangesBelongToWhoeverWasSignedInWhenItWasWritten)
{
    SignInSocially();
    Player::AddCoins(401);

    // Updated from a game that kept no owner, whose social session is then refused.
    Restart();
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    for (const char* key : {"Owner", "Account", "HeldForAccounts"}) {
        saved.erase(key);
    }
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    StartServices(m_Server);
    ASSERT_EQ(Player::Coins(), 1401);
    FirebaseAuth::SignOut();
    ASSERT_EQ(SignIn(), SuccessLogin);
    Await(Player::Initialize());
    EXPECT_EQ(Player::Coins(), 1000);
    EXPECT_EQ(ServerCopy().Coins, 1000);

    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1401);
    EXPECT_EQ(ServerCopy().Coins, 1401);
}

TEST(HeldForAccountTest, EachAccountGetsItsOwnBackAndNoneIsForgottenPastTheBound)
{
    PlayerData data;
    data.SwitchAccount("a0");
    for (int account = 0; account < 20; ++account) {
        EXPECT_TRUE(data.CanLeaveAccount());
        data.PendingData.SetCoins(account);
        data.Unpaid = UnpaidPrizes{.Coins = account + 1};
        EXPECT_EQ(data.CanLeaveAccount(), account < 16) << account;
        data.SwitchAccount("a" + std::to_string(account + 1));
        EXPECT_FALSE(data.PendingData.Changed());
        EXPECT_EQ(data.Unpaid->Coins, 0);
    }
    EXPECT_THAT(data.Held, SizeIs(20));

    for (const int account : {0, 1, 19, 3}) {
        EXPECT_TRUE(data.SwitchAccount("a" + std::to_string(account)));
        EXPECT_EQ(data.PendingData.Coins(), account);
        EXPECT_EQ(data.Unpaid->Coins, account + 1);
        data.PendingData.Clear();
        data.Unpaid = UnpaidPrizes{};
    }
    EXPECT_THAT(data.Held, SizeIs(16));
    EXPECT_FALSE(data.SwitchAccount("a20"));
    EXPECT_THAT(data.Held, SizeIs(16));
}

TEST(HeldForAccountTest, ASaveOfThePreviousFormatGivesEachAccountItsOwnRecord)
{
    auto data = FromJson<PlayerData>(R"({"Account":"a","PendingData":{"_Coins":5,"_Changed":true},
        "GiftReceipts":[{"ID":"g1","Account":"a"},{"ID":"g2","Account":"b"},{"ID":"g3","Account":""}],
        "RewardReceipts":[{"ID":"r1","Account":"c"}],
        "HeldForAccounts":[{"Account":"b","Unpaid":{"Coins":7,"RevealUses":0}}]})");
    EXPECT_TRUE(data.IsCopyOf("a"));
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g1"), Field(&HandoutReceipt::ID, "g3")));
    EXPECT_EQ(data.GiftReceipts[0].Claim, ReceiptClaim::Own);
    EXPECT_EQ(data.GiftReceipts[1].Claim, ReceiptClaim::FromBeforeAccounts);
    ASSERT_THAT(data.Held, SizeIs(2));
    EXPECT_THAT(data.Held[0].GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g2")));
    EXPECT_THAT(data.Held[1].RewardReceipts, ElementsAre(Field(&HandoutReceipt::ID, "r1")));

    // Written and read again, it stays as it is.
    data = FromJson<PlayerData>(ToJson(data));
    EXPECT_THAT(data.GiftReceipts, SizeIs(2));
    EXPECT_EQ(data.GiftReceipts[1].Claim, ReceiptClaim::FromBeforeAccounts);
    EXPECT_TRUE(data.SwitchAccount("b"));
    EXPECT_EQ(data.Unpaid->Coins, 7);
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g2")));
    EXPECT_FALSE(data.SwitchAccount("a"));
    EXPECT_EQ(data.PendingData.Coins(), 5);

    // One from before the profile named its owner, and one of no account.
    EXPECT_EQ(FromJson<PlayerData>(R"({"Coins":3})").Owner, ProfileOwner::SignedInWhenSaved);
    EXPECT_EQ(FromJson<PlayerData>(R"({"Account":""})").Owner, ProfileOwner::NoAccountYet);
}

TEST_F(BetweenAccountsTest, AnAccountKeepsThePlayerUntilItsCoinsGoUpWhileTheDeviceHoldsAllThatItCanForOthers)
{
    SignInSocially();
    // Sixteen other accounts have left something unsent here.
    Restart();
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    for (int account = 0; account < 16; ++account) {
        saved["HeldForAccounts"].push_back({{"Account", "other" + std::to_string(account)},
                                            {"PendingData", {{"_Coins", 1100 + account}, {"_Changed", true}}}});
    }
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    StartServices(m_Server);
    Await(Player::Initialize());

    ScriptedHttpServer failing;
    failing.Script("/reportData", {{.Status = 503}});
    Settings::Set("FunctionsUrl", failing.Url());
    Player::AddCoins(250);
    EXPECT_EQ(Await(Player::LogOutSocially()), AccountChange::KeptForUnsent);
    EXPECT_EQ(Await(Player::LogInSocially(DialogGiving({"long enough"}, "Bea"))), AccountChange::Unreachable);
    EXPECT_TRUE(FacebookManager::IsUserLogged());
    EXPECT_EQ(Player::Coins(), 1250);

    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_EQ(Await(Player::LogOutSocially()), AccountChange::Tried);
    EXPECT_FALSE(FacebookManager::IsUserLogged());
    ASSERT_EQ(SignIn(), SuccessLogin);
    Await(Player::Initialize());
    SignInSocially();
    EXPECT_EQ(ServerCopy().Coins, 1250);
}

TEST_F(AccountTest, ASocialLoginCarriesTheProfileOver)
{
    SignInAndMerge();
    Player::UseCoins(1);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    const std::string device = FirebaseAuth::CurrentUserId();

    EXPECT_EQ(LogInSocially({"short"}), AuthenticationResultType::Canceled);
    EXPECT_THAT(m_Refusals, ElementsAre("", "WEAK_PASSWORD"));
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), device);

    EXPECT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    RestartOn(m_Server);
    EXPECT_TRUE(FacebookManager::IsUserLogged());
    EXPECT_NE(FirebaseAuth::CurrentUserId(), device);
    EXPECT_EQ(ServerCopy().Coins, 999);
}

TEST_F(AccountTest, AFailedMigrationReturnsToTheDeviceAccount)
{
    SignInAndMerge();
    const std::string device = FirebaseAuth::CurrentUserId();
    Settings::Set("FunctionsUrl", m_Server.Url() + "/nowhere");

    EXPECT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Error);
    EXPECT_EQ(FirebaseAuth::CurrentUserId(), device);
    EXPECT_FALSE(FacebookManager::IsUserLogged());
}

TEST(ServerProfileTest, ExperienceCollectablesAndStatisticsOnlyGrow)
{
    PlayerData data;
    data.Experience = 90;
    data.GlobalStats = data.DrawStats = {.PlayedGames = 9, .GamesWon = 2};
    const UserInfoData copy{.Bones = {"0", "x", "3"},
                            .GlobalStats = ToJson(PlayerStatistics{.PlayedGames = 2, .GamesWon = 2}),
                            .DrawStats = ToJson(PlayerStatistics{.PlayedGames = 3, .GamesWon = 3}),
                            .BlockStats = "rubbish",
                            .XP = 40};
    copy.MergeInto(data);

    EXPECT_EQ(data.Experience, 90);
    EXPECT_THAT(data.UnlockedBones, ElementsAre(0, 3));
    EXPECT_EQ(data.GlobalStats.PlayedGames, 9);
    EXPECT_EQ(data.DrawStats.PlayedGames, 3);
}

} // namespace
} // namespace Pipstone
