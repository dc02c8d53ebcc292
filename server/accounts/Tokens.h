#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

class Database;

/// A token is good only for the purpose it was issued for.
enum class TokenPurpose { Identity, Refresh, SocialLogin, WebUser, WebRefresh, DevicePass };

/// Issues and verifies JWTs under the server's signing key, which is made at the first start.
class Tokens {
public:
    explicit Tokens(Database& database);

    std::string Issue(TokenPurpose purpose, const std::string& subject, std::chrono::seconds life) const;
    /// The token's subject, unless it is forged, expired or meant for something else.
    std::optional<std::string> Verify(TokenPurpose purpose, std::string_view token) const;

    /// A secret that is always the same for one name, so that it need not be stored.
    std::string DeriveSecret(std::string_view name) const;
    /// How the address that made an installation or an account is kept: a digest that only this server can make. Its
    /// first `NetworkLength` characters are the same for every address of one network (`BudgetNetwork`), so that what
    /// origins share, their networks can share first. That of an IPv4 address is its `AddressKeyOf`.
    std::string OriginOf(std::string_view address) const;
    /// A digest of the address alone that only this server can make.
    std::string AddressKeyOf(std::string_view address) const;
    /// The part of an origin that its network shares; of one kept before networks were, a part that it shares with
    /// no other.
    static std::string_view NetworkOf(std::string_view origin);

    static constexpr std::size_t NetworkLength = 32;

private:
    std::string Sign(std::string_view text) const;

    std::string m_Key;
};

} // namespace Pipstone
