#pragma once

#include "GameFuzzer.h"
#include "config/Hawk.h"
#include "platform/Reachability.h"
#include "shell/startup/StartupSteps.h"
#include "shell/store/GlobalStore.h"
#include "support/PlayedGameTest.h"

namespace Pipstone {

/// The base of the fuzzers that damage what a game finds in its data folder.
class PlayedGameFuzzer : public GameFuzzer<PlayedGameTest> {
public:
    void Try(const std::uint8_t* data, std::size_t size)
    {
        FuzzedDataProvider input(data, size);
        Prepare(input);
        // The whole game takes as long as a hundred loads. A hash, so that an input always does the same.
        if (std::hash<std::string>()({data, data + size}) % 100 == 0) {
            ASSERT_TRUE(Starts());
            Hawk::OnRemoteConfigProcessed();
            LookAround();
        } else {
            LoadWithoutScreens();
        }
        ExpectNoErrorsBut(Refusals);
    }

private:
    /// Leaves a fresh run with a damaged data folder.
    virtual void Prepare(FuzzedDataProvider& input) = 0;

    static void LoadWithoutScreens()
    {
        Reachability::Force(false);
        StartupSteps::Backend();
        StartupSteps::Configuration();
        GlobalStore::Instance();
        StartupSteps::WebApi();
        StartupSteps::Leaderboards();
        for (const auto& catalogue : StartupSteps::Collectables()) {
            catalogue();
        }
        StartupSteps::PayOwedRewards();
        StartupSteps::Missions();
        Hawk::OnRemoteConfigProcessed();
        for (const auto policy : {Hawk::CanShowInterstitial, Hawk::WillBeAbleToShowInterstitial, Hawk::CanShowBanner,
                                  Hawk::CanShowColdStartAOAD, Hawk::CanShowBackgroundAOAD, Hawk::CanShowAppRater,
                                  Hawk::CanShowSpecialAppRater, Hawk::CanShowPushRequest, Hawk::IsFakerMatch}) {
            policy();
        }
        Hawk::OnIntSeen();
        Hawk::StartSpinner();
        Hawk::OnSpin(0);
        Hawk::TimeToFreeSpin();
        StepFrames(2);
    }
};

} // namespace Pipstone
