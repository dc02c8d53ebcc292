/*
 * Holds the stored tokens by type and tells whether their dates have passed. A cleared token keeps
 * its entry and then counts as unexpired, so callers must test for an empty token as well as call
 * HasExpired.
 */
#include "services/webapi/ServicePersistentData.h"

namespace Pipstone {

bool TokenData::HasExpired() const
{
    return ExpireDate > 0 && Clock::UtcTicks() > ExpireDate;
}

void TokenData::Describe(JsonArchive& json)
{
    json.Field("_Token", Token);
    json.Field("_ExpireDate", ExpireDate);
}

void ServicePersistentData::Initialise()
{
    if (Key && !Key->IsComplete()) {
        // Without both parts no token can be signed; an absent key makes ServiceSession register
        // again.
        Key.reset();
    }
}

std::string ServicePersistentData::GetToken(TokenType type) const
{
    const TokenData* data = m_Tokens.Find(type);
    return data ? data->Token : std::string();
}

void ServicePersistentData::SetToken(TokenType type, std::string token, Ticks expireDate)
{
    m_Tokens[type] = {.Token = std::move(token), .ExpireDate = expireDate};
}

void ServicePersistentData::ClearTokens(TokenType types)
{
    for (auto& [type, data] : m_Tokens) {
        if (HasFlag(types, type)) {
            data = {.ExpireDate = Never};
        }
    }
}

bool ServicePersistentData::HasExpired(TokenType type) const
{
    const TokenData* data = m_Tokens.Find(type);
    // A type with no entry counts as expired, unlike a cleared one.
    return !data || data->HasExpired();
}

void ServicePersistentData::Describe(JsonArchive& json)
{
    json.Field("_Tokens", m_Tokens);
    json.Field("_Key", Key);
    json.Field("_RegisteredAppVersion", RegisteredAppVersion);
    json.Field("_PushToken", PushToken);
}

} // namespace Pipstone
