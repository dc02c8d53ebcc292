/*
 * Plays a second player over the server's wire protocol: it signs up over HTTP, then keeps one
 * database connection on which requests and their answers take turns. A seat comes from the lobby
 * or from a room code, and only then do the two mailboxes have paths for messages to pass through.
 */
#include "support/WirePeer.h"

#include "base/JsonValue.h"
#include "base/Random.h"

namespace Pipstone {

WirePeer::WirePeer(std::uint16_t port) : m_Port(port), m_Database(port)
{
    const Json account = {
        {"email", SecureRandomHex(8) + "@peers.example"}, {"password", "passphrase"}, {"displayName", "Peer"}};
    const Json answer = Json::parse(
        WireClient(port).Request("POST /identitytoolkit.googleapis.com/v1/accounts:signUp", JsonText(account)).Body);
    m_UserID = answer.at("localId");
    m_Token = answer.at("idToken");
    m_Database.Upgrade();
    Ask("auth", JsonText({{"cred", m_Token}}));
}

std::string WirePeer::Call(const std::string& route) const
{
    return WireClient(m_Port).Request(route, {}, "Authorization: x-token " + m_Token + "\r\n").Body;
}

void WirePeer::JoinLobby(int mode)
{
    const Json entry = {{"MatchID", "0"}, {"Mode", mode}, {"Version", 1}, {"Ping", "1"}, {"IgnoreList", ""}};
    Ask("p", JsonText({{"p", "Lobby/" + m_UserID}, {"d", entry}}));
}

bool WirePeer::SitIfPaired()
{
    const std::string matchID = Read("Lobby/" + m_UserID + "/MatchID");
    if (matchID != "0") {
        Sit(matchID);
    }
    return matchID != "0";
}

void WirePeer::JoinRoom(const std::string& code)
{
    Sit(Call("POST /joinRoom?v=1&rid=" + code));
}

std::string WirePeer::Read(const std::string& path)
{
    return Ask("g", JsonText({{"p", path}}));
}

void WirePeer::Write(const std::string& path, const std::string& text)
{
    Ask("p", JsonText({{"p", path}, {"d", text}}));
}

// A message found in the own mailbox is cleared whether or not it is kept. With two messages
// heard, "2;x" is kept as "x", while a repeated "1;x" is just cleared. Sending waits until the
// game has emptied its own mailbox, so that no message overwrites another.
void WirePeer::Exchange()
{
    if (const std::string text = Read(m_OwnSeat + "/Rcv"); !text.empty()) {
        if (const std::string index = std::to_string(m_Heard.size()) + ";"; text.starts_with(index)) {
            m_Heard.push_back(text.substr(index.size()));
        }
        Write(m_OwnSeat + "/Rcv", "");
    }
    if (!m_Outgoing.empty() && Read(m_GameSeat + "/Rcv").empty()) {
        Write(m_GameSeat + "/Rcv", m_Outgoing.front());
        m_Outgoing.pop_front();
    }
}

void WirePeer::Sit(const std::string& matchID)
{
    m_OwnSeat = "Matches/" + matchID + "/Player1";
    m_GameSeat = "Matches/" + matchID + "/Player2";
    if (Read(m_OwnSeat + "/ID") != m_UserID) {
        std::swap(m_OwnSeat, m_GameSeat);
    }
    // Indexes start from 0 in each match, so whatever was said before sitting down is dropped.
    m_Outgoing.clear();
    m_Heard.clear();
    m_SendIndex = 0;
}

std::string WirePeer::Ask(std::string_view action, const std::string& body)
{
    m_Database.SendFrame(DatabaseRequest(1, action, body));
    // Frames without "r" are not answers and are skipped. Every request carries the number 1, so
    // no second one may be sent before this answer is in.
    Json message;
    while (!message.contains("r")) {
        message = Json::parse(m_Database.ReadFrame().value()).at("d");
    }
    const Json& value = message["b"]["d"];
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace Pipstone
