#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "services/webapi/BaseServiceRequest.h"

namespace Pipstone {

/// For each type tag, the way to make an empty request of that kind.
using OfflineKinds = OrderedMap<std::string, std::function<std::shared_ptr<BaseServiceRequest>()>>;

/// The requests that wait for the server to come back, oldest first, each as "tag;body".
class OfflinePersistentData : public PersistentDataHelper<OfflinePersistentData> {
public:
    bool HasRequests() const { return !m_Requests.empty(); }

    void AddRequest(const IOfflineService& service);
    /// Rebuilds the oldest entry, which stays in the list. Entries that cannot be rebuilt are dropped on the way.
    std::shared_ptr<BaseServiceRequest> GetRequest(const OfflineKinds& kinds);
    /// Removes the oldest entry.
    void RemoveRequest();

    void Describe(JsonArchive& json) { json.Field("_Requests", m_Requests); }

private:
    std::vector<std::string> m_Requests;
};

} // namespace Pipstone
