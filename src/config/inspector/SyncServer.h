#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"
#include "platform/UdpSocket.h"

#include <memory>

namespace Pipstone {

/// Carries out one named action of a companion tool, on the main thread.
class ISyncMessage {
public:
    virtual ~ISyncMessage() = default;

    virtual void OnReceived(const std::string& payload) = 0;
};

/// Lets a developer's tool on the same network find the device and send it actions. It announces
/// "Device:address:model" by broadcast, and takes "X-Action:name:payload" with the payload in Base64.
class SyncServer {
public:
    using HandlerFactory = std::function<std::unique_ptr<ISyncMessage>()>;

    static constexpr std::uint16_t DiscoveryPort = 8888;
    static constexpr std::uint16_t ActionPort = 8081;
    static constexpr Seconds BroadcastInterval = 5s;

    /// Every later start makes a new handler for the action, which is named after the handler's class.
    static void RegisterHandler(const std::string& action, HandlerFactory make);
    /// Throws when the device has none.
    static IPv4Address GetLocalIPAddress();

    /// Throws, and stays stopped, when the port is taken.
    void Start();
    void Stop();
    bool IsRunning() const { return m_ServerClient != nullptr; }

private:
    void FillHandlers();
    Task<> Announce();
    Task<> Listen();
    void OnDatagram(const Datagram& datagram);
    void Process(const std::string& message);

    OrderedMap<std::string, std::shared_ptr<ISyncMessage>> m_MsgHandlers;
    std::unique_ptr<UdpSocket> m_ServerClient;
    std::unique_ptr<UdpSocket> m_DiscoveryClient;
    TaskScope m_Tasks;
};

} // namespace Pipstone
