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
    std::size_t RequestCount() const { return m_Requests.size(); }

    void AddRequest(const IOfflineService& service);
    /// Rebuilds the entry at `place`, counted from the oldest, which stays in the list. Entries there that cannot be
    /// rebuilt are dropped on the way, and those behind them move up; none is given when the list runs out.
    std::shared_ptr<BaseServiceRequest> GetRequest(const OfflineKinds& kinds, std::size_t place = 0);
    /// Removes the entry at `place`, counted from the oldest.
    void RemoveRequest(std::size_t place = 0);

    void Describe(JsonArchive& json) { json.Field("_Requests", m_Requests); }

private:
    std::vector<std::string> m_Requests;
};

} // namespace Pipstone
