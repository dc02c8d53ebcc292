/*
 * Stores requests that wait for the server as texts and turns them back into objects. AddRequest
 * joins a tag and its data; GetRequest splits them and gives the data to a new object made for
 * that tag. Reading leaves the entry stored, so it goes only when RemoveRequest is called with its
 * place.
 */
#include "services/webapi/OfflinePersistentData.h"

#include "base/Log.h"

namespace Pipstone {
namespace {

std::shared_ptr<BaseServiceRequest> Rebuild(const std::string& entry, const OfflineKinds& kinds)
{
    // Only the first semicolon splits the entry, so a body may hold more of them but a tag none.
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
    // A request that SetData has not left waiting counts as unusable, and GetRequest then drops
    // its entry.
    return request->ServiceState == ServiceState::Waiting ? request : nullptr;
}

} // namespace

void OfflinePersistentData::AddRequest(const IOfflineService& service)
{
    m_Requests.push_back(service.TypeTag() + ";" + service.GetData());
    Save();
}

std::shared_ptr<BaseServiceRequest> OfflinePersistentData::GetRequest(const OfflineKinds& kinds, std::size_t place)
{
    while (place < m_Requests.size()) {
        const auto entry = m_Requests.begin() + static_cast<std::ptrdiff_t>(place);
        try {
            if (auto request = Rebuild(*entry, kinds)) {
                return request;
            }
        } catch (const std::exception& error) {
            Log::Error("[GameServices] Offline Exception: {0}", error.what());
        }
        // The next entry moves into this place, so the index stays as it is.
        m_Requests.erase(entry);
    }
    return nullptr;
}

void OfflinePersistentData::RemoveRequest(std::size_t place)
{
    if (place < m_Requests.size()) {
        m_Requests.erase(m_Requests.begin() + static_cast<std::ptrdiff_t>(place));
        Save();
    }
}

} // namespace Pipstone
