/*
 * Announces the device by broadcast and carries out actions that arrive as UDP datagrams. Start
 * opens both sockets, makes the handlers and runs two tasks: Announce repeats the greeting, while
 * Listen polls once a frame and passes datagrams through OnDatagram to Process, which picks the
 * handler by action name. The receiving socket doubles as the running flag, so it is set only once
 * a start has succeeded. Handler factories are kept per run, apart from the server, and can be
 * registered before it exists.
 */
#include "config/inspector/SyncServer.h"

#include "base/Hash.h"
#include "base/Log.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "platform/Device.h"

namespace Pipstone {
namespace {

// All bits set is the IPv4 limited broadcast address, which reaches the local network without
// knowing its mask.
constexpr UdpEndPoint DiscoveryEndPoint{.Address = {0xFFFFFFFF}, .Port = SyncServer::DiscoveryPort};
/// A flood of datagrams must not hold a frame up.
constexpr int MostDatagramsPerFrame = 32;

struct Registry {
    OrderedMap<std::string, SyncServer::HandlerFactory> Handlers;
};

struct FacadeServer {
    std::optional<SyncServer> Server;
};

/// Malformed bytes become replacement characters.
std::string DecodeUtf8(std::string_view bytes)
{
    return ToUtf8(ToUtf16(bytes));
}

} // namespace

void Hawk::ToggleSyncServer(bool state)
{
    // The server is made at the first start and kept after a stop, so a later start uses the same
    // object.
    std::optional<SyncServer>& server = PerRun<FacadeServer>().Server;
    if (state) {
        (server ? *server : server.emplace()).Start();
    } else if (server) {
        server->Stop();
    }
}

bool Hawk::SyncServerActive()
{
    const std::optional<SyncServer>& server = PerRun<FacadeServer>().Server;
    return server && server->IsRunning();
}

void SyncServer::RegisterHandler(const std::string& action, HandlerFactory make)
{
    PerRun<Registry>().Handlers[action] = std::move(make);
}

IPv4Address SyncServer::GetLocalIPAddress()
{
    const std::optional<LocalNetwork> network = LocalNetwork::Find();
    if (!network) {
        throw std::runtime_error("No network adapters with an IPv4 address in the system!");
    }
    return network->Address;
}

void SyncServer::Start()
{
    if (IsRunning()) {
        return;
    }
    // Both sockets stay local until the steps that may throw are over. A failure then leaves the
    // members empty and IsRunning false.
    auto receiver = std::make_unique<UdpSocket>(UdpEndPoint{.Port = ActionPort});
    auto announcer = std::make_unique<UdpSocket>();
    announcer->EnableBroadcast();
    FillHandlers();

    m_ServerClient = std::move(receiver);
    m_DiscoveryClient = std::move(announcer);
    // The tasks use the socket members without a check, so they must not run before these are set.
    m_Tasks.Run(Listen());
    m_Tasks.Run(Announce());
    Log::Info("[HAWK]Sync Done: {0}", m_MsgHandlers.size());
}

void SyncServer::Stop()
{
    // Cancels the tasks before the sockets they use go away.
    m_Tasks.CancelAll();
    m_ServerClient.reset();
    m_DiscoveryClient.reset();
}

void SyncServer::FillHandlers()
{
    for (const auto& [action, make] : PerRun<Registry>().Handlers) {
        // Each factory is guarded by itself, so one that throws does not keep the others from
        // being made. The right side is evaluated first, so it leaves no null entry either.
        LogFailures([&] { m_MsgHandlers[action] = make(); });
    }
}

Task<> SyncServer::Announce()
{
    try {
        while (true) {
            // Looked up for every broadcast, so a device that changes networks announces its new
            // address. With no network this throws and ends the announcing until the next start.
            const IPv4Address address = GetLocalIPAddress();
            m_DiscoveryClient->Send(fmt::format("Device:{}:{}", address.ToString(), Device::Model()), DiscoveryEndPoint,
                                    address);
            co_await Delay(BroadcastInterval);
        }
    } catch (const std::runtime_error&) {
        // Without a network there is nobody to tell, and nothing to log. Receiving goes on.
        co_return;
    }
}

Task<> SyncServer::Listen()
{
    while (true) {
        co_await NextFrame();
        // A handler may stop the server.
        for (int count = 0; count < MostDatagramsPerFrame && IsRunning(); ++count) {
            // With 40 datagrams waiting, 32 are handled in this frame and 8 in the next.
            const std::optional<Datagram> datagram = m_ServerClient->Receive();
            if (!datagram) {
                break;
            }
            OnDatagram(*datagram);
        }
    }
}

void SyncServer::OnDatagram(const Datagram& datagram)
{
    const std::optional<LocalNetwork> network = LocalNetwork::Find();
    if (!network || !network->Contains(datagram.Sender)) {
        return;
    }
    const std::string message = DecodeUtf8(datagram.Bytes);
    Log::Error("Received UDP message: {}", message);
    // Caught for each datagram, because an exception from a handler or a bad payload would
    // otherwise end the Listen task.
    try {
        Process(message);
    } catch (const std::exception& error) {
        Log::Error("Error processing received message: {}", error.what());
    }
}

void SyncServer::Process(const std::string& message)
{
    const std::vector<std::string> parts = Split(message, ':');
    if (parts.size() < 3 || !EqualsIgnoreCase(parts[0], "X-Action")) {
        Log::Error("Invalid message format.");
        return;
    }
    const std::string& action = parts[1];
    // Splitting also cuts colons inside the payload, so the rest is joined again and judged whole.
    // "X-Action:Foo:YWJj" gives the action "Foo" and the payload "abc".
    const std::optional<std::string> bytes = FromBase64(Join(std::span(parts).subspan(2), ":"));
    if (!bytes) {
        throw std::invalid_argument("The payload is not Base64");
    }
    const std::string payload = DecodeUtf8(*bytes);
    Log::Info("Action: {}, Data: {}", action, payload);
    if (const auto* found = m_MsgHandlers.Find(action)) {
        // The copy keeps a handler alive that restarts the server.
        const std::shared_ptr<ISyncMessage> handler = *found;
        handler->OnReceived(payload);
    } else {
        Log::Error("No message handler found for action: {}", action);
    }
}

} // namespace Pipstone
