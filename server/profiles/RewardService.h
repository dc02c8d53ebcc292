#pragma once

#include "server/net/Router.h"

namespace Pipstone {

class Accounts;
class Database;
class Tokens;

/// The routes through which players earn something: invitations, their rewards, and the operator's coin gifts.
class RewardService {
public:
    RewardService(Router& router, Database& database, const Accounts& accounts, const Tokens& tokens);

    /// Queues a push message for the player with this identifier or display name. Throws unless there is exactly one.
    static void GiveCoins(Database& database, std::string_view player, int coins);

    /// Gives what waits for `from` to `to`, whose game may then keep the receipts of what `from` was handed.
    static void MoveHandouts(Database& database, std::string_view from, std::string_view to);

    /// Drops what no game has confirmed for too long, also for players who never call again.
    void Sweep();

private:
    ServerReply GenInvitation(const ServerRequest& request);
    ServerReply UseInvitation(const ServerRequest& request);
    ServerReply GetRewards(const ServerRequest& request);
    ServerReply TakePushMessages(const ServerRequest& request);

    bool MayBeInvited(const std::string& user, const std::string& inviter) const;
    /// Who has joined stays private to them, so their inviter's reward is named by a digest that only this server can
    /// make.
    std::string RewardID(const std::string& invited) const;

    Database& m_Database;
    const Accounts& m_Accounts;
    const Tokens& m_Tokens;
};

} // namespace Pipstone
