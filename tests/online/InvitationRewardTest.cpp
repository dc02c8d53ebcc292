/*
 * Checks that a reward for an invited friend reaches the player once, whatever is lost between the
 * server and the game. Player::Initialize asks /getRewards for rewards, keeps new ones and
 * confirms them by naming their identifiers in the "received" part of a later query. Identifiers
 * whose account is unknown go into "settled" instead, which asks about them without confirming.
 * The tests lose answers, restart the game or edit its save, then compare the pending rewards, the
 * saved receipts and the exact queries.
 */
#include "online/AccountFixtures.h"

namespace Pipstone {
namespace {

using namespace testing;

TEST_F(AccountTest, AnInvitedFriendIsRewardedOnce)
{
    SignInAndMerge();
    InviteAFriend();

    Await(Player::Initialize());
    Await(Player::Initialize());
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
}

TEST_F(AccountTest, AnInvitationRewardWhoseAnswerIsLostComesAgain)
{
    SignInAndMerge();
    InviteAFriend();
    FlakyProxy proxy(m_Server.Port());
    Settings::Set("FunctionsUrl", proxy.Url());
    // The text picks the answer to lose: the one whose list holds a reward. The server has then
    // handed the reward out, but the game has not seen it and so cannot confirm it.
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
    Await(Player::Initialize());
    RestartOn(m_Server);
    SignIn();

    // The same reward comes back because its confirmation was never answered. The game knows r1
    // from its save, keeps no second copy and confirms it again.
    functions.Script("/getRewards", {{.Body = R"({"List":[{"ID":"r1"}]})"}, {.Body = R"({"List":[]})"}});
    Settings::Set("FunctionsUrl", functions.Url());
    Await(Player::Initialize());
    Await(Player::Initialize());
    // One is r1 and the other is the reward without an identifier, which has nothing to confirm
    // and so never appears in a query.
    EXPECT_THAT(Player::PendingRewards(), SizeIs(2));
    std::vector<std::string> queries;
    // The scripted server outlives the restart, so this list covers both runs. Other paths, such
    // as /getUserInfo, are left out.
    for (const ReceivedRequest& request : functions.TakeRequests()) {
        if (request.Path == "/getRewards") {
            queries.push_back(request.Query);
        }
    }
    EXPECT_THAT(queries, ElementsAre("received=&settled=", "received=r1&settled=", "received=r1&settled=",
                                     "received=r1&settled="));
}

TEST_F(AccountTest, AnOlderSavesUnconfirmedRewardsAreConfirmedByTheAccountThatTheyComeForAndNoClockForgetsThem)
{
    SignInAndMerge();
    RestartOn(m_Server);
    // An older game kept these without an account. One is handed out again, and the server has settled the other.
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    // A bare list of identifiers does not say which account they belong to, so both are first sent
    // as "settled".
    saved["UnconfirmedRewards"] = {"r1", "r2"};
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    SignIn();
    ScriptedHttpServer functions;
    functions.Script("/getUserInfo", {{.Body = "{}"}, {.Body = "{}"}, {.Body = "{}"}});
    functions.Script("/getRewards", {{.Body = R"({"List":[{"ID":"r1"}]})"},
                                     {.Body = R"({"List":[]})"},
                                     {.Body = R"({"List":[]})"},
                                     {.Body = R"({"List":[],"Settled":["r2"]})"}});
    Settings::Set("FunctionsUrl", functions.Url());

    Await(Player::Initialize());
    // Getting r1 again shows that it belongs to this account. It was already kept by the older
    // game, so it is confirmed but not added to the pending rewards.
    EXPECT_THAT(Player::PendingRewards(), IsEmpty());
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), ElementsAre("r2"));
    // Only the server can tell that it has settled one: the other is asked about, never confirmed, and goes once a
    // server that tells says so.
    Clock::Skip(std::chrono::days(191));
    Await(Player::Initialize());
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), ElementsAre("r2"));
    Await(Player::Initialize());
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), IsEmpty());
    std::vector<std::string> queries;
    for (const ReceivedRequest& request : functions.TakeRequests()) {
        if (request.Path == "/getRewards") {
            queries.push_back(request.Query);
        }
    }
    // %2C is the encoded comma between r1 and r2. Once r1 has been confirmed it leaves the
    // queries, while r2 is asked about until an answer lists it under "Settled".
    EXPECT_THAT(queries, ElementsAre("received=&settled=r1%2Cr2", "received=r1&settled=r2", "received=&settled=r2",
                                     "received=&settled=r2"));
}

} // namespace
} // namespace Pipstone
