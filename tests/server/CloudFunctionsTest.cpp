#include "server/BackendTest.h"

namespace Pipstone {
namespace {

using CloudFunctionsTest = BackendTest;

Json Achievement(int type, int state, int value)
{
    return {{"AchievementType", type}, {"State", state}, {"CurrentValue", value}};
}

TEST_F(CloudFunctionsTest, AllNeedAnIdToken)
{
    for (const char* route :
         {"GET /getUserInfo", "POST /reportData", "GET /getRewards", "GET /genInvitation", "POST /useInvitation?id=a",
          "GET /getMigrationStatus?oldID=a", "POST /reportLog", "POST /createRoom?v=1&m=0",
          "POST /joinRoom?v=1&rid=AAAAA", "POST /links", "POST /push/take"}) {
        EXPECT_EQ(Call(route).Status, 401) << route;
    }
    const User ann = SignUp("Ann");
    EXPECT_EQ(CallAs(ann, "POST /reportLog", "data=%7B%22Log%22%3A+%22a%22%7D").Status, 200);
    EXPECT_EQ(CallAs(ann, "POST /reportLog", "data=nonsense").Status, 400);
}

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
    EXPECT_EQ(Report(ann, first), 200);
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
    for (const User& user : {ann, bob, bob, SignInSocially("Bobby", bob), SignUp("Cy")}) {
        EXPECT_EQ(CallAs(user, use).Status, 200);
    }
    Server.Kill();
    Server.Start();

    EXPECT_EQ(CallAs(ann, "GET /getRewards").Body, R"({"List":[{},{}]})");
    EXPECT_EQ(CallAs(ann, "GET /getRewards").Body, R"({"List":[]})");
}

TEST_F(CloudFunctionsTest, OnlyOnesOwnAccountIsMigratedAndNeverOverAnEstablishedOne)
{
    const User ann = SignUp("Ann");
    const User bob = SignUp("Bob");
    Report(ann, {{"Coins", 111}});
    Report(bob, {{"Coins", 222}});
    const auto coinsAfterMigrating = [&](const User& to, const User& from) {
        EXPECT_EQ(CallAs(to, "GET /getMigrationStatus?oldID=" + from.ID).Status, 200);
        return UserInfo(to)["Coins"];
    };

    const User social = SignInSocially("Otter", ann);
    EXPECT_EQ(coinsAfterMigrating(social, bob), 1000);
    EXPECT_EQ(coinsAfterMigrating(social, ann), 111);
    EXPECT_EQ(coinsAfterMigrating(SignInSocially("Otter", bob), bob), 111);
    EXPECT_EQ(UserInfo(ann)["Coins"], 111);
}

TEST_F(CloudFunctionsTest, TheOperatorsCoinsReachTheirPlayerOnce)
{
    const User ann = SignUp("Ann");
    EXPECT_TRUE(Server.GiveCoins("Ann", 500));
    EXPECT_FALSE(Server.GiveCoins("Nobody", 500));

    EXPECT_EQ(CallAs(SignUp("Bob"), "POST /push/take").Body, R"({"messages":[]})");
    EXPECT_EQ(CallAs(ann, "POST /push/take").Body, R"({"messages":[{"data":{"givecoins":"500"}}]})");
    EXPECT_EQ(CallAs(ann, "POST /push/take").Body, R"({"messages":[]})");
}

TEST_F(CloudFunctionsTest, ShortLinksLeadOnlyToTheGame)
{
    const User ann = SignUp("Ann");
    const auto shorten = [&](const std::string& link) {
        return CallAs(ann, "POST /links", Json{{"link", link}}.dump());
    };

    const std::string link = Parsed(shorten("pipstone://link/room=AC3DE"))["shortLink"];
    ASSERT_THAT(link, testing::StartsWith(Server.Url() + "/l/"));
    const WireReply redirect = Call("GET " + link.substr(Server.Url().size()));
    EXPECT_EQ(redirect.Status, 302);
    EXPECT_THAT(redirect.Headers, testing::HasSubstr("Location: pipstone://link/room=AC3DE\r\n"));

    EXPECT_EQ(Call("GET /l/unknown").Status, 404);
    EXPECT_EQ(shorten("https://example.org/pipstone://link/").Status, 400);
    EXPECT_EQ(shorten("pipstone://link/\r\nSet-Cookie: a").Status, 400);
}

} // namespace
} // namespace Pipstone
