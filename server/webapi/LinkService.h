#pragma once

#include "server/net/RateLimiter.h"
#include "server/net/Router.h"

namespace Pipstone {

class Accounts;
class Database;
struct ServerSettings;

/// Makes short web links for the game's own long links, which few chat programs would let a friend click.
class LinkService {
public:
    LinkService(Router& router, const ServerSettings& settings, Database& database, const Accounts& accounts);

private:
    ServerReply Shorten(const ServerRequest& request);
    ServerReply Resolve(const ServerRequest& request) const;

    const ServerSettings& m_Settings;
    Database& m_Database;
    const Accounts& m_Accounts;
    RateLimiter m_LinksByUser{30};
};

} // namespace Pipstone
