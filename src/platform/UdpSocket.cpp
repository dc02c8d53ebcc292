/*
 * Wraps a non-blocking IPv4 socket and finds a local network to use it on. Callers see addresses
 * and ports in host byte order; they are converted on the way to the kernel and back. Failures in
 * setting up or sending throw, while Receive returns nothing. EnableBroadcast has to be called
 * before a Send to a broadcast address.
 */
#include "platform/UdpSocket.h"

#include <QNetworkInterface>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

namespace Pipstone {
namespace {

// The length field of UDP has 16 bits, so a buffer of this size never cuts a datagram short.
constexpr std::size_t LargestDatagram = 65'535;

sockaddr_in ToSocketAddress(UdpEndPoint endPoint)
{
    return {.sin_family = AF_INET, .sin_port = htons(endPoint.Port), .sin_addr = {htonl(endPoint.Address.Value)}};
}

void Require(bool succeeded, const char* what)
{
    if (!succeeded) {
        // Reads errno, so the checked call must be the last one made before Require.
        throw std::system_error(errno, std::generic_category(), what);
    }
}

} // namespace

std::string IPv4Address::ToString() const
{
    return QHostAddress(Value).toString().toStdString();
}

std::optional<LocalNetwork> LocalNetwork::Find()
{
    for (const QNetworkInterface& link : QNetworkInterface::allInterfaces()) {
        // Both flags are required, which passes over the loopback interface. The first IPv4
        // address on a remaining link wins.
        if (!link.flags().testFlags(QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : link.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                return LocalNetwork{.Address = {entry.ip().toIPv4Address()}, .Mask = entry.netmask().toIPv4Address()};
            }
        }
    }
    return std::nullopt;
}

UdpSocket::UdpSocket(UdpEndPoint local) : m_Descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    Require(m_Descriptor >= 0, "Cannot open a UDP socket");
    const sockaddr_in address = ToSocketAddress(local);
    if (bind(m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved first because close may change errno. The descriptor is closed by hand because a
        // destructor does not run when its constructor throws.
        const int error = errno;
        close(m_Descriptor);
        throw std::system_error(error, std::generic_category(), fmt::format("Cannot use UDP port {}", local.Port));
    }
}

UdpSocket::~UdpSocket()
{
    close(m_Descriptor);
}

void UdpSocket::EnableBroadcast() const
{
    const int enabled = 1;
    Require(setsockopt(m_Descriptor, SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled) == 0, "Cannot broadcast");
}

void UdpSocket::Send(std::string_view bytes, UdpEndPoint target, IPv4Address source) const
{
    sockaddr_in address = ToSocketAddress(target);
    iovec content{.iov_base = const_cast<char*>(bytes.data()), .iov_len = bytes.size()};
    // Room for one control header with its padding, aligned because the header is written in
    // place. On 64-bit Linux the space is 32 bytes, while the length set below is 28.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    const msghdr message{.msg_name = &address,
                         .msg_namelen = sizeof address,
                         .msg_iov = &content,
                         .msg_iovlen = 1,
                         .msg_control = control.data(),
                         .msg_controllen = control.size()};

    // Names the address to send from, which matters on a machine with several networks. The
    // interface index stays 0, so none is prescribed.
    const in_pktinfo origin{.ipi_spec_dst = {htonl(source.Value)}};
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_len = CMSG_LEN(sizeof origin);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    std::memcpy(CMSG_DATA(header), &origin, sizeof origin);

    Require(sendmsg(m_Descriptor, &message, 0) >= 0, "Cannot send a datagram");
}

std::optional<Datagram> UdpSocket::Receive() const
{
    std::array<char, LargestDatagram> buffer;
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t size =
        recvfrom(m_Descriptor, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    // This is also the normal end when no datagram is waiting. A size of 0 is an empty datagram
    // and is still returned.
    if (size < 0) {
        return std::nullopt;
    }
    return Datagram{.Bytes = {buffer.data(), static_cast<std::size_t>(size)},
                    .Sender = {ntohl(sender.sin_addr.s_addr)}};
}

} // namespace Pipstone
