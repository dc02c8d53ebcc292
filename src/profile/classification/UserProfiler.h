#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "framework/flux/Observer.h"
#include "profile/classification/UserWinEvaluator.h"

namespace Pipstone {

/// The saved classifications of the player.
struct UserProfilerData : PersistentDataHelper<UserProfilerData> {
    Pipstone::WinProfileData WinProfileData;

    void Describe(JsonArchive& json) { json.Field("WinProfileData", WinProfileData); }
};

/// Classifies the player for analytics, from the events of the application store.
class UserProfiler : public IObserver {
public:
    /// Starts the one profiler, unless it is running. It hears the rounds end from the application's store.
    static void Create(ObservableStore& application);

    UserProfiler();

    void Refresh(const FluxEvent& fluxEvent) override;

private:
    UserProfilerData m_Data = UserProfilerData::Load("durotar.mat");
    UserWinEvaluator m_WinEvaluator{m_Data.WinProfileData};
    bool m_Observing = false;
};

} // namespace Pipstone
