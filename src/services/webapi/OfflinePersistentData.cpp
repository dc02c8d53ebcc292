#include "services/webapi/OfflinePersistentData.h"

#include "base/Log.h"

namespace Pipstone {
namespace {

std::shared_ptr<BaseServiceRequest> Rebuild(const std::string& entry, const OfflineKinds& kinds)
{
    const std::size_t separator = entry.find(';');
    const std::string tag = entry.substr(0, separator);
    const auto* make = kinds.Find(tag);
    if (separator == std::string::npos || !make) {
        return nullptr;
    }
    std::shared_ptr<BaseServiceRequest> request = (*make)();
    auto* service = dynamic_cast<IOfflineService*>(request.get());
    if (!service) {
        Log::Error("[GameServices] Failed to create instance of {}", tag);
        return nullptr;
    }
    service->SetData(entry.substr(separator + 1));
    return request->ServiceState == ServiceState::Waiting ? request : nullptr;
}

} // namespace

void OfflinePersistentData::AddRequest(const IOfflineService& service)
{
    m_Requests.push_back(service.TypeTag() + ";" + service.GetData());
    Save();
}

std::shared_ptr<BaseServiceRequest> OfflinePersistentData::GetRequest(const OfflineKinds& kinds)
{
    while (HasRequests()) {
        try {
            if (auto request = Rebuild(m_Requests.front(), kinds)) {
                return request;
            }
        } catch (const std::exception& error) {
            Log::Error("[GameServices] Offline Exception: {0}", error.what());
        }
        m_Requests.erase(m_Requests.begin());
    }
    return nullptr;
}

void OfflinePersistentData::RemoveRequest()
{
    if (HasRequests()) {
        m_Requests.erase(m_Requests.begin());
        Save();
    }
}

} // namespace Pipstone
