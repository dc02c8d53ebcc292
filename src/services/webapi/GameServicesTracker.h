#pragma once

#include "services/webapi/BaseServiceRequest.h"

#include <concepts>

namespace Pipstone {

/// The client of the games web API. Callers queue a request and carry on. Main thread only.
class GameServicesTracker {
public:
    /// Lets stored requests of this kind be rebuilt. Call it before `Initialize`, which drops those of unknown kinds.
    template <std::derived_from<IOfflineService> Request>
    static void RegisterOfflineKind()
    {
        RegisterOfflineKind(Request().TypeTag(), [] { return std::make_shared<Request>(); });
    }

    /// Starts the client, once a run. `origin` is the setting "WebApiOrigin".
    static void Initialize(std::string locale, std::string deviceID, std::string appID, std::string appVersion,
                           std::string origin);
    static void Stop();

    /// Before `Initialize` the request is dropped, and its callback never runs.
    static void GetService(std::shared_ptr<BaseServiceRequest> request, ServiceCallback onComplete = {});

    static void OnPushTokenChanged(const std::string& pushToken);

private:
    static void RegisterOfflineKind(const std::string& tag, std::function<std::shared_ptr<BaseServiceRequest>()> make);
};

} // namespace Pipstone
