/*
 * Drives a running server over HTTP the way installations and players would, and checks what it
 * accepts from whom. Register collects an installation's tokens in three calls, while SignUp,
 * SignInSocially and SignInSociallyFirst give a player. Log and LogScore join the two by sending a
 * player's ID token beside the installation's headers. An accepted log with such a token proves
 * the account to that installation, and later logs for it need no token. The server keeps all of
 * this between calls, so the order of the steps within a test matters.
 */
#include "base/Files.h"
#include "base/Hash.h"
#include "server/BackendTest.h"
#include "support/ServerFile.h"

namespace Pipstone {
namespace {

// The helpers are const and return what they obtain instead of keeping it. A test can therefore
// register one device identifier twice and hold both results, which are two different
// installations to the server.
class WebApiTest : public BackendTest {
protected:
    /// The header lines of an installation's tokens.
    struct Device {
        // Signed over the installation's ID alone. It opens sessions, and it shows at a new
        // registration which installation the game was before.
        std::string DeviceHeader;
        std::string SessionHeader;
        // Begins with the whole of SessionHeader and adds the anonymous user's token line.
        // EachRouteWantsItsOwnTokens cuts it at that length, so the order of the two parts must
        // stay.
        std::string Headers;
        std::string RefreshToken;
    };

    /// An installation of the device, registered with more header lines if any.
    Device Register(const std::string& deviceID, const std::string& headers = {}) const
    {
        Json key = Parsed(Call("POST /auth/registerdevice/", Json{{"device_udid", deviceID}}.dump(), headers));
        // Builds a token line by signing "iid=<InstallationID>" plus the suffix with the
        // installation's secret key, then writing the digest as hex and that hex as Base64. With
        // ID 7 and session 9, the signed texts are "iid=7" for the device header and "iid=7;sid=9"
        // for the session header.
        const auto header = [&](const std::string& suffix) {
            const std::string input = "iid=" + key["InstallationID"].get<std::string>() + suffix;
            return "X-AUTH-TOKEN: CV_V1 " + ToBase64(ToHex(HmacSha1(key["SecretKey"].get<std::string>(), input))) +
                   "\r\n";
        };
        // The three calls depend on each other: the session is opened with the device header, and
        // the anonymous login needs the header that is signed with the new session's ID.
        const std::string session = Parsed(Call("POST /auth/startsession/", "{}", header("")))["SessionID"];
        const std::string sessionHeader = header(";sid=" + session);
        Json login = Parsed(Call("GET /users/getanon", "", sessionHeader));
        return {header(""), sessionHeader,
                sessionHeader + "X-USER-AUTH-TOKEN: " + login["token"].get<std::string>() + "\r\n",
                login["refresh_token"]};
    }

    static std::string IdTokenHeader(const std::string& token) { return "X-ID-TOKEN: " + token + "\r\n"; }

    static Json Score(const std::string& user, int gameType, bool won, int checkedTime = 1000)
    {
        // The body says time 1000 whatever checkedTime is, as only the check value is computed
        // from that. Passing 999 thus gives a report whose check does not match its contents.
        return {{"success", won},       {"game_type", gameType},
                {"time", 1000},         {"fireb_id", user},
                {"player_name", "Ann"}, {"registerid", Checks().OfScore(gameType, won, checkedTime)}};
    }

    /// Sends the user's ID token along, as the game does.
    int LogScore(const Device& device, const User& user, int gameType, bool won, int checkedTime = 1000) const
    {
        return Log(device, "score", Score(user.ID, gameType, won, checkedTime), IdTokenHeader(user.IdToken));
    }

    /// Posts a log of that kind, such as "seedrecord", with more header lines if any.
    int Log(const Device& device, const std::string& kind, const Json& body, const std::string& headers = {}) const
    {
        return Call("POST /game/pipstone/log/" + kind, body.dump(), device.Headers + headers).Status;
    }

    /// The social account of someone who has signed in to nothing else, with more header lines if any.
    User SignInSociallyFirst(const std::string& name, const std::string& headers = {}) const
    {
        // Two steps: the social server's login yields an access token, and the identity service
        // turns that token into an account with its own ID token. Both calls carry the extra
        // headers, so a test can name a device in each.
        const std::string login = Json{{"name", name}, {"passphrase", "open sesame"}}.dump();
        const std::string token = Parsed(Call("POST /social/login", login, headers))["access_token"];
        const std::string body = Json{{"postBody", "access_token=" + token}}.dump();
        Json answer =
            Parsed(Call("POST /identitytoolkit.googleapis.com/v1/accounts:signInWithIdp?key=K", body, headers));
        return {answer["localId"], answer["idToken"], answer["refreshToken"]};
    }

    // Gives the whole answer; the rows are under "leaderboard". The user asked for is the one
    // whose row is marked "me".
    Json MonthlyBoard(const Device& device, const User& user) const
    {
        const Json request = {{"time_span", "monthly"}, {"uid", user.ID}, {"type", "wins"}};
        return Parsed(Call("POST /game/pipstone/get/leaderboard", request.dump(), device.Headers));
    }
};

TEST_F(WebApiTest, EachRouteWantsItsOwnTokens)
{
    const Device device = Register("one");
    const Device other = Register("two");
    // The session of installation "one" with the user token of "two": each half is valid by
    // itself, but they do not belong together.
    const std::string foreignUser = device.SessionHeader + other.Headers.substr(other.SessionHeader.size());
    for (const char* route : {"POST /auth/settracking/", "POST /game/pipstone/get/moregames",
                              "POST /game/pipstone/log/seedrecord", "POST /game/pipstone/log/adrequests"}) {
        EXPECT_EQ(Call(route, "{}", device.Headers).Status, 200) << route;
        for (const std::string& headers : {std::string(), device.DeviceHeader, device.SessionHeader, foreignUser}) {
            EXPECT_EQ(Call(route, "{}", headers).Status, 401) << route;
        }
    }
    // Opening a session takes the device token, and a session's token does not stand in for it.
    // Setting the push token is the opposite case, as it needs a session but no user.
    EXPECT_EQ(Call("POST /auth/startsession/", "{}", device.SessionHeader).Status, 401);
    EXPECT_EQ(Call("POST /auth/settoken/", R"({"push_token":"a"})", device.SessionHeader).Status, 200);

    const std::string refresh = Json{{"refresh_token", device.RefreshToken}}.dump();
    // The refresh token is genuine but belongs to the user of device "one", so the session of
    // "two" cannot spend it.
    EXPECT_EQ(Call("POST /users/refreshauth", refresh, other.SessionHeader).Status, 401);
    // An updated game registers again and keeps its user.
    EXPECT_EQ(Call("POST /users/refreshauth", refresh, Register("one").SessionHeader).Status, 200);
}

TEST_F(WebApiTest, OnlyGenuineOnlineWinsReachTheLeaderboardAndTheySurviveAKill)
{
    const User ann = SignUp("Ann");
    const Device device = Register("Ann");
    EXPECT_EQ(LogScore(device, ann, 0, true), 200);
    EXPECT_EQ(LogScore(device, ann, 0, false), 200);
    // A game of type 1 is accepted like the others but adds no win, and neither does the lost game
    // before it. The next report fails its check, so Ann has one win at this point.
    EXPECT_EQ(LogScore(device, ann, 1, true), 200);
    EXPECT_EQ(LogScore(device, ann, 0, true, 999), 400);
    // The report itself is well formed. It is refused because this installation sends no ID token
    // for Ann and has never sent one.
    EXPECT_EQ(Log(Register("Mallory"), "score", Score(ann.ID, 0, true)), 403);

    const User social = SignInSocially("Otter", ann);
    // Moves Ann's record to the social account. The board below then holds one row instead of two,
    // and its 2 wins are the one from before the move and the one logged next.
    CallAs(social, "GET /getMigrationStatus?oldID=" + ann.ID);
    EXPECT_EQ(LogScore(device, social, 0, true), 200);
    // Kill gives the server no orderly end, so whatever the board shows afterwards must have been
    // stored by the time each log was answered.
    Server.Kill();
    Server.Start();

    const Json request = {{"time_span", "monthly"}, {"uid", social.ID}, {"type", "wins"}};
    EXPECT_EQ(Call("POST /game/pipstone/get/leaderboard", request.dump(), device.Headers).Body,
              R"({"success":true,"leaderboard":[{"rank":1,"avatar":0,"name":"Ann","country_code":"","coins":1000,)"
              R"("wins":2,"me":true}],"rank":1,"index":0,"users_count":1,"last_rank":1})");
}

TEST_F(WebApiTest, ALogSpeaksOnlyForAnAccountThatItsInstallationHasSignedInAs)
{
    const Device mallory = Register("Mallory");
    const User otter = SignInSociallyFirst("Otter");
    const User bob = SignUp("Bob");
    // An ID that belongs to no account. It gets the same 403 as the accounts that exist, so the
    // answer does not tell which IDs are in use.
    const User madeUp{.ID = "0123456789abcdef0123456789ab"};
    for (const User* user : {&otter, &bob, &madeUp}) {
        EXPECT_EQ(Log(mallory, "score", Score(user->ID, 0, true)), 403) << user->ID;
        EXPECT_EQ(Log(mallory, "seedrecord", {{"fireb_id", user->ID}}), 403) << user->ID;
    }
    // Only an ID token proves a sign-in.
    EXPECT_EQ(Log(mallory, "score", Score(otter.ID, 0, true), IdTokenHeader(otter.RefreshToken)), 403);

    const Device phone = Register("phone");
    EXPECT_EQ(Log(phone, "score", Score(otter.ID, 0, true), IdTokenHeader(otter.IdToken)), 200);
    // The proof lasts, as the offline queue may send a log after its player has signed out, and so it does when the
    // game is updated and registers again with the token of its installation.
    EXPECT_EQ(Log(phone, "score", Score(otter.ID, 0, true)), 200);
    // The proof follows the device token shown at registration and not the identifier "phone". The
    // next line registers the same identifier with Mallory's token and inherits nothing.
    EXPECT_EQ(Log(Register("phone", phone.DeviceHeader), "seedrecord", {{"fireb_id", otter.ID}}), 200);
    EXPECT_EQ(Log(Register("phone", mallory.DeviceHeader), "seedrecord", {{"fireb_id", otter.ID}}), 403);
    EXPECT_EQ(Log(mallory, "score", Score(otter.ID, 0, true)), 403);
    // Just the two score logs accepted from the phone count; the refused ones have left no win
    // behind.
    EXPECT_EQ(MonthlyBoard(phone, otter)["leaderboard"][0]["wins"], 2);
}

TEST_F(WebApiTest, WhoeverRegistersUnderADevicesIdentifierSpeaksForNoneOfItsAccounts)
{
    // This header is a plain claim that a caller can write for any device, which is why it must
    // not count as proof.
    const std::string namesPhone = "X-DEVICE-ID: phone\r\n";
    const Device phone = Register("phone");
    const User otter = SignInSociallyFirst("Otter", namesPhone);
    const Json device =
        Parsed(Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp?key=K",
                    Json{{"email", "phone@devices.example"}, {"password", "secret"}}.dump(), namesPhone));
    const User own{.ID = device["localId"], .IdToken = device["idToken"]};
    for (const User* user : {&otter, &own}) {
        // Both accounts become proven for this first installation by their ID tokens. Without this
        // step, the refusals below would not show that a proof stays with one installation.
        EXPECT_EQ(Log(phone, "score", Score(user->ID, 0, true), IdTokenHeader(user->IdToken)), 200) << user->ID;
    }

    // Registers the same identifier without the first installation's device token, so the server
    // sees a stranger.
    const Device stranger = Register("phone");
    for (const User* user : {&otter, &own}) {
        Json score = Score(user->ID, 0, true);
        // The check value is computed from game type, outcome and time, so a changed name leaves
        // it valid. The refusal below is thus about the account, and the name would show on the
        // board if the log got through.
        score["player_name"] = "Mallory";
        EXPECT_EQ(Log(stranger, "score", score), 403) << user->ID;
        EXPECT_EQ(Log(stranger, "seedrecord", {{"fireb_id", user->ID}}), 403) << user->ID;
    }
    // One row for each account, still with the name and the single win that the real phone sent.
    const Json board = MonthlyBoard(phone, otter)["leaderboard"];
    EXPECT_EQ(board.size(), 2);
    for (const Json& row : board) {
        EXPECT_EQ(row["name"], "Ann");
        EXPECT_EQ(row["wins"], 1);
    }
    // A sign-in or a renewal that names the device proves nothing for any installation.
    Call("POST /securetoken.googleapis.com/v1/token?key=K",
         "grant_type=refresh_token&refresh_token=" + otter.RefreshToken, namesPhone);
    EXPECT_EQ(Log(stranger, "seedrecord", {{"fireb_id", otter.ID}}), 403);
}

TEST_F(WebApiTest, AnAccountIsProvenForItsNewestInstallationsAndAnInstallationForItsNewestAccounts)
{
    const User ann = SignUp("Ann");
    std::vector<Device> installations;
    for (int number = 0; number < 60; ++number) {
        installations.push_back(Register("device " + std::to_string(number)));
        // The token proves Ann for each installation in turn. Sixty is more than the server
        // remembers for one account, so the oldest proofs drop out, as the two logs without a
        // token show next.
        EXPECT_EQ(Log(installations.back(), "seedrecord", {{"fireb_id", ann.ID}}, IdTokenHeader(ann.IdToken)), 200);
    }
    EXPECT_EQ(Log(installations.front(), "seedrecord", {{"fireb_id", ann.ID}}), 403);
    EXPECT_EQ(Log(installations.back(), "seedrecord", {{"fireb_id", ann.ID}}), 200);

    // Now the other way round: one installation, already proven for Ann, signs in as 60 more
    // accounts. Again the first is forgotten and the last still counts.
    const Device shared = installations.back();
    std::vector<User> others;
    for (int number = 0; number < 60; ++number) {
        others.push_back(SignUp("Other" + std::to_string(number)));
        EXPECT_EQ(Log(shared, "seedrecord", {{"fireb_id", others.back().ID}}, IdTokenHeader(others.back().IdToken)),
                  200);
    }
    EXPECT_EQ(Log(shared, "seedrecord", {{"fireb_id", others.front().ID}}), 403);
    EXPECT_EQ(Log(shared, "seedrecord", {{"fireb_id", others.back().ID}}), 200);

    // Renewals and sign-ins that name ever new devices note none of them.
    for (int number = 0; number < 100; ++number) {
        const std::string namesDevice = "X-DEVICE-ID: new " + std::to_string(number) + "\r\n";
        Call("POST /securetoken.googleapis.com/v1/token?key=K",
             "grant_type=refresh_token&refresh_token=" + ann.RefreshToken, namesDevice);
    }
    // The two loops with ID tokens proved 120 pairs of account and installation, and the renewals
    // named 100 more devices. At most 16 rows may remain, so the table cannot grow with the number
    // of requests.
    EXPECT_LE(ServerFile(Server.DataFolder()).Integer("SELECT count(*) FROM proven_accounts"), 16);
}

TEST_F(WebApiTest, NamesThatOthersSeeHoldOnlyWhatCanBeShown)
{
    const User ann = SignUp("Ann");
    const Device device = Register("Ann");
    // The refused names hold control characters, marks that change the direction of text, or a
    // line separator. Right-to-left letters and emoji are fine by themselves. The name with a zero
    // byte is given its length, as it would otherwise end after the "A".
    const std::vector<std::pair<std::string, bool>> names = {
        {"Zoë 😀", true},        {"علي", true},        {"O'Neil & co.", true},    {std::string("A\0n", 3), false},
        {"A\an", false},         {"A\rn", false},      {"A\nn", false},           {"A\tn", false},
        {"A\x7Fn\u0085", false}, {"\u202Enna", false}, {"\u202Dnn\u202C", false}, {"\u2066Ann\u2069", false},
        {"A\u2028n", false}};
    for (const auto& [name, isShown] : names) {
        const Json answer = Identity("update", {{"idToken", ann.IdToken}, {"displayName", name}});
        // One comparison serves both outcomes: a refused name is matched against the error's
        // message, an accepted one against the name that comes back unchanged.
        EXPECT_EQ(answer.contains("error") ? answer["error"]["message"] : answer["displayName"],
                  isShown ? name : "INVALID_DISPLAY_NAME")
            << name;
        Json score = Score(ann.ID, 0, true);
        score["player_name"] = name;
        EXPECT_EQ(Log(device, "score", score, IdTokenHeader(ann.IdToken)), isShown ? 200 : 400) << name;
        const Json login = {{"name", "Otter " + name}, {"passphrase", "open sesame"}};
        EXPECT_EQ(Call("POST /social/login", login.dump()).Status, isShown ? 200 : 400) << name;
    }

    // A name that is too long loses whole characters.
    Identity("update", {{"idToken", ann.IdToken}, {"displayName", std::string(63, 'a') + "😀"}});
    EXPECT_EQ(Identity("lookup", {{"idToken", ann.IdToken}})["users"][0]["displayName"], std::string(63, 'a'));
}

TEST_F(WebApiTest, OthersSeeAPlayerAsEveryGameCanDrawThem)
{
    const User ann = SignUp("Ann");
    const Device device = Register("Ann");
    const std::string longName = std::string(63, 'a') + "😀";
    Json score = Score(ann.ID, 0, true);
    // None of these values makes the server refuse the log. The win counts, the name is shortened,
    // and the unusable country and avatar are shown as "" and 0.
    score.update({{"player_name", longName}, {"country_code", "€u"}, {"avatar_id", 999}});
    EXPECT_EQ(Log(device, "score", score, IdTokenHeader(ann.IdToken)), 200);
    EXPECT_EQ(MonthlyBoard(device, ann)["leaderboard"][0],
              Json::parse(R"({"rank":1,"avatar":0,"name":")" + std::string(63, 'a') +
                          R"(","country_code":"","coins":1000,"wins":1,"me":true})"));
    score.update({{"country_code", "PT"}, {"avatar_id", 5}});
    EXPECT_EQ(Log(device, "score", score, IdTokenHeader(ann.IdToken)), 200);
    EXPECT_EQ(MonthlyBoard(device, ann)["leaderboard"][0]["country_code"], "PT");
    EXPECT_EQ(MonthlyBoard(device, ann)["leaderboard"][0]["avatar"], 5);

    // A report keeps its coins when its portrait or country is one that no game could draw.
    EXPECT_EQ(Report(ann, {{"Coins", 70}, {"Country", "pt"}, {"Portrait", 3}}), 200);
    // The coins change from 70 to 60, while the country and portrait of the report before stay, as
    // the new ones are unusable. The leaderboard shows blanks in such a case, but a profile keeps
    // its last good values.
    EXPECT_EQ(Report(ann, {{"Coins", 60}, {"Country", "€u"}, {"Portrait", 999}}), 200);
    const Json profile = UserInfo(ann);
    EXPECT_EQ(profile["Coins"], 60);
    EXPECT_EQ(profile["Country"], "pt");
    EXPECT_EQ(profile["Portrait"], 3);
}

TEST_F(WebApiTest, TellsWhatTheOperatorHasSet)
{
    EXPECT_EQ(Call("GET /config").Body, "{}");
    EXPECT_EQ(Call("GET /v1/ip/country").Body, "");
    EXPECT_EQ(Call("GET /status").Body, R"({"Version":1,"Active":1})");

    // Takes effect without a restart. Each value is delivered as a string: 5 becomes "5", and the
    // object becomes its own JSON text.
    WriteFileAtomically(Server.DataFolder() + "/remote-config.json", R"({"a": "text", "b": 5, "c": {"d": true}})");
    EXPECT_EQ(Call("GET /config").Body, R"({"a":"text","b":"5","c":"{\"d\":true}"})");

    WriteFileAtomically(Server.DataFolder() + "/settings.json", R"({"Country": "PT", "Active": false})");
    // In contrast to the remote configuration, the settings are checked here after a new start.
    Server.Kill();
    Server.Start();
    EXPECT_EQ(Call("GET /v1/ip/country").Body, "PT\n");
    EXPECT_EQ(Call("GET /get-country/").Body, R"({"country":"PT"})");
    EXPECT_EQ(Call("GET /status").Body, R"({"Version":1,"Active":0})");

    // An unknown name, a value that is no number, a negative number and a setting without a value
    // must each keep the server from starting, instead of being ignored.
    for (const char* setting : {"Unknown=1", "MaxScore=many", "MaxScore=-1", "MaxScore"}) {
        EXPECT_THROW(ServerProcess(Server.DataFolder(), {setting}), std::runtime_error) << setting;
    }
}

} // namespace
} // namespace Pipstone
