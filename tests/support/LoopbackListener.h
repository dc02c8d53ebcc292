#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace Pipstone {

/// Accepts connections on loopback and serves each on a thread of its own. Its end closes them all.
class LoopbackListener {
public:
    /// `serve` gets the connection's descriptor, which it must not close. Port 0 picks a free one.
    explicit LoopbackListener(std::function<void(int)> serve, std::uint16_t port = 0);
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    std::uint16_t Port() const { return m_Port; }

private:
    void Accept(const std::function<void(int)>& serve) const;

    int m_Socket;
    std::uint16_t m_Port = 0;
    std::thread m_Thread;
};

/// Waits for some bytes; empty once the connection has ended.
std::string ReceiveSome(int socket);
void SendAll(int socket, std::string_view bytes);

} // namespace Pipstone
