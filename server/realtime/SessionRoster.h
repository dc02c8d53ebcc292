#pragma once

#include "base/Clock.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Pipstone {

class RealtimeSession;
struct ServerSettings;

/// Keeps the connections to the realtime database in bounds: one that has gone silent is closed, signed in or not, and
/// an account holds a few of them.
class SessionRoster {
public:
    /// The game sends something at least every 45 s, so a connection silent for this long has been left behind.
    static constexpr Seconds SilenceLimit = 2min;

    explicit SessionRoster(const ServerSettings& settings) : m_Settings(settings) {}

    /// Every connection, from its start until it ends or is ended.
    void Join(RealtimeSession& session);
    void Leave(const RealtimeSession& session);

    /// Closes the user's oldest connections beyond their share.
    void SignIn(RealtimeSession& session, const std::string& user);
    void SignOut(const RealtimeSession& session, const std::string& user);

    /// Closes the connections that have gone silent.
    void Sweep();

private:
    const ServerSettings& m_Settings;
    std::vector<RealtimeSession*> m_Sessions;
    /// Oldest first.
    std::unordered_map<std::string, std::vector<RealtimeSession*>> m_SessionsByUser;
};

} // namespace Pipstone
