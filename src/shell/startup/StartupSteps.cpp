/*
 * Holds the work of each start-up step as plain functions without state of their own, which
 * connect the stores, services and databases to one another. Failures are left to pass out as
 * exceptions for the caller to judge. Several steps read values from `Hawk`, so `Configuration`
 * has to run before them. Where a step needs something that is made later, such as the match
 * store, it hands over a function that looks it up when called.
 */
#include "shell/startup/StartupSteps.h"

#include "base/Log.h"
#include "config/Hawk.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/essentials/NameGenerator.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/navigation/NavigationStore.h"
#include "match/rules/Seeds.h"
#include "match/store/DominoStore.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "profile/achievements/AchievementDatabase.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "profile/leaderboards/LeaderboardStore.h"
#include "profile/leaderboards/TourneyStore.h"
#include "profile/logs/MatchLogs.h"
#include "profile/missions/MissionManager.h"
#include "profile/rewards/OwedRewards.h"
#include "screens/settings/MenuBackground.h"
#include "screens/setup/ComputerMatch.h"
#include "screens/setup/MatchStart.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/webapi/GameServicesTracker.h"
#include "services/webapi/ServiceRoutes.h"
#include "shell/audio/AudioManager.h"
#include "shell/device/FPSLimiter.h"
#include "shell/device/NativeTools.h"
#include "shell/devtools/DeveloperConsole.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

void OnNetCountryFetched(const BaseServiceRequest& request)
{
    const std::optional<NetCountryResponse> response = TryFromJson<NetCountryResponse>(request.ResponseBody);
    if (!response) {
        // Only a warning, as every start without a network ends here.
        Log::Warning("Invalid response from country service");
    } else if (!response->Country.empty()) {
        // The value is assigned through a reference, so the save is asked for separately.
        Hawk::NetCountryCode() = response->Country;
        Hawk::ScheduleSave();
    }
    // An address that the service places in no country is an answer like any other. The next start asks again.
}

} // namespace

// The bridge may still be loading when this returns; `Bootstrap` waits on its state afterwards.
void StartupSteps::Backend()
{
    AnalyticsManager::Initialize();
    FirebaseBridge::Initialize();
}

// Plain function pointers, so the caller can run each one under its own error handling. The lambda
// captures nothing, which is what lets it convert to one.
std::array<void (*)(), 3> StartupSteps::Catalogues()
{
    return {CountryDatabase::Initialize, NameGenerator::LoadShipped, [] { SeedVault::Load().Initialize(); }};
}

void StartupSteps::Configuration()
{
    // Handed over as a function, so the totals are those at the time of the call, not of start-up.
    Hawk::Connections().Totals = [] {
        return PlayerTotals{
            .TotalGames = Player::TotalGames(), .TotalWins = Player::TotalWins(), .TotalLosses = Player::TotalLosses()};
    };
    Hawk::Connections().EnablePush = FirebaseBridge::SetupMessaging;
    Hawk::Initialize(RemoteFetch::Yes);
    // Later steps read the session count to recognise a new player, so the session is started
    // here, ahead of them.
    Hawk::StartSession();
    Hawk::RegisterAction(Hawk::OnRemoteConfigProcessed);
}

void StartupSteps::Language()
{
    LocalizationManager::Instance()->ChangeLanguage(Hawk::LanguageCode());
}

void StartupSteps::WebApi()
{
    GameServicesTracker::RegisterOfflineKind<LogRoundService>();
    GameServicesTracker::RegisterOfflineKind<LogScoreService>();
    GameServicesTracker::Initialize(NativeTools::GetLanguageCode(), NativeTools::GetUDIDCode(), "Pipstone",
                                    Device::AppVersion(), Settings::Text("WebApiOrigin"));
    // Once a country has been stored, later starts skip the request. The answer arrives through
    // the callback, so start-up does not wait for it.
    if (Hawk::NetCountryCode().empty()) {
        GameServicesTracker::GetService(std::make_shared<GetCountryService>(), OnNetCountryFetched);
    }
}

void StartupSteps::Navigation()
{
    const Ref<NavigationStore> store = NavigationStore::Instance();
    store->Initialize();
    store->SetAnalytics(
        [](const std::string& screen) { FirebaseAnalytics::LogEvent("Screen", {{"ScreenID", screen}}); });
    store->SetTheme(Hawk::UISelectedTheme());
}

void StartupSteps::Leaderboards()
{
    LeaderboardStore::Instance()->Initialize();
}

void StartupSteps::Tourneys()
{
    TourneyStore::Instance()->Initialize();
}

std::array<void (*)(), 3> StartupSteps::Collectables()
{
    // The rewards are read when the lambda runs, not when the array is built.
    return {PortraitDatabase::Initialize, ThemeDatabase::Initialize,
            [] { AchievementDatabase::Initialize(Hawk::AchievementConfig().Rewards); }};
}

void StartupSteps::PayOwedRewards()
{
    // The last run may have ended while a prize was flying to the counter, or a reward screen was open.
    OwedRewards::PayAll();
}

void StartupSteps::Missions()
{
    // A session count below 2 means a new player, the same test that `Bootstrap::LoadMainScene`
    // uses for its longer wait.
    MissionManager::Initialize(Hawk::SessionCount() < 2 ? SelectEasy::Yes : SelectEasy::No, StoresOfMissions());
}

MissionSources StartupSteps::StoresOfMissions()
{
    // The match store does not exist yet when missions are set up, as `BuildMainScene` makes it
    // later. The entries for it are therefore functions. The cast gives null for a store of
    // another kind.
    return {
        .Application = &GlobalStore::Instance(),
        .MatchStore = [](IStore& store) -> ObservableStore* { return dynamic_cast<DominoStore*>(&store); },
        .CurrentBoard = []() -> const Board* {
            const Ref<DominoStore> store = DominoStore::Instance();
            // Null both before the store exists and while it has no board. The pointer does not
            // keep the board alive, so fetch it afresh for each use.
            return store && store->HasBoard() ? &store->Board() : nullptr;
        },
    };
}

// Registered by `Bootstrap` as the builder of the main scene, so it runs after the other steps,
// when the scene is loaded.
void StartupSteps::BuildMainScene()
{
    SceneObject::Create("BackgroundSelector")->AddComponent<BackgroundSelector>();
    // A reminder's click supplies only the mode; the match length is fixed here.
    SceneObject::Create("NotificationsManager")
        ->AddComponent<NotificationsManager>()
        ->SetStartComputerMatch([](DominoMode mode) { StartMatch(CreateComputerMatch(mode, MatchLength::Full)); });
    SceneObject::Create("DominoStore")->AddComponent<DominoStore>();
    SceneObject::Create("ConsoleLauncher")->AddComponent<ConsoleLauncher>();
    SceneObject::Create("FPSLimiter")->AddComponent<FPSLimiter>();
    AudioManager::Initialize();
    // The table is by far the largest screen. A rehearsal behind the splash compiles it and loads its fonts.
    for (const char* part :
         {"screens/GameScreen.qml", "widgets/Bone.qml", "widgets/BoneSlot.qml", "widgets/AdversaryBone.qml"}) {
        SceneObject::Verify(UIAsset(part));
    }
}

} // namespace Pipstone
