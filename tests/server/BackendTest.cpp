/*
 * Gives the server tests their client side: plain requests, requests as a signed-in user, and a
 * WebSocket line to the database. The HTTP helpers all end in Call, which uses a new client each
 * time, so state between calls lives in the server and in the User tokens. DatabaseLine instead
 * keeps one connection open and sorts answers from pushed values.
 */
#include "server/BackendTest.h"

#include "base/Folders.h"
#include "base/Random.h"
#include "base/Text.h"

namespace Pipstone {

WireReply BackendTest::Call(std::string_view route, std::string_view body, std::string_view headers) const
{
    return WireClient(Server.Port()).Request(route, body, headers);
}

WireReply BackendTest::CallAs(const User& user, std::string_view route, std::string_view body) const
{
    // Call takes raw header lines, so this one must bring its own line ending.
    return Call(route, body, "Authorization: x-token " + user.IdToken + "\r\n");
}

Json BackendTest::Identity(const std::string& action, const Json& body) const
{
    return Parsed(Call("POST /identitytoolkit.googleapis.com/v1/accounts:" + action + "?key=K", body.dump()));
}

BackendTest::User BackendTest::SignUp(const std::string& name) const
{
    Json answer = Identity("signUp", {{"email", name + "@example.org"}, {"password", "secret"}, {"displayName", name}});
    // The values fill User by position. If a field is missing from the answer, its conversion to a
    // string throws.
    return {answer["localId"], answer["idToken"], answer["refreshToken"]};
}

BackendTest::User BackendTest::SignInSocially(const std::string& name, const User& origin) const
{
    const Json login = {{"name", name}, {"passphrase", "open sesame"}};
    const std::string token = Parsed(Call("POST /social/login", login.dump()))["access_token"];
    // The provider's token is exchanged for an account here. Sending the idToken of origin asks to
    // link the login to that user.
    Json answer = Identity("signInWithIdp", {{"postBody", "access_token=" + token}, {"idToken", origin.IdToken}});
    return {answer["localId"], answer["idToken"], answer["refreshToken"]};
}

int BackendTest::Report(const User& user, Json changes) const
{
    const std::string id = changes.value("ID", SecureRandomHex(16));
    const auto bones = changes.value("Bones", std::vector<int>());
    changes["ID"] = id;
    // emplace keeps a CS that the test has set itself, so a report with a wrong one can be sent.
    // Missing fields enter the check as -1, 0 or an empty list but are not added to the report.
    changes.emplace("CS", Checks().OfReport({.Coins = changes.value("Coins", -1),
                                             .Victories = changes.value("Victories", 0),
                                             .Bones = bones,
                                             .ReportID = id,
                                             .UserID = user.ID}));
    return CallAs(user, "POST /reportData", "data=" + PercentEncode(changes.dump())).Status;
}

CheckValues BackendTest::Checks()
{
    const auto settings = ReadJsonAsset<Json>(ShippedSettingsFile);
    // The lambda refers to the local settings and must not be called after this function returns.
    // An unknown key throws.
    return CheckValues([&](std::string_view key) { return settings.at(std::string(key)).get<std::int64_t>(); });
}

DatabaseLine::DatabaseLine(const TestServer& server, const std::string& idToken) : Wire(server.Port())
{
    Wire.Upgrade();
    // The server speaks first, and its greeting has to be read before Ask starts matching answers.
    EXPECT_EQ(Json::parse(Wire.ReadFrame().value())["d"]["d"]["h"], "localhost");
    if (!idToken.empty()) {
        EXPECT_EQ(Ask("auth", {{"cred", idToken}})["s"], "ok");
    }
}

Json DatabaseLine::Ask(std::string_view action, const Json& body)
{
    Wire.SendFrame(DatabaseRequest(++m_LastRequest, action, body.dump()));
    // Pushed values can arrive before the answer. For request 2, two pushes followed by a frame
    // with r = 2 leave two entries in m_Values and return the third frame's body.
    while (true) {
        Json message = Json::parse(Wire.ReadFrame().value())["d"];
        if (message["r"] == m_LastRequest) {
            return message["b"];
        }
        m_Values.push_back(message["b"]["d"]);
    }
}

std::vector<Json> DatabaseLine::TakeValues()
{
    // Frames arrive in order, so an answer proves that nothing else is on its way.
    Ask("s", Json::object());
    // Hands the values over and empties the list, so the next call returns only newer ones.
    return std::exchange(m_Values, {});
}

} // namespace Pipstone
