/*
 * Joins the services into one server: the constructor builds them around the same settings,
 * database and router, adds the remaining routes and sets up two repeated sweeps. A request
 * reaches a service through the router, either from the web server or straight from `Answer`.
 * Realtime connections get a `RealtimeSession` instead, which shares the tree, the matchmaker and
 * the session roster with the others.
 */
#include "server/Backend.h"

#include "server/realtime/RealtimeSession.h"
#include "server/realtime/RoomRoutes.h"
#include "server/webapi/InformationRoutes.h"

namespace Pipstone {
namespace {

constexpr Seconds SweepInterval = 10s;
/// What the database keeps for a while is counted in days, so now and then is enough to drop it.
constexpr Seconds StorageSweepInterval = 1h;

// Looks each factor up by its key in the settings. A key that is absent throws instead of falling
// back to a default.
CheckValues MakeChecks(const ServerSettings& settings)
{
    return CheckValues([&](std::string_view key) {
        const std::int64_t* factor = settings.CheckFactors.Find(key);
        if (!factor) {
            throw std::runtime_error("The setting \"" + std::string(key) + "\" is missing.");
        }
        return *factor;
    });
}

} // namespace

// Members are built in the order the class declares them, not the order written here. `m_Settings`
// comes first because the parameter is moved from and the others read the member. `m_WebServer`
// must come before `m_Hasher`, which is given its `Post`.
Backend::Backend(ServerSettings settings, Database& database)
    : m_Settings(std::move(settings)), m_Checks(MakeChecks(m_Settings)), m_Tokens(database),
      m_Accounts(database, m_Tokens), m_Profiles(m_Router, m_Settings, database, m_Accounts, m_Checks),
      m_Rewards(m_Router, database, m_Accounts, m_Tokens),
      m_Devices(m_Router, m_Settings, database, m_Tokens, m_Accounts),
      m_Game(m_Router, database, m_Devices, m_Profiles, m_Checks), m_Links(m_Router, m_Settings, database, m_Accounts),
      m_Matchmaker(m_Settings, m_Tree, std::bind_front(&Backend::CardOf, this)), m_Sessions(m_Settings),
      m_WebServer(m_Settings, m_Router, std::bind_front(&Backend::OpenSession, this)),
      m_Hasher(m_Settings.PasswordKibibytes, m_Settings.PasswordThreads,
               std::bind_front(&WebServer::Post, &m_WebServer)),
      m_SignIn(m_Router, m_Settings, database, m_Accounts, m_Tokens, m_Hasher)
{
    AddInformationRoutes(m_Router, m_Settings);
    AddRoomRoutes(m_Router, m_Accounts, m_Matchmaker);
    m_WebServer.Every(SweepInterval, [this] {
        m_Matchmaker.Sweep();
        m_Sessions.Sweep();
    });
    SweepStorage();
    m_WebServer.Every(StorageSweepInterval, [this] { SweepStorage(); });
}

std::string Backend::Listen(const std::string& address, std::uint16_t port)
{
    std::string url = m_WebServer.Listen(address, port);
    // A configured public address stays as it is; only an empty one takes the address that was
    // just opened. The caller gets the opened address either way.
    if (m_Settings.PublicAddress.empty()) {
        m_Settings.PublicAddress = url;
    }
    return url;
}

ServerReply Backend::Answer(const ServerRequest& request)
{
    std::optional<ServerReply> answer;
    m_Router.Handle(request, [&](ServerReply reply) { answer = std::move(reply); });
    // A reply may come later than `Handle` returns, so the web server's work is run piece by piece
    // until it does. The callback writes to a local variable, so this must not return before the
    // reply.
    while (!answer) {
        m_WebServer.RunOne();
    }
    return *answer;
}

std::string Backend::Answer(std::string_view request)
{
    return AnswerWithoutNetwork(m_Settings, request, "127.0.0.1",
                                [this](const ServerRequest& read) { return Answer(read); });
}

std::unique_ptr<IFrameHandler> Backend::OpenSession(IFrameSink& sink, std::string_view host)
{
    return std::make_unique<RealtimeSession>(sink, host, m_Tokens, m_Tree, m_Matchmaker, m_Sessions);
}

void Backend::SweepStorage()
{
    m_Rewards.Sweep();
    m_Game.Sweep();
    m_Devices.Sweep();
}

PlayerCard Backend::CardOf(const std::string& user) const
{
    const StoredProfile profile = m_Profiles.ProfileOf(user);
    // A user without an account gets the name of a default `Account`.
    return {.Name = m_Accounts.Find(user).value_or(Account()).DisplayName,
            .Points = profile.Coins,
            .Country = profile.Country,
            .Portrait = profile.Portrait,
            .XP = profile.XP};
}

} // namespace Pipstone
