#pragma once

#include "server/harness/WireClient.h"

#include <deque>
#include <vector>

namespace Pipstone {

/// A second player on the real server, who shares no code with the game and sends whatever the test wants.
class WirePeer {
public:
    /// Makes a new account and connects to the database.
    explicit WirePeer(std::uint16_t port);

    /// Calls a route, such as "GET /genInvitation", with this player's token. Gives the body.
    std::string Call(const std::string& route) const;

    void JoinLobby(int mode);
    /// Takes this player's seat in the match that the lobby has found; false while there is none.
    bool SitIfPaired();
    void JoinRoom(const std::string& code);

    /// The text that a node holds.
    std::string Read(const std::string& path);
    void Write(const std::string& path, const std::string& text);

    /// Queues "operation" or "operation;payload", which gets the next index.
    void Say(const std::string& message) { m_Outgoing.push_back(std::to_string(m_SendIndex++) + ";" + message); }
    /// One round of an honest player's work on both mailboxes.
    void Exchange();
    /// Whether the game has taken everything that was said.
    bool IsDone() { return m_Outgoing.empty() && Read(m_GameSeat + "/Rcv").empty(); }
    /// The game's messages so far, in order, without their indexes and without repeats.
    const std::vector<std::string>& Heard() const { return m_Heard; }

    /// The paths of the two players' nodes.
    const std::string& OwnSeat() const { return m_OwnSeat; }
    const std::string& GameSeat() const { return m_GameSeat; }

private:
    void Sit(const std::string& matchID);
    std::string Ask(std::string_view action, const std::string& body);

    std::uint16_t m_Port;
    std::string m_UserID;
    std::string m_Token;
    WireClient m_Database;
    std::string m_OwnSeat;
    std::string m_GameSeat;
    std::deque<std::string> m_Outgoing;
    int m_SendIndex = 0;
    std::vector<std::string> m_Heard;
};

} // namespace Pipstone
