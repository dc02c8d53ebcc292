#include "base/Files.h"
#include "server/BackendTest.h"

namespace Pipstone {
namespace {

using SignInTest = BackendTest;

Json Credentials(const std::string& email, const std::string& password)
{
    return {{"email", email}, {"password", password}};
}

TEST_F(SignInTest, AnAccountAndItsTokensSurviveAKill)
{
    const User ann = SignUp("Ann");
    Identity("update", {{"idToken", ann.IdToken}, {"displayName", "Ann'); DROP TABLE accounts; --"}});
    Server.Kill();
    Server.Start();

    EXPECT_EQ(Identity("signInWithPassword", Credentials("ANN@example.org", "secret"))["localId"], ann.ID);
    Json renewed = Parsed(Call("POST /securetoken.googleapis.com/v1/token?key=K",
                               "grant_type=refresh_token&refresh_token=" + ann.RefreshToken));
    EXPECT_EQ(renewed["user_id"], ann.ID);
    EXPECT_EQ(Identity("lookup", {{"idToken", renewed["id_token"]}})["users"][0]["displayName"],
              "Ann'); DROP TABLE accounts; --");

    const std::string file = Server.DataFolder() + "/pipstone.db";
    EXPECT_THAT(*ReadWholeFile(file) + ReadWholeFile(file + "-wal").value_or(""), testing::HasSubstr("$argon2id$"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms{0600});
}

TEST_F(SignInTest, RefusesWithTheReason)
{
    const User ann = SignUp("Ann");
    const std::vector<std::tuple<std::string, Json, std::string>> cases = {
        {"signUp", Credentials("ann@example.org", "another"), "EMAIL_EXISTS"},
        {"signUp", Credentials("nobody", "secret"), "INVALID_EMAIL"},
        {"signUp", Credentials("bob@example.org", "short"), "WEAK_PASSWORD"},
        {"signUp", {{"email", 7}}, "INVALID_JSON"},
        {"signInWithPassword", Credentials("bob@example.org", "secret"), "EMAIL_NOT_FOUND"},
        {"signInWithPassword", Credentials("ann@example.org", ""), "INVALID_PASSWORD"},
        {"lookup", {{"idToken", ann.IdToken + "A"}}, "INVALID_ID_TOKEN"},
        {"update", {{"idToken", ann.RefreshToken}}, "INVALID_ID_TOKEN"},
        {"signInWithIdp", {{"postBody", "access_token=" + ann.IdToken}}, "INVALID_IDP_RESPONSE"},
    };
    for (const auto& [action, body, reason] : cases) {
        EXPECT_EQ(Identity(action, body)["error"]["message"], reason) << action;
    }

    const TestServer other;
    EXPECT_EQ(WireClient(other.Port())
                  .Request("GET /getUserInfo", "", "Authorization: x-token " + ann.IdToken + "\r\n")
                  .Status,
              401);
}

TEST_F(SignInTest, ASocialNameBelongsToItsFirstPassphraseAndGuessingIsCutOff)
{
    const User first = SignInSocially("Otter", SignUp("Ann"));
    EXPECT_EQ(SignInSocially("OTTER", SignUp("Bob")).ID, first.ID);
    EXPECT_EQ(Identity("lookup", {{"idToken", first.IdToken}})["users"][0]["displayName"], "Ann");

    const auto guess = [&] {
        return Parsed(Call("POST /social/login", R"({"name":"Otter","passphrase":"a guess"})"))["error"]["message"];
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        EXPECT_EQ(guess(), "INVALID_PASSWORD");
    }
    EXPECT_EQ(guess(), "TOO_MANY_ATTEMPTS_TRY_LATER");
}

struct StrictSignInTest : BackendTest {
    StrictSignInTest() : BackendTest({"TokenSeconds=0", "SignInsPerMinute=1"}) {}
};

TEST_F(StrictSignInTest, TokensExpireAndAnAddressCannotTalkItselfIntoMoreAttempts)
{
    EXPECT_EQ(CallAs(SignUp("Ann"), "GET /getUserInfo").Status, 401);
    EXPECT_THAT(Call("POST /social/login", "{}", "X-Forwarded-For: 192.0.2.1\r\n").Body,
                testing::HasSubstr("TOO_MANY"));
}

} // namespace
} // namespace Pipstone
