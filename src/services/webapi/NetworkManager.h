#pragma once

#include "base/Ref.h"
#include "services/webapi/OfflinePersistentData.h"
#include "services/webapi/ServiceSession.h"

#include <deque>

namespace Pipstone {

/// Works off the queue of web API requests, one at a time and in order.
class NetworkManager {
public:
    NetworkManager(ServiceIdentity identity, OfflinePersistentData& offlineData);

    void Dispatch(std::shared_ptr<BaseServiceRequest> request, ServiceCallback onComplete);
    void OnPushTokenChanged(const std::string& pushToken);
    /// The request in progress still finishes.
    void Stop() { m_Active = false; }

private:
    struct DispatchRequest {
        ServiceCallback OnComplete;
        std::shared_ptr<BaseServiceRequest> Request;
    };

    Task<> RequestLoop();
    Task<> Process(DispatchRequest entry);
    Task<ServiceRequestResultType> RunPasses(std::shared_ptr<BaseServiceRequest> request);

    std::deque<DispatchRequest> m_DispatchQueue;
    bool m_Active = true;
    ServiceSession m_Session;
    OfflinePersistentData& m_OfflineData;
    TaskScope m_Tasks;
};

/// Sends the stored requests again through the normal queue, the oldest first. One that fails is passed over until the
/// others have had their turn, and the pause before the next one grows while they fail.
class OfflineManager : public virtual Referable {
public:
    OfflineManager(NetworkManager& networkManager, OfflinePersistentData& offlineData, const OfflineKinds& kinds);

    void Stop() { m_Active = false; }

private:
    Task<> OfflineLoop();
    void OnActiveRequestComplete(const BaseServiceRequest& request);

    NetworkManager& m_NetworkManager;
    OfflinePersistentData& m_OfflineData;
    const OfflineKinds& m_Kinds;
    bool m_Active = true;
    std::shared_ptr<BaseServiceRequest> m_ActiveRequest;
    /// The place of the next entry to send. Those before it have failed since the turn came back to the oldest.
    std::size_t m_Next = 0;
    Milliseconds m_Pause;
    TaskScope m_Tasks;
};

} // namespace Pipstone
