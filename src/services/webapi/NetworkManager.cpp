/*
 * Runs two loops over web API requests. NetworkManager takes one request at a time from its queue,
 * lets the session make passes until the request succeeds or is given up, stores a new offline
 * request that failed, and then calls back. OfflineManager rebuilds one stored request at a time
 * and dispatches it into that same queue; its callback decides whether the entry is removed or
 * passed over. Both share the stored data, and stopping takes effect between rounds.
 */
#include "services/webapi/NetworkManager.h"

#include "base/Log.h"
#include "platform/Http.h"
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <set>

namespace Pipstone {
namespace {

using enum ServiceRequestResultType;

constexpr Milliseconds RequestTick = 250ms;
constexpr Milliseconds OfflineTick = 5000ms;
/// While stored requests keep failing, the pause between them doubles up to this.
constexpr Milliseconds LongestOfflinePause = 5min;

/// 2 s after the first failure, then 3.5 s, 3 s and 0.5 s.
Milliseconds FailureWait(unsigned attempts)
{
    // The operator is exclusive or: 1 ^ 5 = 4 gives 2 s, and 2 ^ 5 = 7 gives 3.5 s. Zero attempts,
    // possible after a token renewal, give 2.5 s.
    return (attempts ^ 5U) * 500ms;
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
    // m_Tasks is the last member, so what the loop uses is built before it and destroyed after it.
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
            // Moved out before the wait, because Dispatch may append to the queue meanwhile.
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
    // Stands if RunPasses throws or the request is in the Error state, so the callback then sees a
    // failure.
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
        } else if (request.ResultType == Invalid && offline) {
            Log::Warning("[GameServices] The server refused a {}, which is not sent again", offline->TypeTag());
        }
    }
    request.ServiceState = ServiceState::Complete;
    // An exception from the callback ends up in RequestLoop, which reports it and carries on.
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
        // The insertion succeeds once per step. Registration is in the set from the start, so its
        // refusal counts as a failure at once.
        const bool renews = status == ServiceSession::Unauthorized && renewed.insert(step).second;
        attempts += renews ? 0 : 1;
        if (step == Step::Request) {
            // With no retries allowed, a first Unauthorized here waits 2.5 s and gets another
            // pass; a second makes attempts 1, waits 2 s and ends the request.
            co_await Delay(FailureWait(attempts));
            if (!renews) {
                co_return Http::IsRefusal(status) ? Invalid : Failed;
            }
        } else if (attempts > request->Route().MaximumTimeoutRetries) {
            co_return Http::IsRefusal(status) ? Invalid : Failed;
        }
    }
}

OfflineManager::OfflineManager(NetworkManager& networkManager, OfflinePersistentData& offlineData,
                               const OfflineKinds& kinds)
    : m_NetworkManager(networkManager), m_OfflineData(offlineData), m_Kinds(kinds), m_Pause(OfflineTick)
{
    m_Tasks.Run(OfflineLoop());
}

Task<> OfflineManager::OfflineLoop()
{
    while (m_Active) {
        // Nothing is dispatched while the last request is still out, so m_Next keeps pointing at
        // its entry.
        if (!m_ActiveRequest) {
            if (m_Next >= m_OfflineData.RequestCount()) {
                m_Next = 0;
            }
            m_ActiveRequest = m_OfflineData.GetRequest(m_Kinds, m_Next);
            if (m_ActiveRequest) {
                m_NetworkManager.Dispatch(m_ActiveRequest, IfAlive(this, &OfflineManager::OnActiveRequestComplete));
            }
        }
        co_await Delay(m_Pause);
    }
}

void OfflineManager::OnActiveRequestComplete(const BaseServiceRequest& request)
{
    // Only appends have happened since it was rebuilt, so it is still at its place.
    if (request.ResultType == Failed) {
        // It may go through another time, but what was stored after it need not wait for that.
        ++m_Next;
        // Repeated failures give 10, 20, 40, 80 and 160 s, then stay at 300 s.
        m_Pause = std::min(m_Pause * 2, LongestOfflinePause);
    } else {
        // m_Next stays put, since the following entry moves up into this place.
        m_OfflineData.RemoveRequest(m_Next);
        m_Pause = OfflineTick;
    }
    m_ActiveRequest.reset();
}

} // namespace Pipstone
