#pragma once

#include "platform/Http.h"

#include <functional>
#include <memory>

namespace Pipstone {

/// `Error` marks a request whose body could not be built; it is never sent.
enum class ServiceState { Waiting, Processing, Complete, Error };

/// `Failed` may go better another time; `Invalid` is the server's refusal.
enum class ServiceRequestResultType { Failed, Success, Invalid };

/// Flags. A request that needs one token also needs those below it to be in order.
enum class TokenType { NONE = 0, DEVICE = 1, SESSION = 2, USER = 4, REFRESH = 8 };

constexpr TokenType operator|(TokenType left, TokenType right)
{
    return static_cast<TokenType>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr bool HasFlag(TokenType flags, TokenType flag)
{
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// Where a request of the games web API goes, and how. The defaults are those of the game's own routes.
struct ServiceRoute {
    /// Follows the setting "WebApiUrl".
    std::string Path;
    Pipstone::HttpMethod HttpMethod = HttpMethod::POST;
    Pipstone::TokenType TokenType = TokenType::SESSION | TokenType::USER;
    Milliseconds Timeout = 5000ms;
    /// The extra passes that the request may take to get its tokens.
    int MaximumTimeoutRetries = 0;
    /// Also sends the ID token of whoever is signed in, by which our own server knows that the device may speak for
    /// that account. Other servers ignore the header.
    bool SendsIdToken = false;
};

class BaseServiceRequest;

/// Called exactly once, whatever the outcome.
using ServiceCallback = std::function<void(BaseServiceRequest&)>;

/// A request of the games web API and, once it is complete, its outcome. Make one with `std::make_shared`.
class BaseServiceRequest : public std::enable_shared_from_this<BaseServiceRequest> {
public:
    explicit BaseServiceRequest(ServiceRoute route, std::string dataJson = {})
        : m_DataJson(std::move(dataJson)), m_Route(std::move(route))
    {}
    virtual ~BaseServiceRequest() = default;

    const ServiceRoute& Route() const { return m_Route; }
    std::string URL() const;
    /// The address that is called.
    virtual std::string BuildURL(const std::string& /*appID*/) const { return URL(); }
    /// The body; empty when there is none.
    const std::string& GetJson() const { return m_DataJson; }
    virtual void AddCustomHeaders() {}

    /// Queues the request with `GameServicesTracker`.
    void SendRequest(ServiceCallback onComplete = {});

    /// In lower-case hexadecimal.
    static std::string CreateMD5(std::string_view input);

    Pipstone::ServiceState ServiceState = ServiceState::Waiting;
    HttpHeaders Headers;

    ServiceRequestResultType ResultType = ServiceRequestResultType::Failed;
    /// -1, with an empty body, after an error status or no answer.
    int ResponseCode = 0;
    std::string ResponseBody;
    HttpHeaders ResponseHeaders;

protected:
    std::string m_DataJson;

private:
    ServiceRoute m_Route;
};

/// A request whose path holds "{0}", which stands for the application's identifier in lower case.
class BaseProjectDependentRequest : public BaseServiceRequest {
public:
    using BaseServiceRequest::BaseServiceRequest;

    std::string BuildURL(const std::string& appID) const override;
};

/// A request that can be kept on disk when it fails, and be sent in a later run. Its kind has to be registered with
/// `GameServicesTracker::RegisterOfflineKind`.
class IOfflineService {
public:
    virtual ~IOfflineService() = default;

    /// Names the kind in the save file.
    virtual std::string TypeTag() const = 0;
    /// Only a new request is kept; one rebuilt from the file is there already.
    virtual bool IsNew() const = 0;
    /// Takes a stored body, and puts the request back to `Waiting`.
    virtual void SetData(std::string data) = 0;
    virtual std::string GetData() const = 0;
};

} // namespace Pipstone
