/*
 * Signs tokens, and derives secrets and address digests, from one key that the database keeps. A
 * token is a header, claims and a signature, each in base64url and joined by dots. The signature
 * covers the first two parts as text, so a check signs that text again and compares before it
 * reads a claim. Derived secrets use a second key made from the first, and address digests are
 * such secrets.
 */
#include "server/accounts/Tokens.h"

#include "base/EnumNames.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerTime.h"
#include "server/net/BudgetAddress.h"
#include "server/storage/Database.h"

#include <sodium.h>

namespace Pipstone {
namespace {

constexpr std::string_view JwtHeader = R"({"alg":"HS256","typ":"JWT"})";

struct Claims {
    std::string Subject;
    std::string Purpose;
    std::int64_t IssuedAt = 0;
    std::int64_t Expiry = 0;
    std::string Serial;

    void Describe(JsonArchive& json)
    {
        json.Field("sub", Subject);
        json.Field("aud", Purpose);
        json.Field("iat", IssuedAt);
        json.Field("exp", Expiry);
        json.Field("jti", Serial);
    }
};

std::string ToBase64Url(std::string_view bytes)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(ToBase64(bytes), "+", "-"), "/", "_"), "=", "");
}

std::string FromBase64Url(std::string_view text)
{
    // The outer remainder makes whole groups need no padding: 43 characters get one '=', 44 get
    // none rather than four.
    const std::string padding((4 - (text.size() % 4)) % 4, '=');
    return FromBase64(ReplaceAll(ReplaceAll(text, "-", "+"), "_", "/") + padding).value_or("");
}

bool EqualInConstantTime(std::string_view left, std::string_view right)
{
    // The sizes come first, as sodium_memcmp reads the same number of bytes from both sides.
    return left.size() == right.size() && sodium_memcmp(left.data(), right.data(), left.size()) == 0;
}

} // namespace

Tokens::Tokens(Database& database)
{
    // A key that is already stored stays, so tokens outlive a restart; the fresh one is then
    // dropped.
    database.Execute("INSERT OR IGNORE INTO secrets VALUES ('signing key', ?)", {SecureRandomHex(32)});
    m_Key = database.First("SELECT value FROM secrets WHERE name = 'signing key'").value().Text(0);
}

std::string Tokens::Issue(TokenPurpose purpose, const std::string& subject, std::chrono::seconds life) const
{
    const std::int64_t now = UnixSeconds();
    const Claims claims{subject, EnumName(purpose), now, now + life.count(), SecureRandomHex(6)};
    const std::string content = ToBase64Url(JwtHeader) + "." + ToBase64Url(ToJson(claims));
    return content + "." + Sign(content);
}

std::optional<std::string> Tokens::Verify(TokenPurpose purpose, std::string_view token) const
{
    const std::size_t lastDot = token.rfind('.');
    const std::string_view content = token.substr(0, lastDot);
    // Without a dot, lastDot + 1 would wrap round to 0, so that test must come first.
    if (lastDot == std::string_view::npos || !EqualInConstantTime(token.substr(lastDot + 1), Sign(content))) {
        return std::nullopt;
    }
    // The header is skipped unread, so a token cannot choose its own algorithm.
    const auto claims = TryFromJson<Claims>(FromBase64Url(content.substr(content.find('.') + 1)));
    // A token issued at 1000 for 60 seconds is good at 1059 and refused at 1060.
    if (!claims || claims->Purpose != EnumName(purpose) || claims->Expiry <= UnixSeconds()) {
        return std::nullopt;
    }
    return claims->Subject;
}

std::string Tokens::DeriveSecret(std::string_view name) const
{
    // A key of its own keeps a derived secret from ever being the signature of a token.
    return ToHex(HmacSha256(HmacSha256(m_Key, "derived secrets"), name));
}

std::string Tokens::OriginOf(std::string_view address) const
{
    std::string origin = AddressKeyOf(address);
    // Half of a digest is still far too long to guess or to come about twice.
    if (const std::string network = BudgetNetwork(address); network != address) {
        origin.replace(0, NetworkLength, AddressKeyOf(network), 0, NetworkLength);
    }
    return origin;
}

std::string Tokens::AddressKeyOf(std::string_view address) const
{
    return DeriveSecret("registered from " + std::string(address));
}

std::string_view Tokens::NetworkOf(std::string_view origin)
{
    return origin.substr(0, NetworkLength);
}

std::string Tokens::Sign(std::string_view text) const
{
    return ToBase64Url(HmacSha256(m_Key, text));
}

} // namespace Pipstone
