#pragma once

#include "server/harness/WireClient.h"

#include <chrono>
#include <vector>

namespace Pipstone {

using Stopwatch = std::chrono::steady_clock;

/// What all players have seen.
struct LoadTally {
    std::int64_t Sent = 0;
    std::int64_t OutOfOrder = 0;
    /// Turns on which the previous message was still waiting for its receipt.
    std::int64_t HeldBack = 0;
    std::int64_t PingsSent = 0;
    std::int64_t PingsAnswered = 0;
    std::int64_t Denied = 0;
    /// One for each message delivered.
    std::vector<Stopwatch::duration> Latencies;
};

/// The account that a player plays under.
struct LoadAccount {
    std::string ID;
    std::string IDToken;
};

/// Signs up the player of that number.
LoadAccount SignUpPlayer(WireClient& http, int number);

/// A player who uses the database as the game does in a match: four listeners, messages with receipts, and pings.
class LoadPlayer {
public:
    /// Connects and enters the lobby.
    LoadPlayer(std::uint16_t port, const LoadAccount& account, LoadTally& tally);

    /// Opens the channel of the match that the lobby has made. The earlier of the two players is "Player1".
    void OpenChannel(std::string_view ownSide, std::string_view peerSide);

    void SendMessage();
    void SendPing();
    /// Handles what has arrived. Throws when the connection has ended.
    void Receive();

    int Descriptor() const { return m_Wire.Descriptor(); }

private:
    void Send(std::string_view action, std::string_view body);
    /// Waits for the answer, and returns it.
    std::string Ask(std::string_view action, std::string_view body);
    void Put(const std::string& path, std::string_view text);
    void OnValue(std::string_view path, std::string_view text);
    void OnMessage(std::string_view text);

    WireClient m_Wire;
    LoadTally& m_Tally;
    std::int64_t m_LastRequest = 0;
    std::string m_MatchIDPath;
    std::string m_OwnMailbox;
    std::string m_PeerMailbox;
    std::string m_OwnPing;
    std::string m_PeerPing;
    int m_SendIndex = 0;
    int m_ReceiveIndex = 0;
    bool m_AwaitsReceipt = false;
};

} // namespace Pipstone
