#pragma once

#include "services/webapi/ServicePersistentData.h"

namespace Pipstone {

/// Who calls the games web API.
struct ServiceIdentity {
    std::string Locale;
    std::string DeviceID;
    std::string AppID;
    std::string AppVersion;
    std::string Origin;
};

/// Gets and renews the tokens of the games web API, and sends single requests with them.
class ServiceSession {
public:
    enum class Step { Registration, Session, Login, Refresh, Request };

    /// The last exchange of a pass.
    struct Outcome {
        Step LastStep = Step::Request;
        /// The HTTP status; 0 when no answer came.
        int Status = 0;
    };

    static constexpr int Accepted = 200;
    static constexpr int Unauthorized = 401;

    explicit ServiceSession(ServiceIdentity identity);

    /// Runs the token steps that the request needs and then sends it, up to the first step that is not accepted.
    /// Tokens that the server does not know are forgotten. Throws when a token reply is unreadable.
    Task<Outcome> RunPass(std::shared_ptr<BaseServiceRequest> request);

    void SavePushToken(std::string pushToken);

    /// The Base64 of the hexadecimal HMAC-SHA1.
    static std::string ComputeHmac(std::string_view input, std::string_view key);

private:
    /// The step that has to come next after `done`, for a request that needs these tokens.
    Step NextStep(TokenType needed, std::optional<Step> done) const;
    Task<int> RunStep(Step step, BaseServiceRequest* request);

    Task<int> RegisterDeviceAsync();
    Task<int> StartSessionAsync();
    Task<int> StartUserLogin();
    Task<int> RefreshAuth();
    Task<int> ObtainUserTokens(BaseServiceRequest request);
    void ForgetTokensRefusedIn(Step step);

    /// Sends the request itself, rather than one of the token steps.
    Task<int> SendRequest(BaseServiceRequest* request) const;
    void AddHeaders(BaseServiceRequest& request, const std::optional<std::string>& idToken) const;
    Task<int> Exchange(BaseServiceRequest* request, std::optional<std::string> idToken = std::nullopt) const;

    ServiceIdentity m_Identity;
    ServicePersistentData m_ServiceData = ServicePersistentData::Load("ServiceData");
};

} // namespace Pipstone
