#pragma once

#include "base/UDictionary.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "services/webapi/ServiceRoutes.h"

namespace Pipstone {

struct TokenData {
    std::string Token;
    /// In UTC. A token with 0 or less never expires.
    Ticks ExpireDate = 0;

    bool HasExpired() const;
    void Describe(JsonArchive& json);
};

using ServiceTokenDictionary = UDictionary<TokenType, TokenData>;

/// The key and the tokens of the games web API, as they are kept between runs. The caller saves.
class ServicePersistentData : public PersistentDataHelper<ServicePersistentData> {
public:
    static constexpr Ticks Never = -1;

    /// Drops a key that was stored incomplete.
    void Initialise();

    std::string GetToken(TokenType type) const;
    void SetToken(TokenType type, std::string token, Ticks expireDate);
    /// Clears every token whose flag is set.
    void ClearTokens(TokenType types);
    bool HasExpired(TokenType type) const;

    void Describe(JsonArchive& json);

    std::optional<InstallationKey> Key;
    std::string RegisteredAppVersion;
    std::string PushToken;

private:
    ServiceTokenDictionary m_Tokens = {{TokenType::NONE, {}},
                                       {TokenType::DEVICE, {}},
                                       {TokenType::SESSION, {}},
                                       {TokenType::USER, {}},
                                       {TokenType::REFRESH, {}}};
};

} // namespace Pipstone
