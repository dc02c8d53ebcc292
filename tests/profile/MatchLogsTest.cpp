/*
 * Checks the logs of rounds and scores that go to the game's server: the exact JSON they carry,
 * the check value that guards a score, and a real sending to a test server. The first two tests
 * look at the body alone, while the last signs in first and waits for the request to succeed.
 */
#include "profile/logs/MatchLogs.h"

#include "base/CheckValues.h"
#include "base/JsonValue.h"
#include "platform/Settings.h"
#include "platform/SocialLogin.h"
#include "profile/Player.h"
#include "services/webapi/GameServicesTracker.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using MatchLogsTest = GameTest;

TEST_F(MatchLogsTest, ARoundIsLoggedInItsWireForm)
{
    // An adversary type of 5 goes out as 0, a player who is not the first as `player_type` 2, and
    // points that were not set as 0. The comparison is with the whole text, so the order of the
    // members counts too.
    const LogRoundService log({.Seed = -7,
                               .GameType = MatchType::RemoteFriend,
                               .GameMode = DominoMode::Block,
                               .AdvType = static_cast<EAdvType>(5),
                               .IsP1 = false,
                               .Success = true,
                               .P1Points = 12,
                               .P1Hand = "[6:6][6:3]",
                               .P2Hand = "[1:0]",
                               .BoneyardDrawCount = 3});
    EXPECT_EQ(log.GetData(), R"({"success":true,"seed":-7,"game_type":2,"game_mode":1,"adversary_type":0,)"
                             R"("player_type":2,"boneyard_draw_count":3,"player1_points":12,"player2_points":0,)"
                             R"("player1_hand":"[6:6][6:3]","player2_hand":"[1:0]"})");
    EXPECT_TRUE(log.IsNew());
    EXPECT_FALSE(LogRoundService().IsNew());
}

TEST_F(MatchLogsTest, AScoreIsCheckedOverTheTimeThatIsSent)
{
    Player::AddExperience(60);
    // A time of 0 is sent as 1000. The check value has to be made from that same 1000, or it would
    // not match the time beside it in the body.
    const LogScoreService log({.Success = true, .AdvType = EAdvType::Faker, .Time = 0, .FirebaseID = "someone"});
    const Json body = ParseJson(log.GetData()).value();
    EXPECT_EQ(body.size(), 24U);
    EXPECT_EQ(body["time"], 1000);
    EXPECT_EQ(body["registerid"], CheckValues(Settings::Integer).OfScore(0, true, 1000));
    EXPECT_EQ(body["adversary"], 2);
    // The 60 points of experience added above put the player on level 3.
    EXPECT_EQ(body["player_level"], 3);
    EXPECT_EQ(body["fireb_id"], "someone");
}

TEST_F(MatchLogsTest, AScoreShowsOurServerWhoIsSignedInWhenItIsSent)
{
    const TestServer server;
    Settings::Set("Server", server.Url());
    GameServicesTracker::Initialize("en", "device", "Pipstone", "1.0", "origin.example");
    // Nobody was signed in before, so only the ID token can tell the server that this device is the account's.
    const SocialLoginResult login = Await(LogInSocially({.Name = "Otter", .Passphrase = "open sesame"}));
    ASSERT_TRUE(Await(FirebaseAuth::SignInWithCredential(login.AccessToken)).Succeeded);

    // Held by a shared pointer, as the answer comes in later frames, after `SendRequest` has
    // returned.
    const auto log = std::make_shared<LogScoreService>(
        ScoreLog{.Success = true, .Time = 5000, .FirebaseID = FirebaseAuth::CurrentUserId()});
    bool isComplete = false;
    log->SendRequest([&](BaseServiceRequest&) { isComplete = true; });
    // Stepping the game lets the callback run. The result type means nothing before that.
    ASSERT_TRUE(StepUntil([&] { return isComplete; }));
    EXPECT_EQ(log->ResultType, ServiceRequestResultType::Success);
}

} // namespace
} // namespace Pipstone
