#include "server/realtime/SessionRoster.h"

#include "server/ServerSettings.h"
#include "server/realtime/RealtimeSession.h"

#include <algorithm>

namespace Pipstone {

void SessionRoster::Join(RealtimeSession& session)
{
    m_Sessions.push_back(&session);
}

void SessionRoster::Leave(const RealtimeSession& session)
{
    std::erase(m_Sessions, &session);
}

void SessionRoster::SignIn(RealtimeSession& session, const std::string& user)
{
    m_SessionsByUser[user].push_back(&session);
    // The oldest is most likely what a lost connection has left behind, and the newest is the one the player uses.
    const auto share = static_cast<std::size_t>(std::max(1, m_Settings.MaxConnectionsPerAccount));
    while (m_SessionsByUser[user].size() > share) {
        m_SessionsByUser[user].front()->End();
    }
}

void SessionRoster::SignOut(const RealtimeSession& session, const std::string& user)
{
    const auto sessions = m_SessionsByUser.find(user);
    if (sessions != m_SessionsByUser.end() && std::erase(sessions->second, &session) > 0 && sessions->second.empty()) {
        m_SessionsByUser.erase(sessions);
    }
}

void SessionRoster::Sweep()
{
    // One reading of the clock for all: reading it for each of ten thousand connections took milliseconds.
    const Seconds now = Clock::RealTime();
    std::vector<RealtimeSession*> silent;
    std::ranges::copy_if(m_Sessions, std::back_inserter(silent),
                         [now](const RealtimeSession* session) { return now - session->LastHeard() > SilenceLimit; });
    // Ending a connection takes it off the roster.
    for (RealtimeSession* session : silent) {
        session->End();
    }
}

} // namespace Pipstone
