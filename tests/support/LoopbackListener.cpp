/*
 * One thread accepts connections and starts another for each, which runs the given function.
 * Shutting down the listening socket ends the accepting loop, and that thread then ends, joins and
 * closes every connection before it is joined itself.
 */
#include "support/LoopbackListener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace Pipstone {
namespace {

void SwitchOn(int socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof(on));
}

} // namespace

LoopbackListener::LoopbackListener(std::function<void(int)> serve, std::uint16_t port)
    : m_Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    SwitchOn(m_Socket, SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof(address);
    if (bind(m_Socket, generic, size) != 0 || listen(m_Socket, SOMAXCONN) != 0 ||
        getsockname(m_Socket, generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot listen on loopback");
    }
    // `getsockname` has filled in the bound address, so this is the real port even when 0 was
    // asked for.
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this, serve = std::move(serve)] { Accept(serve); });
}

LoopbackListener::~LoopbackListener()
{
    // The shutdown wakes the blocked `accept4`. The descriptor is closed only after the join, so
    // that its number cannot be reused while the thread still accepts on it.
    shutdown(m_Socket, SHUT_RDWR);
    m_Thread.join();
    close(m_Socket);
}

void LoopbackListener::Accept(const std::function<void(int)>& serve) const
{
    std::vector<std::pair<int, std::thread>> connections;
    for (int client = 0; (client = accept4(m_Socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        SwitchOn(client, IPPROTO_TCP, TCP_NODELAY);
        // `serve` can be held by reference because `Accept` joins these threads before it returns.
        connections.emplace_back(client, [&serve, client] {
            serve(client);
            shutdown(client, SHUT_RDWR);
        });
    }
    for (auto& [client, thread] : connections) {
        // Makes a receive that is still blocked return, without which the join could wait for
        // ever.
        shutdown(client, SHUT_RDWR);
        thread.join();
        close(client);
    }
}

std::string ReceiveSome(int socket)
{
    std::string bytes(4096, '\0');
    // The end of the connection gives 0 and an error gives -1; both become an empty string.
    bytes.resize(std::max<ssize_t>(recv(socket, bytes.data(), bytes.size(), 0), 0));
    return bytes;
}

void SendAll(int socket, std::string_view bytes)
{
    // One send may take only part of the bytes. `MSG_NOSIGNAL` turns a closed peer into an error,
    // where `SIGPIPE` would end the test program; the rest is then dropped.
    for (ssize_t sent = 0; !bytes.empty() && (sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL)) > 0;) {
        bytes.remove_prefix(sent);
    }
}

} // namespace Pipstone
