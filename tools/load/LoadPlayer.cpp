/*
 * Acts as one player of a load test over a single connection and counts what happens in a
 * `LoadTally`. The constructor and then `OpenChannel` use `Ask`, which waits for each answer;
 * after them the sends do not wait, and `Receive` sorts out whatever arrives. A message is a text
 * put in the peer's mailbox, and the emptying of that mailbox is its receipt. Pings work the same
 * way on paths of their own.
 */
#include "LoadPlayer.h"

#include "base/Numbers.h"
#include "base/Text.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

/// The first text member of that name. Parsing every frame in full would make this tool the bottleneck.
std::string_view TextMember(std::string_view json, std::string_view name)
{
    // The quote that opens the value is part of the label, so a null, a number or an object counts
    // as absent. In `{"p":"a/b","d":null}`, "p" gives "a/b" and "d" gives nothing. The result is a
    // view into `json` and must not outlive it.
    const std::string label = fmt::format(R"("{}":")", name);
    const std::size_t position = json.find(label);
    if (position == std::string_view::npos) {
        return {};
    }
    json.remove_prefix(position + label.size());
    return json.substr(0, json.find('"'));
}

std::string PathBody(std::string_view path)
{
    return fmt::format(R"({{"p":"{}"}})", path);
}

} // namespace

LoadAccount SignUpPlayer(WireClient& http, int number)
{
    const std::string account = http.Request("POST /identitytoolkit.googleapis.com/v1/accounts:signUp",
                                             fmt::format(R"({{"email":"{}@example.org","password":"secret"}})", number))
                                    .Body;
    return {std::string(TextMember(account, "localId")), std::string(TextMember(account, "idToken"))};
}

LoadPlayer::LoadPlayer(std::uint16_t port, const LoadAccount& account, LoadTally& tally) : m_Wire(port), m_Tally(tally)
{
    const std::string entry = fmt::format("Lobby/{}", account.ID);
    m_MatchIDPath = entry + "/MatchID";

    m_Wire.Upgrade();
    Ask("auth", fmt::format(R"({{"cred":"{}"}})", account.IDToken));
    Ask("p", fmt::format(R"({{"p":"{}","d":{{"MatchID":"0","Mode":0,"Version":1,"Ping":"1"}}}})", entry));
}

void LoadPlayer::OpenChannel(std::string_view ownSide, std::string_view peerSide)
{
    // The constructor left "0" as the `MatchID`, so a match has to be entered there before this
    // call, or the paths would lie under "Matches/0/".
    const std::string match = fmt::format("Matches/{}/", TextMember(Ask("g", PathBody(m_MatchIDPath)), "d"));
    m_OwnMailbox = fmt::format("{}{}/Rcv", match, ownSide);
    m_PeerMailbox = fmt::format("{}{}/Rcv", match, peerSide);
    m_OwnPing = fmt::format("{}{}/Ping", match, ownSide);
    m_PeerPing = fmt::format("{}{}/Ping", match, peerSide);
    // The peer's paths are watched too, since receipts and answers to pings show up there.
    for (const std::string& path : {m_OwnMailbox, m_PeerMailbox, m_OwnPing, m_PeerPing}) {
        Ask("q", PathBody(path));
    }
}

void LoadPlayer::SendMessage()
{
    // One message at a time: while the last has no receipt, a new one is only counted as held
    // back.
    if (std::exchange(m_AwaitsReceipt, true)) {
        ++m_Tally.HeldBack;
        return;
    }
    ++m_Tally.Sent;
    Put(m_PeerMailbox, fmt::format("{};3;{}", m_SendIndex++, Stopwatch::now().time_since_epoch().count()));
}

void LoadPlayer::SendPing()
{
    ++m_Tally.PingsSent;
    Put(m_PeerPing, "1");
}

void LoadPlayer::Receive()
{
    if (!m_Wire.Receive()) {
        throw std::runtime_error("The server closed a player's connection");
    }
    // One read can complete several frames, so they are taken until none is left.
    while (const std::optional<std::string> frame = m_Wire.TakeFrame()) {
        if (const std::string_view path = TextMember(*frame, "p"); !path.empty()) {
            OnValue(path, TextMember(*frame, "d"));
        } else if (TextMember(*frame, "s") != "ok") {
            ++m_Tally.Denied;
        }
    }
}

void LoadPlayer::Send(std::string_view action, std::string_view body)
{
    m_Wire.SendFrame(DatabaseRequest(++m_LastRequest, action, body));
}

// The first frame with an "r" is taken as the answer, whatever its number, so this fits only while
// no earlier request is unanswered. Frames that arrive before it are dropped.
std::string LoadPlayer::Ask(std::string_view action, std::string_view body)
{
    Send(action, body);
    std::optional<std::string> frame;
    do {
        frame = m_Wire.ReadFrame();
    } while (frame && frame->find(R"("r":)") == std::string::npos);
    if (!frame || TextMember(*frame, "s") != "ok") {
        throw std::runtime_error(fmt::format("The server refused a player's \"{}\"", action));
    }
    return *frame;
}

void LoadPlayer::Put(const std::string& path, std::string_view text)
{
    Send("p", fmt::format(R"({{"p":"{}","d":"{}"}})", path, text));
}

void LoadPlayer::OnValue(std::string_view path, std::string_view text)
{
    // Empty text means that the path was cleared. Text on one of the peer's paths, as when this
    // player's own write comes back, matches no branch and changes nothing.
    if (text.empty()) {
        m_AwaitsReceipt = m_AwaitsReceipt && path != m_PeerMailbox;
        m_Tally.PingsAnswered += path == m_PeerPing ? 1 : 0;
    } else if (path == m_OwnMailbox) {
        OnMessage(text);
    } else if (path == m_OwnPing) {
        Put(m_OwnPing, "");
    }
}

void LoadPlayer::OnMessage(std::string_view text)
{
    const std::vector<std::string> fields = Split(text, ';');
    const Stopwatch::duration sentAt(ParseNumber<Stopwatch::rep>(fields.back()).value());
    m_Tally.Latencies.push_back(Stopwatch::now().time_since_epoch() - sentAt);
    // "7;3;1200" is in order if 7 is the index expected next. That index goes up by one with each
    // message, whatever the message held.
    m_Tally.OutOfOrder += ParseNumber(fields.front()) == m_ReceiveIndex++ ? 0 : 1;
    // This is the receipt that lets the sender send again.
    Put(m_OwnMailbox, "");
}

} // namespace Pipstone
