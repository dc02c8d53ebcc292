/*
 * Carries match messages and pings between two devices through database nodes, a mailbox and a
 * ping node for each player. Listeners set up by Connect store arriving texts and note when the
 * peer has emptied a node, which serves as its acknowledgement. ListenLoop then works on that
 * state once a frame: it delivers one message, sends one if the peer is ready, and runs the ping
 * timer. Closing resets the whole link and cancels its tasks.
 */
#include "online/match/FirebaseCommunicator.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "engine/FrameLoop.h"
#include "online/backend/FirebaseDB.h"

namespace Pipstone {
namespace {

constexpr Seconds WriteDelayMS = 2000ms;
constexpr int MaxWriteAttempts = 15;
constexpr Seconds PingIntervalSeconds = 5s;
// Counted in ticks to match Clock::UtcTicks; 15 seconds of silence span three ping intervals.
constexpr Ticks PingTimeoutSeconds = 15 * TicksPerSecond;
constexpr Ticks PingAckTimeoutSeconds = 10 * TicksPerSecond;
constexpr const char* PingValue = "1";
/// Far more than an honest peer ever has waiting.
constexpr std::size_t MaxWaitingMessages = 256;

/// A lost connection is waited out; only a write that the database refuses takes another attempt.
Task<bool> WriteToPath(std::string path, std::string value, int attempts)
{
    while (true) {
        try {
            co_await FirebaseDB::PostString(path, value);
            co_return true;
        } catch (const DatabaseError& error) {
            Log::Info("[FirebaseCommunicator] Write failed: {}", error.what());
        }
        // The count must start at 1 or more: 1 gives up without a pause, and 15 pauses 14 times,
        // 28 seconds in all.
        if (--attempts == 0) {
            co_return false;
        }
        // The pause stands outside the handler because co_await is not allowed in a catch block.
        co_await Delay(WriteDelayMS);
    }
}

} // namespace

FirebaseCommunicator& FirebaseCommunicator::Instance()
{
    return PerRun<FirebaseCommunicator>();
}

void FirebaseCommunicator::Connect(const std::string& localPath, const std::string& remotePath)
{
    if (IsEnabled()) {
        Close();
    }
    ++m_ConnectionID;
    m_Link = {.Enabled = true,
              .LocalPathRcv = localPath + "/Rcv",
              .RemotePathRcv = remotePath + "/Rcv",
              .LocalPingPath = localPath + "/Ping",
              .RemotePingPath = remotePath + "/Ping",
              .LastRemoteActivityTime = Clock::UtcTicks()};

    const auto listen = [this](const std::string& path, auto onValue) {
        m_Link.ListenerIDs.push_back(FirebaseDB::AddValueChangeListener(path, IfAlive(this, onValue)));
    };
    listen(m_Link.LocalPathRcv, [this](const DataSnapshot& mailbox) { OnLocalReceivedMsg(mailbox.Text()); });
    listen(m_Link.RemotePathRcv, [this](const DataSnapshot& mailbox) {
        // A snapshot without JSON leaves the flag alone; an empty text means that the peer has
        // taken the last message.
        if (!mailbox.RawJson.empty()) {
            m_Link.HasRemoteReadMsg = mailbox.Text().empty();
        }
    });
    listen(m_Link.LocalPingPath, [this](const DataSnapshot& ping) { OnLocalPingReceived(ping.Text()); });
    listen(m_Link.RemotePingPath, [this](const DataSnapshot& ping) {
        m_Link.IsWaitingForPingAck = m_Link.IsWaitingForPingAck && !ping.Text().empty();
    });

    m_Tasks.Run(WriteToPath(m_Link.LocalPingPath, "", MaxWriteAttempts));
    m_Tasks.Run(ListenLoop());
}

void FirebaseCommunicator::Close()
{
    ++m_ConnectionID;
    m_Tasks.CancelAll();
    m_Receiver = nullptr;
    for (const int listenerID : std::exchange(m_Link, {}).ListenerIDs) {
        FirebaseDB::RemoveValueChangeListener(listenerID);
    }
}

void FirebaseCommunicator::CloseAfter(Seconds delay)
{
    if (IsEnabled()) {
        // The delayed close is one of m_Tasks, so closing or reconnecting in the meantime cancels
        // it.
        const TaskHandle closing = m_Tasks.RunAfter(delay, [this] { Close(); });
        FrameLoop::FinishBeforeQuit(WaitUntil([closing] { return !closing.IsRunning(); }));
    }
}

void FirebaseCommunicator::SendMessage(const MatchMessage& message, Sending sending)
{
    if (message.Operation == MatchOperation::None || !IsEnabled()) {
        return;
    }
    // Numbers follow the order of the calls, from 0: if the third message is a skip without
    // payload, it becomes "2;5".
    std::string text = fmt::format("{0};{1}", m_Link.SndIndex++, static_cast<int>(message.Operation));
    if (!message.Payload.empty()) {
        text += ";" + message.Payload;
    }
    if (sending == Sending::Forced) {
        m_Tasks.Run(Send(std::move(text)));
    } else {
        m_Link.OutgoingMessages.push_back(std::move(text));
    }
}

bool FirebaseCommunicator::IsRemoteTimingOut() const
{
    return IsEnabled() && Clock::UtcTicks() - m_Link.LastRemoteActivityTime > PingTimeoutSeconds;
}

PingStatus FirebaseCommunicator::CurrentPingStatus() const
{
    // With an answer outstanding for 11 seconds, a peer last heard from 12 seconds ago gives
    // OutgoingPingAckOverdue, and one silent for 16 gives BothOverdue.
    if (m_Link.IsWaitingForPingAck && Clock::UtcTicks() - m_Link.LastPingSentTime > PingAckTimeoutSeconds) {
        return IsRemoteTimingOut() ? PingStatus::BothOverdue : PingStatus::OutgoingPingAckOverdue;
    }
    return IsRemoteTimingOut() ? PingStatus::RemoteTimedOut : PingStatus::Ok;
}

Task<> FirebaseCommunicator::ListenLoop()
{
    const int connection = m_ConnectionID;
    while (true) {
        ProcessIncomingMessage();
        // The receiver may have closed or replaced the connection during delivery. Without this
        // check the old loop would go on working on the new link, beside the new loop.
        if (connection != m_ConnectionID) {
            co_return;
        }
        ProcessOutgoingMessage();
        RunPingTimer();
        co_await NextFrame();
    }
}

void FirebaseCommunicator::ProcessIncomingMessage()
{
    if (m_Link.IncomingMessages.empty() || !m_Receiver) {
        return;
    }
    std::vector<std::string> fields = Split(m_Link.IncomingMessages.front(), ';');
    m_Link.IncomingMessages.pop_front();
    // Makes the fields safe to index: "2;5" gets an empty payload. A number that is unreadable or
    // not the expected one drops the message below, so a repeat is not delivered twice.
    fields.resize(3);
    if (ParseNumber(fields[0]) != m_Link.RcvIndex) {
        return;
    }
    ++m_Link.RcvIndex;
    const auto operation = static_cast<MatchOperation>(ParseNumber(fields[1]).value_or(0));
    if (operation != MatchOperation::None) {
        // The copy lets the receiver replace itself.
        LogFailures([&, receiver = m_Receiver] { receiver({.Operation = operation, .Payload = fields[2]}); });
    }
}

void FirebaseCommunicator::ProcessOutgoingMessage()
{
    if (!m_Link.OutgoingMessages.empty() && !m_Link.IsSending && m_Link.HasRemoteReadMsg) {
        m_Tasks.Run(Send(m_Link.OutgoingMessages.front()));
        m_Link.OutgoingMessages.pop_front();
    }
}

void FirebaseCommunicator::RunPingTimer()
{
    m_Link.TimeSinceLastPingSent += Clock::DeltaTime();
    if (m_Link.TimeSinceLastPingSent >= PingIntervalSeconds) {
        m_Link.TimeSinceLastPingSent = {};
        // One ping is outstanding at a time, so LastPingSentTime keeps measuring the unanswered
        // one: sent at 0 seconds, it is not replaced at 5, and counts as overdue after 10.
        if (!m_Link.IsSendingPing && !m_Link.IsWaitingForPingAck) {
            m_Tasks.Run(SendPing());
        }
    }
}

Task<> FirebaseCommunicator::Send(std::string text)
{
    // Cleared before the write, since the peer may empty the mailbox before the await returns;
    // clearing it afterwards would wipe out that acknowledgement.
    m_Link.HasRemoteReadMsg = false;
    m_Link.IsSending = true;
    if (co_await WriteToPath(m_Link.RemotePathRcv, std::move(text), MaxWriteAttempts)) {
        m_Link.IsSending = false;
    }
}

Task<> FirebaseCommunicator::SendPing()
{
    m_Link.IsSendingPing = true;
    m_Link.IsWaitingForPingAck = true;
    m_Link.LastPingSentTime = Clock::UtcTicks();
    co_await WriteToPath(m_Link.RemotePingPath, PingValue, 1);
    m_Link.IsSendingPing = false;
}

void FirebaseCommunicator::OnLocalReceivedMsg(const std::string& text)
{
    m_Link.LastRemoteActivityTime = Clock::UtcTicks();
    if (IsEnabled() && !text.empty() && m_Link.IncomingMessages.size() < MaxWaitingMessages) {
        m_Link.IncomingMessages.push_back(text);
        // Emptying the mailbox lets the peer send its next message, as soon as this one is stored
        // and before the receiver gets it.
        m_Tasks.Run(WriteToPath(m_Link.LocalPathRcv, "", MaxWriteAttempts));
    }
}

void FirebaseCommunicator::OnLocalPingReceived(const std::string& text)
{
    m_Link.LastRemoteActivityTime = Clock::UtcTicks();
    // Only a ping is answered, by emptying the node; the empty text that results must not set off
    // another write.
    if (text == PingValue) {
        m_Tasks.Run(WriteToPath(m_Link.LocalPingPath, "", 1));
    }
}

} // namespace Pipstone
