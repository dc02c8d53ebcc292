#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

/// An IPv4 address, with its first number in the highest byte. The default one means "any".
struct IPv4Address {
    std::uint32_t Value = 0;

    /// In dotted decimal.
    std::string ToString() const;
};

struct UdpEndPoint {
    IPv4Address Address;
    std::uint16_t Port = 0;
};

/// The device's place in the network that it is plugged into.
struct LocalNetwork {
    IPv4Address Address;
    std::uint32_t Mask = 0;

    /// That of the first running interface that can broadcast, which leaves out loopback and tunnels. Sends nothing.
    static std::optional<LocalNetwork> Find();

    bool Contains(IPv4Address other) const { return (other.Value & Mask) == (Address.Value & Mask); }
};

struct Datagram {
    std::string Bytes;
    IPv4Address Sender;
};

/// A UDP socket that never waits. Opening it and sending throw `std::system_error`.
class UdpSocket {
public:
    /// Port 0 is any free one.
    explicit UdpSocket(UdpEndPoint local = {});
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    void EnableBroadcast() const;
    /// `source` chooses the interface, which a broadcast needs where there is no default route.
    void Send(std::string_view bytes, UdpEndPoint target, IPv4Address source = {}) const;
    /// The oldest datagram that has arrived, if any.
    std::optional<Datagram> Receive() const;

private:
    int m_Descriptor;
};

} // namespace Pipstone
