#pragma once

#include "base/CheckValues.h"
#include "base/JsonValue.h"
#include "server/harness/WireClient.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

namespace Pipstone {

/// Talks to the real server program over its port.
class BackendTest : public testing::Test {
protected:
    struct User {
        std::string ID;
        std::string IdToken;
        std::string RefreshToken;
    };

    explicit BackendTest(const std::vector<std::string>& settings = {}) : Server(settings) {}

    WireReply Call(std::string_view route, std::string_view body = {}, std::string_view headers = {}) const;
    WireReply CallAs(const User& user, std::string_view route, std::string_view body = {}) const;
    /// The answer of a sign-in action such as "signUp".
    Json Identity(const std::string& action, const Json& body) const;

    /// Creates the account of the device `name`, with that display name and the password "secret".
    User SignUp(const std::string& name) const;
    /// Signs in to a social account, coming from `origin`.
    User SignInSocially(const std::string& name, const User& origin) const;

    /// Uploads profile changes with the right check value, and gives the status.
    int Report(const User& user, Json changes) const;
    Json UserInfo(const User& user) const { return Parsed(CallAs(user, "GET /getUserInfo")); }

    static Json Parsed(const WireReply& reply) { return Json::parse(reply.Body); }
    static CheckValues Checks();

    TestServer Server;
};

/// A connection to the realtime database that waits for each answer.
class DatabaseLine {
public:
    /// Signs in, unless the token is empty.
    DatabaseLine(const TestServer& server, const std::string& idToken);

    /// The answer's body: "s" is its status and "d" its result.
    Json Ask(std::string_view action, const Json& body);
    bool Put(const std::string& path, const Json& value) { return Ask("p", {{"p", path}, {"d", value}})["s"] == "ok"; }
    bool Listen(const std::string& path) { return Ask("q", {{"p", path}})["s"] == "ok"; }
    /// The value, or the text "Permission denied".
    Json Get(const std::string& path) { return Ask("g", {{"p", path}})["d"]; }

    /// The listened values that have arrived since the last call.
    std::vector<Json> TakeValues();

    WireClient Wire;

private:
    int m_LastRequest = 0;
    std::vector<Json> m_Values;
};

} // namespace Pipstone
