#pragma once

#include "base/Clock.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Pipstone {

class RealtimeSession;
struct ServerSettings;

/// Keeps the signed-in connections to the realtime database in bounds: an account holds a few of them, and one that
/// has gone silent is closed.
class SessionRoster {
public:
    /// The game sends something at least every 45 s, so a connection silent for this long has been left behind.
    static constexpr Seconds SilenceLimit = 2min;

    explicit SessionRoster(const ServerSettings& settings) : m_Settings(settings) {}

    /// Closes the user's oldest connections beyond their share.
    void SignIn(RealtimeSession& session, const std::string& user);
    void SignOut(const RealtimeSession& session, const std::string& user);

    /// Closes the connections that have gone silent.
    void Sweep();

private:
    const ServerSettings& m_Settings;
    /// Oldest first.
    std::unordered_map<std::string, std::vector<RealtimeSession*>> m_SessionsByUser;
};

} // namespace Pipstone
