#pragma once

#include "server/net/Allowance.h"
#include "server/net/Router.h"
#include "server/storage/UploadedLogs.h"
#include "server/webapi/Leaderboards.h"

namespace Pipstone {

class CheckValues;
class DeviceService;
class ProfileService;

/// The games web API's routes under "/game/pipstone": logs, leaderboards and the list of other games.
class GameService {
public:
    GameService(Router& router, Database& database, DeviceService& devices, const ProfileService& profiles,
                const CheckValues& checks);

    /// Drops the leaderboards of long ago.
    void Sweep() { m_Leaderboards.Sweep(); }

private:
    ServerReply LogScore(const ServerRequest& request);
    ServerReply GetLeaderboard(const ServerRequest& request) const;
    ServerReply GetMoreGames(const ServerRequest& request) const;

    Database& m_Database;
    DeviceService& m_Devices;
    const ProfileService& m_Profiles;
    const CheckValues& m_Checks;
    Leaderboards m_Leaderboards;
    UploadedLogs m_RoundLogs;
    UploadedLogs m_AdLogs;
    UploadedLogs m_ScoreLogs;
    /// Wins of each account on the boards: no faster than matches can be played.
    Allowance m_Wins;
};

} // namespace Pipstone
