/*
 * Tests the game's client for the web services: how it gets, keeps and renews its tokens, and what
 * becomes of requests that fail. A scripted server answers each path as told and records what
 * arrives, so the order of the paths shows which tokens the client replaced. Send runs one request
 * to its end, and Restart followed by StartClient plays a new launch of the game. The last test
 * uses real servers instead.
 */
#include "platform/Settings.h"
#include "services/webapi/GameServicesTracker.h"
#include "services/webapi/ServiceRoutes.h"
#include "services/webapi/ServiceSession.h"
#include "support/GameTest.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using namespace testing;
using enum ServiceRequestResultType;

constexpr const char* Register = "/auth/registerdevice/";
constexpr const char* Session = "/auth/startsession/";
constexpr const char* Login = "/users/getanon";
constexpr const char* Refresh = "/users/refreshauth";
constexpr const char* Note = "/note";
constexpr const char* Stuck = "/stuck";

// A request that can be stored for later. Whether it is new depends on the text given at
// construction: NoteService("a") is new, but an empty one filled through SetData is not.
class NoteService : public BaseServiceRequest, public IOfflineService {
public:
    // The text is passed on without a move, because m_IsNew still reads it after the base class
    // has been constructed.
    explicit NoteService(std::string text = {}, const char* path = Note)
        : BaseServiceRequest({.Path = path}, text), m_IsNew(!text.empty())
    {}

    std::string TypeTag() const override { return "Note"; }
    bool IsNew() const override { return m_IsNew; }
    void SetData(std::string data) override { m_DataJson = std::move(data); }
    std::string GetData() const override { return m_DataJson; }

private:
    bool m_IsNew;
};

/// A note of another kind, so that the server can fail it alone.
class StuckNoteService : public NoteService {
public:
    explicit StuckNoteService(std::string text = {}) : NoteService(std::move(text), Stuck) {}

    std::string TypeTag() const override { return "StuckNote"; }
};

class WebApiClientTest : public GameTest {
protected:
    WebApiClientTest()
    {
        ScriptHealthyServer();
        StartClient();
    }

    // Sets the lifetimes that the tests count on: 3600 s for a session, 600 s for a user token and
    // 7200 s for its refresh token. Calling it again replaces whatever a test has scripted for
    // these paths.
    void ScriptHealthyServer()
    {
        m_Server.Script(Register, {{.Body = R"({"InstallationID":"abc","SecretKey":"secret"})"}});
        m_Server.Script(Session, {{.Body = R"({"SessionID":"s1","ValidForSec":3600})"}});
        for (const char* path : {Login, Refresh}) {
            m_Server.Script(
                path,
                {{.Body =
                      R"({"token":"u","expires_in":"600","refresh_token":"r","refresh_token_expires_in":"7200"})"}});
        }
        m_Server.Script(Note, {{}});
    }

    // Has to run again after each Restart. The kinds of offline requests are registered before
    // Initialize, so that they are known once the tracker starts.
    void StartClient(const std::string& version = "1.0")
    {
        Settings::Set("Server", m_Server.Url());
        GameServicesTracker::RegisterOfflineKind<NoteService>();
        GameServicesTracker::RegisterOfflineKind<StuckNoteService>();
        GameServicesTracker::Initialize("en", "device", "Pipstone", version, "origin.example");
    }

    static ServiceRequestResultType
    Send(const std::shared_ptr<BaseServiceRequest>& request = std::make_shared<NoteService>("a;b"))
    {
        // The counter is shared with the callback, which may thus outlive this function. The
        // callback must have come exactly once, whether the request succeeds or fails.
        const auto calls = std::make_shared<int>();
        request->SendRequest([calls](BaseServiceRequest&) { ++*calls; });
        EXPECT_TRUE(StepUntil([&] { return *calls > 0; }, 2min));
        EXPECT_EQ(*calls, 1);
        return request->ResultType;
    }

    ScriptedHttpServer m_Server;
};

TEST_F(WebApiClientTest, AFirstRequestGetsItsTokensAndGoesOutWithThem)
{
    EXPECT_EQ(Send(), Success);

    std::vector<ReceivedRequest> requests = m_Server.TakeRequests();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0].Body,
              R"({"app_version":"1.0","app_platform":"0","device_udid":"device","app_id":"Pipstone","push_token":""})");
    EXPECT_FALSE(requests[0].Headers.contains("origin"));
    EXPECT_FALSE(requests[0].Headers.contains("x-auth-token"));
    // A fixed text notices a change in how tokens are computed. The check of requests[3] could
    // not, as it gets its expected value from ComputeHmac itself.
    EXPECT_EQ(requests[1].Headers["x-auth-token"], "CV_V1 OTQ0ZGI2NDkwNzBhOWY0YzZmZmZiZjBiZDA0MGU5OTA0YTBkZWRkZg==");
    EXPECT_EQ(requests[2].Path, Login);
    EXPECT_EQ(requests[3].Headers["x-auth-token"], "CV_V1 " + ServiceSession::ComputeHmac("iid=abc;sid=s1", "secret"));
    EXPECT_EQ(requests[3].Headers["x-user-auth-token"], "u");
    EXPECT_EQ(requests[3].Headers["origin"], "origin.example");
}

TEST_F(WebApiClientTest, TokensAreKeptAndRenewedAsTheyExpire)
{
    // Starts the game anew after the given time and tells which paths one request then needs. The
    // spans add up from call to call, as the tokens are stored.
    const auto pathsAfter = [&](Seconds span, const std::string& version = "1.0") {
        m_Server.TakePaths();
        Restart();
        Clock::Skip(span);
        StartClient(version);
        EXPECT_EQ(Send(), Success);
        return m_Server.TakePaths();
    };
    Send();
    EXPECT_THAT(pathsAfter(8min), ElementsAre(Note));
    // 8 and 2 minutes reach the user token's 600 s, so it is refreshed. The session, by now 10
    // minutes old, is still used.
    EXPECT_THAT(pathsAfter(2min), ElementsAre(Refresh, Note));
    // The session is 31 minutes old and is replaced although it was given 60.
    EXPECT_THAT(pathsAfter(21min), ElementsAre(Session, Refresh, Note));
    // Three hours exceed the refresh token's 7200 s, so only a new login helps.
    EXPECT_THAT(pathsAfter(3h), ElementsAre(Session, Login, Note));
    // A new version registers again but keeps its user token, as there is no Login or Refresh.
    EXPECT_THAT(pathsAfter(0s, "2.0"), ElementsAre(Register, Session, Note));
}

TEST_F(WebApiClientTest, AnUpdatedGameRegistersAgainShowingTheTokenOfTheInstallationThatItWas)
{
    Send();
    // The second request opens the session, and its token is signed for the installation alone.
    const std::string deviceToken = m_Server.TakeRequests().at(1).Headers["x-auth-token"];
    Restart();
    StartClient("2.0");
    Send();

    const std::vector<ReceivedRequest> requests = m_Server.TakeRequests();
    ASSERT_EQ(requests.at(0).Path, Register);
    EXPECT_EQ(requests[0].Headers.at("x-auth-token"), deviceToken);
    EXPECT_EQ(requests[0].Headers.at("x-app-version"), "2.0");
}

TEST_F(WebApiClientTest, RefusedTokensAreReplacedOnce)
{
    // Tokens that are refused even when new say nothing against the request itself, which may go better later.
    const auto unkept = [] { return std::make_shared<BaseServiceRequest>(ServiceRoute{.Path = Note}); };
    Send();
    m_Server.TakePaths();
    m_Server.Script(Note, {{.Status = 401}});
    EXPECT_EQ(Send(unkept()), Failed);
    // The first refusal replaces session and user token, and the second ends the request. No
    // session is left after that, so the next request begins with Session.
    EXPECT_THAT(m_Server.TakePaths(), ElementsAre(Note, Session, Login, Note));

    m_Server.Script(Session, {{.Status = 401}});
    EXPECT_EQ(Send(unkept()), Failed);
    // A refused session leads to one new registration and one more try; the note itself is never
    // sent.
    EXPECT_THAT(m_Server.TakePaths(), ElementsAre(Session, Register, Session));
}

TEST_F(WebApiClientTest, ARequestMadeWhileTheServerIsDownArrivesOnceAfterARestart)
{
    m_Server.Stop();
    EXPECT_EQ(Send(), Failed);
    Step(12s);

    m_Server.Start();
    // The first launch delivers the stored request and the second must not send it again, so both
    // are needed to show that it arrives once.
    for (int run = 0; run < 2; ++run) {
        Restart();
        StartClient();
        Step(12s);
    }
    EXPECT_THAT(m_Server.TakeRequests(), Contains(Field(&ReceivedRequest::Body, "a;b")).Times(1));
}

TEST_F(WebApiClientTest, OnlyWhatMayGoBetterIsKept)
{
    Send();
    // A proxy's failure, even on the stored copy's way, is no refusal.
    const std::vector<std::tuple<std::deque<ScriptedReply>, ServiceRequestResultType, int>> cases{
        {{{.Status = 204}, {}}, Failed, 2},
        {{{.Status = 400}, {}}, Invalid, 1},
        {{{.Status = 429}, {}}, Failed, 2},
        {{{.Status = 500}, {.Status = 502}, {}}, Failed, 3}};
    for (const auto& [replies, result, sends] : cases) {
        m_Server.TakePaths();
        m_Server.Script(Note, replies);
        EXPECT_EQ(Send(), result);
        Step(20s);
        EXPECT_THAT(m_Server.TakePaths(), SizeIs(sends)) << replies.front().Status;
    }

    const auto broken = std::make_shared<NoteService>("half a body");
    // A request already in error fails without being sent, and no copy is stored either.
    broken->ServiceState = ServiceState::Error;
    EXPECT_EQ(Send(broken), Failed);
    Step(12s);
    EXPECT_THAT(m_Server.TakePaths(), IsEmpty());
}

TEST_F(WebApiClientTest, AStoredRequestThatKeepsFailingHoldsBackNothingAndIsTriedLessAndLessOften)
{
    Send();
    m_Server.Script(Stuck, {{.Status = 503}});
    // The second note fails just once. It must get through within a minute, although the stuck one
    // was stored before it and goes on failing.
    m_Server.Script(Note, {{.Status = 503}, {}});
    EXPECT_EQ(Send(std::make_shared<StuckNoteService>("first")), Failed);
    EXPECT_EQ(Send(std::make_shared<NoteService>("second")), Failed);
    m_Server.TakePaths();

    Step(1min);
    EXPECT_THAT(m_Server.TakePaths(), Contains(Note).Times(1));
    Step(1h);
    // Every 5 s, it would have been 720 times.
    EXPECT_THAT(m_Server.TakePaths(), AllOf(Contains(Stuck).Times(AllOf(Ge(10), Le(20))), Not(Contains(Note))));

    m_Server.Script(Stuck, {{}});
    // The growing wait between tries has to stay below ten minutes for this to hold. After the
    // success, the request is gone and is not sent again.
    Step(10min);
    EXPECT_THAT(m_Server.TakePaths(), Contains(Stuck).Times(1));
}

TEST_F(WebApiClientTest, SilenceAndRubbishBlockNothingForGood)
{
    const auto request = [] { return std::make_shared<UpdateAdSettings>(true, ""); };
    m_Server.Script("/auth/settracking/", {{}});
    // The second reply is valid JSON but lacks the secret key, without which no token can be
    // signed.
    for (const char* rubbish : {"<html>", R"({"InstallationID":"abc"})"}) {
        m_Server.Script(Register, {{.Body = rubbish}});
        EXPECT_EQ(Send(request()), Failed);
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("unreadable")));
    }

    ScriptHealthyServer();
    // The server takes the login but never answers, so the client has to give up by itself within
    // the two minutes that Send waits.
    m_Server.Script(Login, {{.Status = ScriptedReply::Silence}});
    EXPECT_EQ(Send(request()), Failed);

    ScriptHealthyServer();
    EXPECT_EQ(Send(request()), Success);
}

TEST_F(WebApiClientTest, TheRealServerTakesEveryRoute)
{
    const TestServer server;
    Settings::Set("Server", server.Url());
    // The quotation mark and the spaces check that such values survive the way into the request
    // and are accepted by the server.
    const std::vector<std::shared_ptr<BaseServiceRequest>> requests = {
        std::make_shared<GetCountryService>(), std::make_shared<SetPushToken>("token"),
        std::make_shared<UpdateAdSettings>(true, ""), std::make_shared<GetOurGames>("e\"n", " pipstone "),
        std::make_shared<LogAdRequests>(R"({"requests":[]})")};
    for (const auto& request : requests) {
        EXPECT_EQ(Send(request), Success) << request->URL();
    }

    // Another server knows none of the tokens.
    const TestServer other;
    Settings::Set("Server", other.Url());
    // The address changes while the client runs. The old tokens are refused there, and the client
    // must replace them within this one request.
    EXPECT_EQ(Send(std::make_shared<UpdateAdSettings>(false, "")), Success);
}

} // namespace
} // namespace Pipstone
