/*
 * Holds the one web API client of a run and passes static calls on to it. Initialize builds the
 * client from the stored requests, the network queue and the loop that sends stored requests
 * again. A push token that arrives earlier is kept and handed over then, while an earlier
 * GetService call does nothing.
 */
#include "services/webapi/GameServicesTracker.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "services/webapi/NetworkManager.h"

namespace Pipstone {
namespace {

struct Client {
    Client(ServiceIdentity identity, const OfflineKinds& kinds)
        : Network(std::move(identity), OfflineData), Offline(Network, OfflineData, kinds)
    {}

    // The order of these members matters: Network refers to OfflineData, and Offline refers to
    // both, so they are built in this order and destroyed in reverse.
    OfflinePersistentData OfflineData = OfflinePersistentData::Load("OfflineData");
    NetworkManager Network;
    OfflineManager Offline;
};

struct TrackerState {
    // The client keeps a reference to this map, so it is declared before Instance and outlives it.
    OfflineKinds Kinds;
    /// A token that came before the client started.
    std::string PushToken;
    std::unique_ptr<Client> Instance;
};

} // namespace

void GameServicesTracker::RegisterOfflineKind(const std::string& tag,
                                              std::function<std::shared_ptr<BaseServiceRequest>()> make)
{
    PerRun<TrackerState>().Kinds[tag] = std::move(make);
}

void GameServicesTracker::Initialize(std::string locale, std::string deviceID, std::string appID,
                                     std::string appVersion, std::string origin)
{
    auto& state = PerRun<TrackerState>();
    if (state.Instance) {
        return;
    }
    // Has to come before the client is built, since the constructor of its OfflineManager already
    // starts the loop that looks kinds up.
    RegisterOfflineKind<LogAdRequests>();
    state.Instance = std::make_unique<Client>(ServiceIdentity{.Locale = std::move(locale),
                                                              .DeviceID = std::move(deviceID),
                                                              .AppID = std::move(appID),
                                                              .AppVersion = std::move(appVersion),
                                                              .Origin = std::move(origin)},
                                              state.Kinds);
    // Needs Instance to be set, or the token would just be stored again. An empty one is ignored.
    OnPushTokenChanged(std::exchange(state.PushToken, {}));
    Log::Info("[GameServicesTracker] Started Successfully.");
}

void GameServicesTracker::Stop()
{
    if (const auto& client = PerRun<TrackerState>().Instance) {
        // The client itself stays, so a later Initialize returns early and does not restart it.
        client->Network.Stop();
        client->Offline.Stop();
    }
}

void GameServicesTracker::GetService(std::shared_ptr<BaseServiceRequest> request, ServiceCallback onComplete)
{
    if (const auto& client = PerRun<TrackerState>().Instance) {
        client->Network.Dispatch(std::move(request), std::move(onComplete));
    }
}

void GameServicesTracker::OnPushTokenChanged(const std::string& pushToken)
{
    if (pushToken.empty()) {
        return;
    }
    auto& state = PerRun<TrackerState>();
    if (state.Instance) {
        state.Instance->Network.OnPushTokenChanged(pushToken);
    } else {
        state.PushToken = pushToken;
    }
}

} // namespace Pipstone
