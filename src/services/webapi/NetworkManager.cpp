#include "services/webapi/NetworkManager.h"

#include "base/Log.h"
#include "services/analytics/AnalyticsManager.h"

#include <set>

namespace Pipstone {
namespace {

using enum ServiceRequestResultType;

constexpr Milliseconds RequestTick = 250ms;
constexpr Milliseconds OfflineTick = 5000ms;

/// 2 s after the first failure, then 3.5 s, 3 s and 0.5 s.
Milliseconds FailureWait(unsigned attempts)
{
    return (attempts ^ 5U) * 500ms;
}

/// The server, or a proxy on the way, failed: another time may go better, as after no answer at all.
constexpr bool IsServerFailure(int status)
{
    return status >= 500;
}

void Report(const std::exception& error)
{
    AnalyticsManager::LogException(error);
    Log::Error("[GameServices] Update Exception: {0}", error.what());
}

} // namespace

NetworkManager::NetworkManager(ServiceIdentity identity, OfflinePersistentData& offlineData)
    : m_Session(std::move(identity)), m_OfflineData(offlineData)
{
    m_Tasks.Run(RequestLoop());
}

void NetworkManager::Dispatch(std::shared_ptr<BaseServiceRequest> request, ServiceCallback onComplete)
{
    m_DispatchQueue.push_back({.OnComplete = std::move(onComplete), .Request = std::move(request)});
}

void NetworkManager::OnPushTokenChanged(const std::string& pushToken)
{
    m_Session.SavePushToken(pushToken);
    Dispatch(std::make_shared<SetPushToken>(pushToken), {});
}

Task<> NetworkManager::RequestLoop()
{
    while (m_Active) {
        if (!m_DispatchQueue.empty()) {
            DispatchRequest entry = std::move(m_DispatchQueue.front());
            m_DispatchQueue.pop_front();
            try {
                co_await Process(std::move(entry));
            } catch (const std::exception& error) {
                Report(error);
            }
        }
        co_await Delay(RequestTick);
    }
}

Task<> NetworkManager::Process(DispatchRequest entry)
{
    BaseServiceRequest& request = *entry.Request;
    request.ResultType = Failed;
    if (request.ServiceState != ServiceState::Error) {
        request.ServiceState = ServiceState::Processing;
        try {
            request.ResultType = co_await RunPasses(entry.Request);
        } catch (const std::exception& error) {
            Report(error);
        }
        const auto* offline = dynamic_cast<const IOfflineService*>(&request);
        if (request.ResultType == Failed && offline && offline->IsNew()) {
            m_OfflineData.AddRequest(*offline);
        }
    }
    request.ServiceState = ServiceState::Complete;
    if (entry.OnComplete) {
        entry.OnComplete(request);
    }
}

Task<ServiceRequestResultType> NetworkManager::RunPasses(std::shared_ptr<BaseServiceRequest> request)
{
    using Step = ServiceSession::Step;
    // Each step may find once that its tokens are unknown, and get a pass with new ones that is not counted.
    std::set<Step> renewed = {Step::Registration};
    int attempts = 0;
    while (true) {
        const auto [step, status] = co_await m_Session.RunPass(request);
        if (status == ServiceSession::Accepted) {
            co_return Success;
        }
        const bool renews = status == ServiceSession::Unauthorized && renewed.insert(step).second;
        attempts += renews ? 0 : 1;
        if (step == Step::Request) {
            co_await Delay(FailureWait(attempts));
            if (!renews) {
                co_return status >= 400 && !IsServerFailure(status) ? Invalid : Failed;
            }
        } else if (attempts > request->Route().MaximumTimeoutRetries) {
            co_return status == 0 || IsServerFailure(status) ? Failed : Invalid;
        }
    }
}

OfflineManager::OfflineManager(NetworkManager& networkManager, OfflinePersistentData& offlineData,
                               const OfflineKinds& kinds)
    : m_NetworkManager(networkManager), m_OfflineData(offlineData), m_Kinds(kinds)
{
    m_Tasks.Run(OfflineLoop());
}

Task<> OfflineManager::OfflineLoop()
{
    while (m_Active) {
        if (!m_ActiveRequest) {
            m_ActiveRequest = m_OfflineData.GetRequest(m_Kinds);
            if (m_ActiveRequest) {
                m_NetworkManager.Dispatch(m_ActiveRequest, IfAlive(this, &OfflineManager::OnActiveRequestComplete));
            }
        }
        co_await Delay(OfflineTick);
    }
}

void OfflineManager::OnActiveRequestComplete(const BaseServiceRequest& request)
{
    if (request.ResultType != Failed) {
        m_OfflineData.RemoveRequest();
    }
    m_ActiveRequest.reset();
}

} // namespace Pipstone
