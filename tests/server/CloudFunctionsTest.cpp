/*
 * Calls the server's account routes as a game would and checks the replies: profile uploads,
 * invitations and their rewards, account moves, the operator's coins and short links. Where
 * something must outlast the process, a test kills and starts the server, so that the next answer
 * cannot come from memory. Several tests also open the server's database file themselves, to age
 * or count rows or to leave what an earlier build would have left. The tests of rewards and gifts
 * share one parameterized fixture and run once for each of the two routes.
 */
#include "base/Hash.h"
#include "base/Text.h"
#include "server/BackendTest.h"
#include "server/storage/Database.h"
#include "support/ServerFile.h"

#include <set>

namespace Pipstone {
namespace {

using namespace testing;

using CloudFunctionsTest = BackendTest;

Json Achievement(int type, int state, int value)
{
    return {{"AchievementType", type}, {"State", state}, {"CurrentValue", value}};
}

TEST_F(CloudFunctionsTest, AllNeedAnIdToken)
{
    // These calls carry no authorization header, and the missing token has to be noticed before
    // anything else about the request, so even unknown codes and empty bodies must give 401 rather
    // than 400 or 404.
    for (const char* route :
         {"GET /getUserInfo", "POST /reportData", "GET /getRewards", "GET /genInvitation", "POST /useInvitation?id=a",
          "GET /getMigrationStatus?oldID=a", "POST /reportLog", "POST /createRoom?v=1&m=0",
          "POST /joinRoom?v=1&rid=AAAAA", "POST /links", "POST /push/take"}) {
        EXPECT_EQ(Call(route).Status, 401) << route;
    }
    const User ann = SignUp("Ann");
    // The form decodes to {"Log": "a"}, where the plus sign stands for the space. The second body
    // has a valid token but no JSON in it, so its 400 is about the body alone.
    EXPECT_EQ(CallAs(ann, "POST /reportLog", "data=%7B%22Log%22%3A+%22a%22%7D").Status, 200);
    EXPECT_EQ(CallAs(ann, "POST /reportLog", "data=nonsense").Status, 400);
}

// The two uploads differ in every member so that each merge rule shows in the final profile, which
// is read only after a restart, a repeated upload and two refused ones.
TEST_F(CloudFunctionsTest, ReportsMergeIntoTheProfileAndSurviveAKill)
{
    const User ann = SignUp("Ann");
    EXPECT_EQ(UserInfo(ann)["Coins"], 1000);
    EXPECT_EQ(UserInfo(ann)["Portrait"], 0);

    const Json first = {{"ID", "first"},
                        {"Coins", 350},
                        {"Victories", 2},
                        {"Country", "pt"},
                        {"XP", 90},
                        {"Portrait", 4},
                        {"Bones", {1, 2}},
                        {"DrawStats", R"({"GamesWon":5})"},
                        {"Achievements", {Achievement(0, 3, 10), Achievement(1, 1, 12), Achievement(9, 1, 2)}}};
    EXPECT_EQ(Report(ann, first), 200);
    // Coins take the latest value, even 0. Victories add up, 2 + 1 = 3. XP keeps the higher value,
    // 90. An empty country and a portrait of -1 change nothing. Bones become the union of both
    // lists, as text. The draw statistics with 5 games won outlive those with 4. Achievements
    // merge by type: type 0 keeps state 3 over 2 and type 1 keeps 12 over 3, but type 9 takes the
    // later 0 over 2.
    EXPECT_EQ(Report(ann, {{"Coins", 0},
                           {"Victories", 1},
                           {"Country", ""},
                           {"XP", 10},
                           {"Portrait", -1},
                           {"Bones", {2, 3}},
                           {"DrawStats", R"({"GamesWon":4})"},
                           {"Achievements", {Achievement(0, 2, 10), Achievement(1, 1, 3), Achievement(9, 1, 0)}}}),
              200);
    Server.Kill();
    Server.Start();
    // The upload with the ID "first" was taken before the kill. It is answered 200 again, so that
    // a game that missed the answer can stop sending, but it must not count twice: victories would
    // become 5 and coins 350.
    EXPECT_EQ(Report(ann, first), 200);
    // Neither refused upload may leave a part of itself behind. Both carry 9999 coins, which would
    // show in the comparison below, where coins are still 0.
    EXPECT_EQ(Report(ann, {{"Coins", 9999}, {"CS", "forged"}}), 400);
    EXPECT_EQ(Report(ann, {{"Coins", 9999}, {"GlobalStats", "not JSON"}}), 400);

    const Json expected = {{"Coins", 0},
                           {"Victories", 3},
                           {"Country", "pt"},
                           {"XP", 90},
                           {"Portrait", 4},
                           {"Bones", {"1", "2", "3"}},
                           {"DrawStats", R"({"GamesWon":5})"},
                           {"Achievements", {Achievement(0, 3, 10), Achievement(1, 1, 12), Achievement(9, 1, 0)}}};
    // Not const, because indexing a missing member of a const Json is undefined, while here it
    // gives null and fails the comparison under that member's name.
    Json profile = UserInfo(ann);
    for (const auto& member : expected.items()) {
        EXPECT_EQ(profile[member.key()], member.value()) << member.key();
    }
}

TEST_F(CloudFunctionsTest, AnInvitationCountsOncePerNewPlayerAndItsRewardIsHandedOutOnce)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    const std::string use = "POST /useInvitation?id=" + CallAs(ann, "GET /genInvitation").Body;
    EXPECT_EQ(CallAs(bob, "POST /useInvitation?id=unknown").Body, "ignored");
    // The whole list is built before the loop starts, so Bobby is already tied to Bob when the
    // code is first used. Ann's use of her own code, Bob's second use and Bobby's, being the same
    // player, earn nothing. Bob and Cy count, which makes two rewards, though all five calls are
    // answered 200.
    for (const User& user : {ann, bob, bob, SignInSocially("Bobby", bob), SignUp("Cy")}) {
        EXPECT_EQ(CallAs(user, use).Status, 200);
    }
    Server.Kill();
    Server.Start();

    // Without a "received" parameter the rewards are given up as they are handed out, so the
    // second call finds none.
    EXPECT_THAT(Parsed(CallAs(ann, "GET /getRewards"))["List"], SizeIs(2));
    EXPECT_EQ(CallAs(ann, "GET /getRewards").Body, R"({"List":[]})");
}

TEST_F(CloudFunctionsTest, AnInvitationRewardsIdentifierTellsNobodyWhoJoined)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    const std::string use = "POST /useInvitation?id=" + CallAs(ann, "GET /genInvitation").Body;
    ASSERT_EQ(CallAs(bob, use).Body, "ok");
    // An empty "received" says that the game confirms what it gets but has nothing to confirm yet.
    // The reward therefore stays and can be listed again below.
    const Json list = Parsed(CallAs(ann, "GET /getRewards?received="))["List"];
    ASSERT_THAT(list, SizeIs(1));
    const std::string reward = list[0]["ID"];
    // Ann knows Bob's account, and a guess of it must not match her reward.
    EXPECT_NE(reward, ToHex(Sha256(bob.ID)).substr(0, 16));
    EXPECT_THAT(reward, SizeIs(16));
    // The identifier has to be the same after a restart, or a game could not recognise a reward
    // that it already has.
    Server.Kill();
    Server.Start();
    EXPECT_EQ(Parsed(CallAs(ann, "GET /getRewards?received="))["List"], list);

    // A reward that the build before named by that digest is still handed out and confirmed under it, and Bob's
    // joining counts no second time under the new name.
    const std::string before = ToHex(Sha256(bob.ID)).substr(0, 16);
    {
        // The block closes this second connection to the file before the server is called again.
        Database database(Server.DataFolder() + "/pipstone.db");
        database.Execute("UPDATE handouts SET id = ? WHERE id = ?", {before, reward});
    }
    EXPECT_EQ(CallAs(bob, use).Body, "ignored");
    // Confirming the new identifier removes nothing, since the waiting row now bears the old one.
    // The next call confirms that one and empties the list, and the last finds it settled.
    EXPECT_EQ(Parsed(CallAs(ann, "GET /getRewards?received=" + reward))["List"],
              Json::parse(R"([{"ID":")" + before + R"("}])"));
    EXPECT_THAT(Parsed(CallAs(ann, "GET /getRewards?received=" + before))["List"], IsEmpty());
    EXPECT_THAT(Parsed(CallAs(ann, "GET /getRewards?received=&settled=" + before))["Settled"], ElementsAre(before));
}

TEST_F(CloudFunctionsTest, WhetherAnInvitationRewardStillWaitsIsToldOnlyToTheAccountsThatItCanGoTo)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    ASSERT_EQ(CallAs(bob, "POST /useInvitation?id=" + CallAs(ann, "GET /genInvitation").Body).Body, "ok");
    // Bob, or someone who once saw Ann's list, may know the identifier.
    const std::string reward = Parsed(CallAs(ann, "GET /getRewards?received="))["List"][0]["ID"];
    // The "settled" parameter asks about identifiers, and the answer names those that are handed
    // out to no account any more. An empty answer thus means that the reward still waits. The
    // empty "received" keeps the question from confirming anything.
    const auto waits = [&](const User& user) {
        const Json answer = Parsed(CallAs(user, "GET /getRewards?received=&settled=" + reward));
        return answer["Settled"].empty();
    };
    const User eve = SignUp("Eve");
    // Ann's social account, which her reward moves to if it takes her profile.
    const User annie = SignInSocially("Annie", ann);
    const User eves = SignInSocially("Evelyn", eve);

    EXPECT_FALSE(waits(eve));
    EXPECT_FALSE(waits(eves));
    // Bob's joining earned the reward, but it can never go to him, so he is answered as for an
    // unknown identifier.
    EXPECT_FALSE(waits(bob));
    EXPECT_TRUE(waits(ann));
    // The move makes Annie's account one that the reward can go to, while Ann's stays one: her
    // game may not have heard that the move was made.
    ASSERT_EQ(CallAs(annie, "GET /getMigrationStatus?oldID=" + ann.ID).Body, "migrated");
    EXPECT_TRUE(waits(ann));
    EXPECT_TRUE(waits(annie));
    EXPECT_FALSE(waits(eve));
    // Signing in beside Ann's social account links Eve to it, but Eve was never handed the reward.
    SignInSocially("Annie", eve);
    EXPECT_FALSE(waits(eve));

    // Annie's confirmation settles the reward for Ann's account as well.
    EXPECT_THAT(Parsed(CallAs(annie, "GET /getRewards?received=" + reward))["List"], IsEmpty());
    EXPECT_FALSE(waits(ann));
    EXPECT_FALSE(waits(annie));
}

/// The two routes that hand out what a game must keep: the rewards for invited friends, and the operator's gifts.
struct Handout {
    // Method and path without a query, since the fixture's helpers append their own.
    const char* Route;
    // The member of the answer that holds the items. The fixture also tells the two routes apart
    // by it.
    const char* List;
    // The member of an item that holds its identifier. The two routes spell it differently, "ID"
    // and "id".
    const char* ID;
    /// The answer's list of what the server has settled of what was asked about.
    const char* Settled;
    /// How the server's table names it.
    const char* Kind;
};

// Runs each of its tests against both routes, which must keep the same promises. Ann has exactly
// two items waiting when a test body begins, and the tests count on that number.
class KeptUntilConfirmedTest : public BackendTest, public testing::WithParamInterface<Handout> {
protected:
    /// Gives Ann two things to collect.
    void SetUp() override
    {
        // Compared as a string_view because two plain character pointers would be compared by
        // address. A failed assertion in here ends the setup and skips the test body.
        if (GetParam().List == std::string_view("messages")) {
            ASSERT_TRUE(Server.GiveCoins("Ann", 500));
            ASSERT_TRUE(Server.GiveCoins("Ann", 300));
            return;
        }
        const std::string use = "POST /useInvitation?id=" + CallAs(Ann, "GET /genInvitation").Body;
        for (const char* name : {"Bob", "Cy"}) {
            ASSERT_EQ(CallAs(SignUp(name), use).Body, "ok");
        }
    }

    /// The identifiers handed out, after confirming `received`.
    std::vector<std::string> Collect(const User& user, const std::optional<std::string>& received)
    {
        // The three cases differ. No value sends no parameter, as a game that does not confirm,
        // and the items are gone once handed out. An empty text confirms nothing and leaves them
        // waiting. Identifiers joined by commas are confirmed first, and the answer lists what is
        // left.
        const std::string route = GetParam().Route + (received ? "?received=" + *received : "");
        const Json answer = Parsed(CallAs(user, route));
        std::vector<std::string> ids;
        for (const Json& item : answer[GetParam().List]) {
            ids.push_back(item[GetParam().ID]);
        }
        return ids;
    }

    /// Which of `asked` the server tells the player that it hands out to no account any more.
    Json Settled(const User& user, const std::vector<std::string>& asked)
    {
        return Parsed(CallAs(user, std::string(GetParam().Route) + "?received=&settled=" + Join(asked, ",")))
            .value(GetParam().Settled, Json());
    }

    // Signed up while the fixture is constructed, after the base class has its server and before
    // SetUp, which needs her account.
    User Ann = SignUp("Ann");
};

TEST_P(KeptUntilConfirmedTest, AGameThatConfirmsIsHandedEachThingUntilItConfirmsIt)
{
    const std::vector<std::string> ids = Collect(Ann, "");
    ASSERT_THAT(ids, SizeIs(2));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Collect(Ann, ""), ids);
    // Only the player's own are confirmed, and nothing that is unknown.
    EXPECT_THAT(Collect(SignUp("Eve"), ids[0] + "," + ids[1]), IsEmpty());
    // An unknown identifier and the empty one after the comma are passed over without an error.
    EXPECT_EQ(Collect(Ann, "unknown,"), ids);

    EXPECT_THAT(Collect(Ann, ids[0]), ElementsAre(ids[1]));
    Server.Kill();
    Server.Start();
    // Repeating a confirmation is harmless, as when a game missed the answer to it.
    EXPECT_THAT(Collect(Ann, ids[0]), ElementsAre(ids[1]));
    EXPECT_THAT(Collect(Ann, ids[0] + "," + ids[1]), IsEmpty());
    EXPECT_THAT(Collect(Ann, std::nullopt), IsEmpty());
}

TEST_P(KeptUntilConfirmedTest, AGameIsToldWhichOfTheItemsThatItAsksAboutAreHandedOutToNoOneAnyMore)
{
    const std::vector<std::string> ids = Collect(Ann, "");
    ASSERT_THAT(ids, SizeIs(2));
    // Each call also confirms the first item, and the answer covers what is in "received" as well
    // as what is in "settled". Eve asks about the second item only and is still told of both,
    // while Ann, who names the first in both places, finds it listed once.
    const auto settled = [&](const User& user, const std::string& asked) {
        return Parsed(CallAs(user, std::string(GetParam().Route) + "?received=" + ids[0] + "&settled=" + asked))
            .value(GetParam().Settled, Json());
    };
    // What the call confirms, what waits for its player, and what was never known. Another player, whose call
    // confirms nothing, hears of what waits for Ann what they would hear of anything unknown.
    EXPECT_EQ(settled(Ann, ids[1] + ",unknown," + ids[0]), Json::array({ids[0], "unknown"}));
    EXPECT_EQ(settled(SignUp("Eve"), ids[1]), Json::array({ids[0], ids[1]}));
    // A game that does not ask is answered as before.
    EXPECT_FALSE(Parsed(CallAs(Ann, std::string(GetParam().Route) + "?received=")).contains(GetParam().Settled));

    // Only so many are looked up in one call.
    std::vector<std::string> many;
    // None of these identifiers is known, so without a limit each would be named as settled. The
    // size of 200 therefore shows the limit itself.
    for (int id = 0; id < 250; ++id) {
        many.push_back("many" + std::to_string(id));
    }
    EXPECT_THAT(settled(Ann, Join(many, ",")), SizeIs(200));
}

TEST_P(KeptUntilConfirmedTest, WhatAGameWasHandedIsSaidToWaitToEachAccountThatMayKeepItsReceiptWhereverItMoved)
{
    const std::vector<std::string> ids = Collect(Ann, "");
    ASSERT_THAT(ids, SizeIs(2));
    // Ann moves to her social account, which many others sign in beside, and from there to another. Her game may
    // have heard neither answer and ask as Ann, or the first and ask as Annie.
    const User annie = SignInSocially("Annie", Ann);
    ASSERT_EQ(CallAs(annie, "GET /getMigrationStatus?oldID=" + Ann.ID).Body, "migrated");
    std::vector<User> beside;
    // The server keeps the latest 20 sign-ins to a social account. With 21 more, Ann's own is
    // pushed out, so what she is told below cannot depend on it.
    for (int device = 0; device < 21; ++device) {
        beside.push_back(SignUp("Device" + std::to_string(device)));
        SignInSocially("Annie", beside.back());
    }
    EXPECT_THAT(Settled(Ann, ids), IsEmpty());
    // Signing in beside her account tells nobody what waits for it.
    EXPECT_THAT(Settled(beside.back(), ids), SizeIs(2));
    const User anna = SignInSocially("Anna", annie);
    ASSERT_EQ(CallAs(anna, "GET /getMigrationStatus?oldID=" + annie.ID).Body, "migrated");
    for (const User& user : {Ann, annie, anna}) {
        EXPECT_THAT(Settled(user, ids), IsEmpty());
    }
    EXPECT_THAT(Settled(SignUp("Eve"), ids), SizeIs(2));

    // After two moves the items are still waiting, under the same identifiers and in the same
    // order.
    EXPECT_EQ(Collect(anna, ""), ids);
    EXPECT_THAT(Collect(anna, ids[0] + "," + ids[1]), IsEmpty());
    for (const User& user : {Ann, annie, anna}) {
        EXPECT_THAT(Settled(user, ids), SizeIs(2));
    }
}

TEST_P(KeptUntilConfirmedTest, WhatMovesOnPastSixteenAccountsUnconfirmedIsSettledForAllOfThem)
{
    const std::vector<std::string> ids = Collect(Ann, "");
    ASSERT_THAT(ids, SizeIs(2));
    const auto holders = [&] {
        // Counts the rows that record which account was handed which item.
        return ServerFile(Server.DataFolder()).Integer("SELECT count(*) FROM handout_holders");
    };
    std::vector<User> moved = {Ann};
    // Signs in to a new social account from the latest one and moves there. The name is made
    // before the list grows, so the first is "Moved1", and afterwards the account moved from is
    // the last but one.
    const auto moveOn = [&] {
        moved.push_back(SignInSocially("Moved" + std::to_string(moved.size()), moved.back()));
        EXPECT_EQ(CallAs(moved.back(), "GET /getMigrationStatus?oldID=" + moved[moved.size() - 2].ID).Body, "migrated");
    };
    while (moved.size() < 16) {
        moveOn();
        // Collecting after each move is what makes the new account one that was handed the items.
        EXPECT_EQ(Collect(moved.back(), ""), ids);
    }
    for (const User& user : moved) {
        EXPECT_THAT(Settled(user, ids), IsEmpty());
    }
    // Sixteen accounts with two items each.
    EXPECT_EQ(holders(), 32);

    // Whichever of their games kept it has it, so none of them is handed it again.
    moveOn();
    EXPECT_THAT(Collect(moved.back(), ""), IsEmpty());
    for (const User& user : moved) {
        EXPECT_THAT(Settled(user, ids), SizeIs(2));
    }
    // The records go together with the items, so that nothing about settled items piles up.
    EXPECT_EQ(holders(), 0);
}

TEST_P(KeptUntilConfirmedTest, WhatTheBuildBeforeHandedOutIsSaidToWaitToTheAccountsThatItWasSaidToWaitTo)
{
    const std::vector<std::string> ids = Collect(Ann, "");
    ASSERT_THAT(ids, SizeIs(2));
    // The server is stopped while its file is changed, because it brings an older file up to date
    // when it starts.
    Server.Kill();
    {
        // Its file knew nothing of whom it had handed out to.
        Database database(Server.DataFolder() + "/pipstone.db");
        // Dropped by name, since SQLite removes along with a table only the triggers that are
        // attached to that table.
        database.Execute("DROP TRIGGER handout_holders_go");
        database.Execute("DROP TABLE handout_holders");
    }
    Server.Start();
    const User annie = SignInSocially("Annie", Ann);
    ASSERT_EQ(CallAs(annie, "GET /getMigrationStatus?oldID=" + Ann.ID).Body, "migrated");
    EXPECT_THAT(Settled(Ann, ids), IsEmpty());
    EXPECT_THAT(Settled(annie, ids), IsEmpty());
    EXPECT_THAT(Settled(SignUp("Eve"), ids), SizeIs(2));
    EXPECT_THAT(Collect(annie, ids[0] + "," + ids[1]), IsEmpty());
    EXPECT_THAT(Settled(Ann, ids), SizeIs(2));
}

TEST_P(KeptUntilConfirmedTest, AGameThatDoesNotConfirmIsHandedEachThingOnce)
{
    EXPECT_THAT(Collect(Ann, std::nullopt), SizeIs(2));
    EXPECT_THAT(Collect(Ann, std::nullopt), IsEmpty());
    // A later call that does confirm cannot bring the items back.
    EXPECT_THAT(Collect(Ann, ""), IsEmpty());
}

TEST_P(KeptUntilConfirmedTest, HundredsWaitingGoOutAPageAtATimeAndEachGoesOnceConfirmed)
{
    // Takes the two items from the setup, so that the counts below are exactly those of the
    // inserted rows.
    Collect(Ann, std::nullopt);
    const auto waiting = [&] { return ServerFile(Server.DataFolder()).Integer("SELECT count(*) FROM handouts"); };
    {
        Database database(Server.DataFolder() + "/pipstone.db");
        database.Execute("WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 450) "
                         "INSERT INTO handouts SELECT 'item' || n, ?, ?, 10, unixepoch() FROM item",
                         {Ann.ID, GetParam().Kind});
    }

    std::set<std::string> handedOut;
    std::vector<std::string> page = Collect(Ann, "");
    // Pages of 100 make five for 450 items: four full ones and one of 50. The limit of ten calls
    // ends the loop if confirmed items kept coming back.
    for (int call = 0; !page.empty() && call < 10; ++call) {
        EXPECT_LE(page.size(), 100U);
        handedOut.insert(page.begin(), page.end());
        // Confirms the page just received and fetches the next one in the same call.
        page = Collect(Ann, Join(page, ","));
    }
    // A set drops repeats, so 450 means that every item was handed out at least once.
    EXPECT_THAT(handedOut, SizeIs(450));
    EXPECT_EQ(waiting(), 0);

    // A game that does not confirm keeps what it is handed, a page at a time.
    Collect(Ann, std::nullopt);
    {
        Database database(Server.DataFolder() + "/pipstone.db");
        database.Execute("WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 150) "
                         "INSERT INTO handouts SELECT 'again' || n, ?, ?, 10, unixepoch() FROM item",
                         {Ann.ID, GetParam().Kind});
    }
    EXPECT_THAT(Collect(Ann, std::nullopt), SizeIs(100));
    EXPECT_THAT(Collect(Ann, std::nullopt), SizeIs(50));
    EXPECT_EQ(waiting(), 0);
}

TEST_P(KeptUntilConfirmedTest, WhatNoGameConfirmsGoesAfterHalfAYear)
{
    const std::vector<std::string> fresh = Collect(Ann, "");
    {
        Database database(Server.DataFolder() + "/pipstone.db");
        // One item is put a day past the limit and the other a day or more short of it, at 86,400
        // seconds to the day.
        database.Execute("UPDATE handouts SET given = unixepoch() - ? WHERE id = ?", {181 * 86400, fresh[0]});
        database.Execute("UPDATE handouts SET given = unixepoch() - ? WHERE id = ?", {179 * 86400, fresh[1]});
    }
    EXPECT_THAT(Collect(Ann, ""), ElementsAre(fresh[1]));

    // A player who never comes back does not keep theirs for ever either.
    const User dan = SignUp("Dan");
    // Reads the file instead of calling as Dan, since the point is that his old items go without
    // any call of his.
    const auto dansWaiting = [&] {
        return ServerFile(Server.DataFolder())
            .Text("SELECT group_concat(id) FROM handouts WHERE account = ?", {dan.ID});
    };
    {
        Database database(Server.DataFolder() + "/pipstone.db");
        database.Execute("INSERT INTO handouts VALUES ('gone', ?1, ?2, 10, unixepoch() - ?3), "
                         "('kept', ?1, ?2, 10, unixepoch() - ?4)",
                         {dan.ID, GetParam().Kind, 400 * 86400, 179 * 86400});
    }
    // Ann's call and the restart both give the server an occasion to clear old rows, and the test
    // does not care which of them does it.
    Collect(Ann, "");
    Server.Kill();
    Server.Start();
    EXPECT_EQ(dansWaiting(), "kept");
}

// The list's name becomes the end of each test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(, KeptUntilConfirmedTest,
                         testing::Values(Handout{"GET /getRewards", "List", "ID", "Settled", "reward"},
                                         Handout{"POST /push/take", "messages", "id", "settled", "gift"}),
                         [](const auto& handout) { return std::string(handout.param.List); });

TEST_F(CloudFunctionsTest, OnlyOnesOwnAccountIsMigratedAndNeverOverAnEstablishedOne)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    Report(ann, {{"Coins", 111}});
    Report(bob, {{"Coins", 222}});
    // A refused move is answered 200 too, so only the coins tell whether the profile was taken
    // over.
    const auto coinsAfterMigrating = [&](const User& to, const User& from) {
        EXPECT_EQ(CallAs(to, "GET /getMigrationStatus?oldID=" + from.ID).Status, 200);
        return UserInfo(to)["Coins"];
    };

    const User social = SignInSocially("Otter", ann);
    // Ann signed in to this social account and Bob did not, so his 222 coins stay out and it keeps
    // the 1000 of a new account. Ann's 111 are then taken.
    EXPECT_EQ(coinsAfterMigrating(social, bob), 1000);
    EXPECT_EQ(coinsAfterMigrating(social, ann), 111);
    // Bob is now signed in beside the same account, but it already holds Ann's profile, and his
    // must not replace it.
    EXPECT_EQ(coinsAfterMigrating(SignInSocially("Otter", bob), bob), 111);
    EXPECT_EQ(UserInfo(ann)["Coins"], 111);
}

TEST_F(CloudFunctionsTest, TheOperatorsCoinsReachTheirPlayerOnce)
{
    const User ann = SignUp("Ann");
    EXPECT_TRUE(Server.GiveCoins("Ann", 500));
    // The operator names players by display name, and a name that nobody has is reported as a
    // failure.
    EXPECT_FALSE(Server.GiveCoins("Nobody", 500));

    EXPECT_EQ(CallAs(SignUp("Bob"), "POST /push/take").Body, R"({"messages":[]})");
    const Json messages = Parsed(CallAs(ann, "POST /push/take"))["messages"];
    ASSERT_THAT(messages, SizeIs(1));
    // The amount travels as text, not as a number.
    EXPECT_EQ(messages[0]["data"], Json({{"givecoins", "500"}}));
    EXPECT_EQ(CallAs(ann, "POST /push/take").Body, R"({"messages":[]})");
}

TEST_F(CloudFunctionsTest, GiftsFromOlderServersAreStillHandedOut)
{
    const User ann = SignUp("Ann");
    Server.Kill();
    {
        // Before gifts had identifiers, and before they were kept for a limited time.
        Database database(Server.DataFolder() + "/pipstone.db");
        // The first table has no identifiers, so the server must give that gift one of 16
        // characters. The second has them, and its gift must keep its own, which a game may
        // already have noted.
        database.Execute("CREATE TABLE coin_gifts (account TEXT NOT NULL, coins INTEGER NOT NULL)");
        database.Execute("INSERT INTO coin_gifts VALUES (?, 250)", {ann.ID});
        database.Execute("CREATE TABLE gifts (id TEXT PRIMARY KEY, account TEXT NOT NULL, coins INTEGER NOT NULL)");
        database.Execute("INSERT INTO gifts VALUES ('0123456789abcdef', ?, 300)", {ann.ID});
    }
    Server.Start();
    const Json messages = Parsed(CallAs(ann, "POST /push/take?received="))["messages"];
    ASSERT_THAT(messages, SizeIs(2));
    EXPECT_EQ(messages[0]["data"]["givecoins"], "250");
    EXPECT_THAT(std::string(messages[0]["id"]), SizeIs(16));
    EXPECT_EQ(messages[1], Json::parse(R"({"id":"0123456789abcdef","data":{"givecoins":"300"}})"));
}

TEST_F(CloudFunctionsTest, RewardsFromBeforeTheyWaitedAmongTheHandoutsAreStillHandedOut)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    Server.Kill();
    {
        Database database(Server.DataFolder() + "/pipstone.db");
        // Bob is the one who joined and Ann the one who invited him. No handout is written, so the
        // server has to make it from this row when it starts.
        database.Execute("INSERT INTO invited VALUES (?, ?, 0)", {bob.ID, ann.ID});
    }
    Server.Start();
    const Json list = Parsed(CallAs(ann, "GET /getRewards?received="))["List"];
    ASSERT_THAT(list, SizeIs(1));
    EXPECT_THAT(std::string(list[0]["ID"]), SizeIs(16));
    // A second start finds the handout already made and must neither add another nor rename it.
    Server.Kill();
    Server.Start();
    EXPECT_EQ(Parsed(CallAs(ann, "GET /getRewards?received="))["List"], list);
}

TEST_F(CloudFunctionsTest, ShortLinksLeadOnlyToTheGame)
{
    const User ann = SignUp("Ann");
    // Writing the JSON with dump escapes line breaks, so the last link below reaches the server
    // intact inside a valid body.
    const auto shorten = [&](const std::string& link) {
        return CallAs(ann, "POST /links", Json{{"link", link}}.dump());
    };

    const std::string link = Parsed(shorten("pipstone://link/room=AC3DE"))["shortLink"];
    ASSERT_THAT(link, testing::StartsWith(Server.Url() + "/l/"));
    // Cuts the server's own address off, which leaves a path such as /l/ and the code. The call
    // has no token, as whoever opens a link may have no account.
    const WireReply redirect = Call("GET " + link.substr(Server.Url().size()));
    EXPECT_EQ(redirect.Status, 302);
    // The line break at the end is part of the check: nothing may follow the link in that header
    // line.
    EXPECT_THAT(redirect.Headers, testing::HasSubstr("Location: pipstone://link/room=AC3DE\r\n"));

    EXPECT_EQ(Call("GET /l/unknown").Status, 404);
    // The game's address appears here but not at the beginning, and a link that merely contains it
    // must be refused.
    EXPECT_EQ(shorten("https://example.org/pipstone://link/").Status, 400);
    // This one begins correctly, but its line break would add a header line of its own to the
    // redirect.
    EXPECT_EQ(shorten("pipstone://link/\r\nSet-Cookie: a").Status, 400);
}

} // namespace
} // namespace Pipstone
