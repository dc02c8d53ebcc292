#pragma once

#include <array>

namespace Pipstone {

struct MissionSources;

/// What each step of start-up does. `Bootstrap` decides their order, and what a failure means.
class StartupSteps {
public:
    static void Backend();
    /// The country, name and seed catalogues, each loaded on its own.
    static std::array<void (*)(), 3> Catalogues();
    static void Configuration();
    static void Language();
    static void WebApi();
    static void Navigation();
    static void Leaderboards();
    static void Tourneys();
    /// The portrait, theme and achievement catalogues, each loaded on its own.
    static std::array<void (*)(), 3> Collectables();
    /// Pays what an earlier run left owed. It needs none of the catalogues, so a broken one holds nothing back.
    static void PayOwedRewards();
    static void Missions();
    /// The stores whose events count towards missions.
    static MissionSources StoresOfMissions();

    /// Makes what the main scene holds besides its screens.
    static void BuildMainScene();
};

} // namespace Pipstone
