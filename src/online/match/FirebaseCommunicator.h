#pragma once

#include "base/Ref.h"
#include "base/Task.h"

#include <deque>
#include <string>

namespace Pipstone {

/// The numbers travel between the two devices.
enum class MatchOperation {
    None = 0,
    StartGame = 1,
    OnPlayerReady = 2,
    OnPlayerMove = 3,
    OnPlayerDraw = 4,
    OnPlayerSkip = 5,
    OnRematchRequest = 6,
    OnRematchAccepted = 7,
    OnRematchRefused = 8,
    OnGameResign = 9,
    OnGameFinished = 10,
    OnGameFailed = 11,
    OnChatMessage = 12,
    OnProjectileThrown = 13,
    OnCanRematch = 14,
};

struct MatchMessage {
    MatchOperation Operation = MatchOperation::None;
    /// Never holds a semicolon.
    std::string Payload;

    bool operator==(const MatchMessage&) const = default;
};

enum class PingStatus { Ok, RemoteTimedOut, OutgoingPingAckOverdue, BothOverdue };

/// The channel between the two devices of a match. Each writes "index;operation;payload" into the other's mailbox in
/// the database, and sends the next message once the other has emptied it. The index tells repeats from news.
class FirebaseCommunicator : public virtual Referable {
public:
    using Receiver = std::function<void(const MatchMessage&)>;

    enum class Sending { Queued, Forced };

    /// The version of the match protocol.
    static constexpr int Version = 1;

    /// The game's one channel.
    static FirebaseCommunicator& Instance();

    /// Takes the database paths of both players' nodes. An earlier connection is closed first.
    void Connect(const std::string& localPath, const std::string& remotePath);
    /// Drops whatever is unsent or undelivered, and the receiver.
    void Close();
    /// Leaves time for a last message, even when the game quits. A connection that is made meanwhile is not affected.
    void CloseAfter(Seconds delay);

    bool IsEnabled() const { return m_Link.Enabled; }
    /// Changes with every `Connect` and `Close`.
    int ConnectionID() const { return m_ConnectionID; }

    /// Ignored while closed. A forced message jumps the queue, and may overwrite one that the peer has not read.
    void SendMessage(const MatchMessage& message, Sending sending = Sending::Queued);

    /// There is one receiver, and it gets one message a frame. Without one the messages wait.
    void RegisterOnReceiverCallback(Receiver receiver) { m_Receiver = std::move(receiver); }
    void UnRegisterOnReceiverCallback() { m_Receiver = nullptr; }

    /// Takes what the peer has written into this player's mailbox.
    void OnLocalReceivedMsg(const std::string& text);

    /// In UTC.
    Ticks LastRemoteActivityTime() const { return m_Link.LastRemoteActivityTime; }
    bool IsRemoteTimingOut() const;
    PingStatus CurrentPingStatus() const;

private:
    /// Everything that ends with a connection.
    struct Link {
        bool Enabled = false;
        std::string LocalPathRcv;
        std::string RemotePathRcv;
        std::string LocalPingPath;
        std::string RemotePingPath;
        std::vector<int> ListenerIDs;

        int SndIndex = 0;
        int RcvIndex = 0;
        std::deque<std::string> IncomingMessages;
        std::deque<std::string> OutgoingMessages;
        bool IsSending = false;
        bool HasRemoteReadMsg = true;

        Ticks LastRemoteActivityTime = 0;
        Ticks LastPingSentTime = 0;
        Seconds TimeSinceLastPingSent{};
        bool IsSendingPing = false;
        bool IsWaitingForPingAck = false;
    };

    Task<> ListenLoop();
    void ProcessIncomingMessage();
    void ProcessOutgoingMessage();
    void RunPingTimer();
    Task<> Send(std::string text);
    Task<> SendPing();

    void OnLocalPingReceived(const std::string& text);

    Link m_Link;
    int m_ConnectionID = 0;
    Receiver m_Receiver;
    TaskScope m_Tasks;
};

} // namespace Pipstone
