#include "online/AccountFixtures.h"

namespace Pipstone {
namespace {

using namespace testing;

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
    EXPECT_THAT(gifts->Messages, SizeIs(1));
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
