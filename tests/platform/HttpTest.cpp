/*
 * Runs the HTTP client against a scripted local server and checks both what the server received
 * and what the caller got back. Replies are scripted for a path, and two of them for one path are
 * handed out in order. The same server stands in for the remote configuration, and the last test
 * checks which addresses the desktop agrees to open.
 */
#include "platform/Http.h"

#include "platform/Desktop.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "support/GameTest.h"
#include "support/ScriptedHttpServer.h"

namespace Pipstone {
namespace {

using namespace testing;

class HttpTest : public GameTest {
protected:
    ScriptedHttpServer m_Server;
};

TEST_F(HttpTest, CarriesBodiesAndHeadersBothWaysWhateverTheStatus)
{
    // A 401 still counts as an answer, so its body and headers must arrive. The query has to reach
    // the server with its `%26` still escaped, and header names match whatever their case.
    m_Server.Script("/echo", {{.Status = 401, .Body = "-1", .Headers = "X-Reason: none\r\n"}});
    const HttpResponse response = Await(Http::Send({.Method = HttpMethod::POST,
                                                    .Url = m_Server.Url() + "/echo?id=a%26b",
                                                    .Headers = {{"X-Token", "t"}},
                                                    .Body = "é"}));

    EXPECT_EQ(response.Status, 401);
    EXPECT_EQ(response.Body, "-1");
    EXPECT_THAT(response.Headers.Find("x-reason"), Pointee(Eq("none")));
    EXPECT_THAT(m_Server.TakeRequests(),
                ElementsAre(FieldsAre("POST", "/echo", "id=a%26b", Contains(Pair("x-token", "t")), "é")));
}

TEST_F(HttpTest, ABrokenServerGivesNoAnswer)
{
    // In order: no reply at all, a reply without a status line, 9 bytes of a promised 50, a body
    // of 5000 bytes over the limit of 1000, and a redirect back to its own path.
    const std::vector<ScriptedReply> replies = {
        {.Status = ScriptedReply::Silence},
        {.Status = ScriptedReply::Raw, .Body = "rubbish\r\n\r\n"},
        {.Status = ScriptedReply::Raw, .Body = "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\ncut short"},
        {.Body = std::string(5000, 'x')},
        {.Status = 302, .Headers = "Location: /\r\n"},
    };
    for (const ScriptedReply& reply : replies) {
        m_Server.Script("/", {reply});
        const Seconds start = Clock::RealTime();
        const HttpResponse response =
            Await(Http::Send({.Url = m_Server.Url() + "/", .Timeout = 2s, .MaxAnswerBytes = 1000}));
        EXPECT_FALSE(response.HasAnswer()) << reply.Body.substr(0, 20);
        // The timeout of 2 s covers the whole exchange, redirects included, with 0.1 s to spare.
        EXPECT_LT(Clock::RealTime() - start, 2.1s);
    }
}

TEST_F(HttpTest, SendsNothingUnsafeAndNothingWhileOffline)
{
    const auto errorOf = [&](HttpRequest request) { return Await(Http::Send(std::move(request))).Error; };
    // A line break in a value would start a header of its own, so the request fails instead of
    // being sent.
    EXPECT_THAT(errorOf({.Url = m_Server.Url(), .Headers = {{"A", "b\r\nEvil: 1"}}}), HasSubstr("line break"));
    EXPECT_THAT(errorOf({.Url = "file:///etc/hostname"}), HasSubstr("not a web address"));

    Reachability::Force(false);
    // This host merely begins like the loopback address. The address is judged before the
    // connection, so the error is not "offline".
    EXPECT_THAT(errorOf({.Url = "http://127.0.0.1.example/"}), HasSubstr("AllowPlainHttp"));
    EXPECT_THAT(errorOf({.Url = m_Server.Url()}), HasSubstr("offline"));
    EXPECT_THAT(m_Server.TakePaths(), IsEmpty());
}

TEST_F(HttpTest, HeadersFollowARedirectOnlyWithinTheOrigin)
{
    ScriptedHttpServer other;
    // The chain runs from `/a` to `/b` on the same server, then to `/c` on the other one, which is
    // a different origin.
    m_Server.Script("/a", {{.Status = 302, .Headers = "Location: /b\r\n"}});
    m_Server.Script("/b", {{.Status = 302, .Headers = "Location: " + other.Url() + "/c\r\n"}});
    other.Script("/c", {{.Body = "there"}});

    EXPECT_EQ(Await(Http::Send({.Url = m_Server.Url() + "/a", .Headers = {{"X-Token", "t"}}})).Body, "there");
    EXPECT_TRUE(m_Server.TakeRequests().at(1).Headers.contains("x-token"));
    EXPECT_FALSE(other.TakeRequests().at(0).Headers.contains("x-token"));
    // A POST is not sent on to the new place, so the caller gets the redirect itself.
    EXPECT_EQ(Await(Http::Send({.Method = HttpMethod::POST, .Url = m_Server.Url() + "/a"})).Status, 302);
}

TEST_F(HttpTest, TheRemoteConfigurationIsLaidOverItsDefaults)
{
    Settings::Set("Server", m_Server.Url());
    // The first reply replaces `B` and leaves `A` at its default. The second is not JSON and gives
    // no values at all, rather than the bare defaults.
    m_Server.Script("/config", {{.Body = R"({"B":"remote"})"}, {.Body = "<html>"}});
    const RemoteConfig::Values defaults = {{"A", "a"}, {"B", "b"}};

    EXPECT_EQ(Await(RemoteConfig::FetchAndActivate(defaults)), (RemoteConfig::Values{{"A", "a"}, {"B", "remote"}}));
    EXPECT_EQ(Await(RemoteConfig::FetchAndActivate(defaults)), std::nullopt);
}

using DesktopTest = GameTest;

TEST_F(DesktopTest, OpensOnlyWebAndMailAddresses)
{
    // The file address, the bare path and the text that looks like an option are dropped without a
    // record.
    for (const char* url : {"file:///bin/sh", "/bin/sh", "--help", "https://a.example/", "mailto:a@b.example"}) {
        Desktop::OpenURL(url);
    }
    EXPECT_EQ(Await(Desktop::Share("Join me")), ShareResult::Shared);
    EXPECT_THAT(Desktop::Recorded(), ElementsAre("https://a.example/", "mailto:a@b.example", "Join me"));
}

} // namespace
} // namespace Pipstone
