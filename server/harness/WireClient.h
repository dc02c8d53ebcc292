#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

/// 127.0.0.1, in host order.
constexpr std::uint32_t LoopbackAddress = 0x7f000001;

/// An HTTP answer. The status is 0 when the server closed the connection without one.
struct WireReply {
    int Status = 0;
    std::string Headers;
    std::string Body;
};

/// A bare blocking connection to a server on loopback, with just enough HTTP and WebSocket for tests and load. It
/// shares no code with the game's clients or the server, and sends whatever it is given. Waiting for long throws.
class WireClient {
public:
    /// Connects from `from`, another address of the loopback range (127.0.0.0/8) where a test needs one, in host order.
    explicit WireClient(std::uint16_t port, std::uint32_t from = LoopbackAddress);
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;
    ~WireClient();

    /// `route` is such as "GET /status"; each of the `headers` ends in "\r\n".
    WireReply Request(std::string_view route, std::string_view body = {}, std::string_view headers = {});
    /// Sends the request without waiting for its answer.
    bool SendRequest(std::string_view route, std::string_view body = {}, std::string_view headers = {});
    WireReply ReadReply();
    /// The next answer, if `Receive` has brought it whole.
    std::optional<WireReply> TakeReply() { return TakeReply(Partly::Refused); }

    /// Turns the connection into the database's WebSocket.
    void Upgrade();
    bool SendFrame(std::string_view text);
    /// Waits for the next text frame; nothing once the connection has ended.
    std::optional<std::string> ReadFrame();
    /// The next text frame, if `Receive` has brought it whole.
    std::optional<std::string> TakeFrame();

    // Both are false once the connection has ended.
    bool Send(std::string_view bytes);
    bool Receive();

    int Descriptor() const { return m_Socket; }

private:
    /// Whether an answer whose body has not all come is taken as it is.
    enum class Partly { Refused, Taken };

    std::optional<WireReply> TakeReply(Partly partly);
    bool SendFrame(std::uint8_t opcode, std::string_view payload);

    int m_Socket;
    std::string m_Received;
};

/// The frame that asks the database for an action. `body` is JSON.
std::string DatabaseRequest(std::int64_t number, std::string_view action, std::string_view body);

} // namespace Pipstone
