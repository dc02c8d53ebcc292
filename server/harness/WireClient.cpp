/*
 * Speaks HTTP and then WebSocket to the server over one blocking loopback connection. Receive
 * appends whatever arrives to m_Received, and TakeReply and TakeFrame cut whole messages off its
 * front, so bytes that come early wait there for the next read. Upgrade has to succeed before
 * frames are exchanged. A server that stays silent too long raises an exception, while a closed
 * connection shows as false, an empty result or a partial reply.
 */
#include "server/harness/WireClient.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace Pipstone {
namespace {

// Limits each single send or receive, not a whole answer: every piece that arrives starts the wait
// anew.
constexpr timeval Patience{.tv_sec = 20};
constexpr std::uint8_t TextOpcode = 1;
constexpr std::uint8_t PingOpcode = 9;
constexpr std::uint8_t PongOpcode = 10;
/// Set in the first byte it marks the last fragment, in the second a masked payload.
constexpr std::uint8_t HighBit = 0x80;
/// In place of a length it says that the next two bytes hold it. We never need more.
constexpr std::uint8_t WideLength = 126;

void ThrowIfTimedOut(ssize_t result)
{
    // A blocking socket reports an expired SO_RCVTIMEO or SO_SNDTIMEO as EAGAIN. Other errors
    // pass, and the callers turn them into false.
    if (result < 0 && errno == EAGAIN) {
        throw std::runtime_error("The server does not answer");
    }
}

} // namespace

WireClient::WireClient(std::uint16_t port, std::uint32_t from)
    : m_Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const int on = 1;
    setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &Patience, sizeof Patience);
    setsockopt(m_Socket, SOL_SOCKET, SO_SNDTIMEO, &Patience, sizeof Patience);

    // Port 0 lets the system choose. The address is given in host byte order and must be one that
    // this machine can bind.
    const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(from)}};
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool isBound =
        from == INADDR_LOOPBACK || bind(m_Socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0;
    if (m_Socket < 0 || !isBound ||
        connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The error is saved before close can change it, and the socket is closed here because the
        // destructor does not run after a throw.
        const int error = errno;
        close(m_Socket);
        throw std::system_error(error, std::generic_category(), "Cannot connect to the server");
    }
}

WireClient::~WireClient()
{
    close(m_Socket);
}

WireReply WireClient::Request(std::string_view route, std::string_view body, std::string_view headers)
{
    SendRequest(route, body, headers);
    return ReadReply();
}

bool WireClient::SendRequest(std::string_view route, std::string_view body, std::string_view headers)
{
    // Extra headers must each end in a line break of their own, as the blank line follows them
    // directly. The route holds the method and the path.
    return Send(fmt::format("{} HTTP/1.1\r\nHost: localhost\r\nContent-Length: {}\r\n{}\r\n{}", route, body.size(),
                            headers, body));
}

WireReply WireClient::ReadReply()
{
    while (true) {
        if (std::optional<WireReply> reply = TakeReply()) {
            return *reply;
        }
        if (!Receive()) {
            // What came of an answer that the server cut short.
            return TakeReply(Partly::Taken).value_or(WireReply{});
        }
    }
}

std::optional<WireReply> WireClient::TakeReply(Partly partly)
{
    constexpr std::string_view BlankLine = "\r\n\r\n";
    const std::size_t headersEnd = m_Received.find(BlankLine);
    if (headersEnd == std::string::npos) {
        return std::nullopt;
    }
    WireReply reply{.Headers = m_Received.substr(0, headersEnd + BlankLine.size())};
    const auto numberAfter = [&](std::string_view label) {
        const std::size_t position = reply.Headers.find(label);
        // A missing label counts as 0. So a reply without a Content-Length gets no body, and what
        // follows it, such as the first frames after an upgrade, stays in the buffer.
        return position == std::string::npos ? 0 : std::stoi(reply.Headers.substr(position + label.size()));
    };
    reply.Status = numberAfter("HTTP/1.1 ");
    const std::size_t bodySize = numberAfter("Content-Length: ");
    if (m_Received.size() < reply.Headers.size() + bodySize && partly == Partly::Refused) {
        return std::nullopt;
    }
    // With 100 bytes announced and 40 received, a partial reply gets those 40, since substr and
    // erase both stop at the end of the text.
    reply.Body = m_Received.substr(reply.Headers.size(), bodySize);
    m_Received.erase(0, reply.Headers.size() + bodySize);
    return reply;
}

void WireClient::Upgrade()
{
    constexpr std::string_view Headers = "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                         "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n";
    if (Request("GET /.ws?v=5&ns=pipstone", "", Headers).Status != 101) {
        throw std::runtime_error("The server refused the WebSocket");
    }
}

bool WireClient::SendFrame(std::string_view text)
{
    return SendFrame(TextOpcode, text);
}

bool WireClient::SendFrame(std::uint8_t opcode, std::string_view payload)
{
    std::string frame(1, static_cast<char>(HighBit | opcode));
    // A payload of 5 bytes has the length 5 here; one of 300 has 126, then the bytes 1 and 44. Two
    // bytes hold no more than 65535, so a payload must not be longer. The high bit is set because
    // WebSocket servers accept only masked frames from clients.
    frame += static_cast<char>(HighBit | std::min<std::size_t>(payload.size(), WideLength));
    if (payload.size() >= WideLength) {
        frame += {static_cast<char>(payload.size() >> 8U), static_cast<char>(payload.size())};
    }
    // A mask of zeros leaves the payload as it is.
    return Send(frame.append(4, '\0').append(payload));
}

std::optional<std::string> WireClient::ReadFrame()
{
    std::optional<std::string> frame = TakeFrame();
    // Frames already in the buffer are used up before the socket is read, so those that came
    // before a close are still delivered.
    while (!frame && Receive()) {
        frame = TakeFrame();
    }
    return frame;
}

std::optional<std::string> WireClient::TakeFrame()
{
    const auto byte = [this](std::size_t index) { return static_cast<std::uint8_t>(m_Received[index]); };
    while (m_Received.size() >= 2) {
        const bool isWide = byte(1) == WideLength;
        const std::size_t headerSize = isWide ? 4 : 2;
        if (m_Received.size() < headerSize) {
            break;
        }
        // Frames from a server carry no mask, so the second byte is the bare length and the
        // payload follows the header at once. The bytes 1 and 44 give 300.
        const std::size_t size = isWide ? (byte(2) * 256U) + byte(3) : byte(1);
        if (m_Received.size() < headerSize + size) {
            break;
        }
        const std::uint8_t opcode = byte(0) & ~HighBit;
        std::string payload = m_Received.substr(headerSize, size);
        // Removed before it is answered, so that the loop goes on with the next frame; callers see
        // only text.
        m_Received.erase(0, headerSize + size);
        if (opcode == TextOpcode) {
            return payload;
        }
        // A ping wants its answer, and so does a closing frame.
        SendFrame(opcode == PingOpcode ? PongOpcode : opcode, payload);
    }
    return std::nullopt;
}

bool WireClient::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
        // connection closed by the server into an error instead of a signal that would end this
        // program.
        const ssize_t sent = send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ThrowIfTimedOut(sent);
        if (sent < 0) {
            return false;
        }
        bytes.remove_prefix(sent);
    }
    return true;
}

bool WireClient::Receive()
{
    std::array<char, 4096> chunk;
    const ssize_t received = recv(m_Socket, chunk.data(), chunk.size(), 0);
    ThrowIfTimedOut(received);
    // A failed read returns -1, which as a size would be huge, so it appends nothing instead.
    m_Received.append(chunk.data(), std::max<ssize_t>(received, 0));
    return received > 0;
}

// The body must be JSON already and the action needs no escaping, as both go in unchanged: 1, "q"
// and {} give {"t":"d","d":{"r":1,"a":"q","b":{}}}.
std::string DatabaseRequest(std::int64_t number, std::string_view action, std::string_view body)
{
    return fmt::format(R"({{"t":"d","d":{{"r":{},"a":"{}","b":{}}}}})", number, action, body);
}

} // namespace Pipstone
