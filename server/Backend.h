#pragma once

#include "base/CheckValues.h"
#include "server/ServerSettings.h"
#include "server/accounts/PasswordHasher.h"
#include "server/accounts/SignInService.h"
#include "server/net/WebServer.h"
#include "server/profiles/ProfileService.h"
#include "server/profiles/RewardService.h"
#include "server/realtime/Matchmaker.h"
#include "server/realtime/RealtimeTree.h"
#include "server/realtime/SessionRoster.h"
#include "server/storage/Database.h"
#include "server/webapi/DeviceService.h"
#include "server/webapi/GameService.h"
#include "server/webapi/LinkService.h"

namespace Pipstone {

/// The whole server: every service, joined to one database and one port.
class Backend {
public:
    Backend(ServerSettings settings, Database& database);

    /// Opens the port and returns its address.
    std::string Listen(const std::string& address, std::uint16_t port);
    /// Serves until the process is asked to quit.
    void Run() { m_WebServer.Run(); }

    /// Answers one request that has not come through the port. Not while `Run` is serving.
    ServerReply Answer(const ServerRequest& request);
    /// The same for the bytes of a request from loopback, as a connection would carry them, giving the bytes of the
    /// answer.
    std::string Answer(std::string_view request);
    /// What speaks to one connection to the realtime database.
    std::unique_ptr<IFrameHandler> OpenSession(IFrameSink& sink, std::string_view host);

private:
    PlayerCard CardOf(const std::string& user) const;
    /// Drops from the database what has been kept long enough. Runs at start and every hour.
    void SweepStorage();

    // Members end in reverse: waiting password checks hold connections, and connections listen to the tree.
    ServerSettings m_Settings;
    CheckValues m_Checks;
    Tokens m_Tokens;
    Accounts m_Accounts;
    Router m_Router;
    ProfileService m_Profiles;
    RewardService m_Rewards;
    DeviceService m_Devices;
    GameService m_Game;
    LinkService m_Links;
    RealtimeTree m_Tree;
    Matchmaker m_Matchmaker;
    SessionRoster m_Sessions;
    WebServer m_WebServer;
    PasswordHasher m_Hasher;
    SignInService m_SignIn;
};

} // namespace Pipstone
