/*
 * Runs start-up as a chain of coroutines. `Launch` makes an object that outlives scene changes,
 * `OnCreate` sets up logging, the frame rate and the splash, and `StartUp` then awaits
 * configuration, services, content and the main scene in that order. Most steps go through
 * `RunStep`, which turns an exception into a logged error and lets the chain go on. Only a failure
 * of the backend or of the leaderboards makes `StartUp` stop on purpose, with the error left on
 * the splash.
 */
#include "shell/startup/Bootstrap.h"

#include "ads/game/AdsHandler.h"
#include "ads/game/AdsStartup.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Hawk.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/essentials/LogHelper.h"
#include "framework/essentials/ThreadHelper.h"
#include "framework/navigation/NavigationStore.h"
#include "match/store/DominoStore.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Device.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/webapi/GameServicesTracker.h"
#include "shell/device/CrashlyticsLogger.h"
#include "shell/device/InternetChecker.h"
#include "shell/device/MyScreen.h"
#include "shell/devtools/ConsoleLog.h"
#include "shell/events/GlobalEvents.h"
#include "shell/startup/SplashScreen.h"
#include "shell/startup/StartupSteps.h"
#include "shell/store/GlobalStore.h"
#include "table/Factory.h"

namespace Pipstone {
namespace {

// Seventeen of these are added before `LoadMainScene`, which brings the bar to about 0.85; that
// method fills the rest.
constexpr float ProgressStep = 0.05F;
constexpr Seconds RemoteConfigWait = 2s;
/// A new player's starting coins and tutorial come from the remote values, so they are worth waiting longer for.
constexpr Seconds FirstSessionExtraWait = 3s;

/// Once the fetch has failed there is nothing more to wait for.
bool HasFetchEnded()
{
    // This means only "not fetching", so it is also true when no fetch is under way.
    return !Hawk::IsFetching();
}

// Gives the message of the exception nested directly inside this one, or an empty text when there
// is none. Deeper levels are not followed.
std::string InnerMessage(const std::exception& error)
{
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return inner.what();
    }
    return {};
}

} // namespace

void Bootstrap::Launch()
{
    SceneObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}

void Bootstrap::OnCreate()
{
    Object()->KeepAcrossScenes();
    LogHelper::Initialize();
    ConsoleLog::Initialize();
    // The store is made only with the main scene, so the logger is given the question itself, not
    // today's answer.
    Object()->AddComponent<CrashlyticsLogger>(DominoStore::InstanceExists);

    const BatteryState battery = Device::Battery();
    // The charge is read once, here. At 15% the target is 30 frames, or 60 when charging.
    FrameLoop::SetTargetFrameRate(battery.Level > 0.2F || battery.IsCharging ? 60 : 30);
    MyScreen::Initialize(static_cast<int>(Display::Size().X), static_cast<int>(Display::Size().Y));

    // Templates name these pictures directly.
    AssetBundleManager::Instance()->LoadBundle("bones");
    AssetBundleManager::Instance()->LoadBundle("backgrounds");
    const Ref<SceneObject> splash =
        SceneObject::Instantiate(UIAsset("screens/Splash.qml"), SceneObject::Layer(CanvasLayer::Overlay));
    splash->KeepAcrossScenes();
    m_Splash = splash->GetComponent<SplashScreen>();
    // This comes last because the steps report to `m_Splash`.
    Run(StartUp());
}

Task<> Bootstrap::StartUp()
{
    Log::Info("Started");
    co_await Delay(0.5s);
    try {
        StartupSteps::Backend();
    } catch (const std::exception& error) {
        OnError(fmt::format("Failed to connect to server\r\n{0}\r\n{1}", error.what(), InnerMessage(error)));
        // `OnError` only fills in the text. The splash shows it here and stays up, as `FadeAway`
        // is not reached.
        m_Splash->RevealError();
        co_return;
    }
    // A broken catalogue costs only what it holds, so each is loaded apart and none ends start-up.
    for (const auto& catalogue : StartupSteps::Catalogues()) {
        RunStep("DB Error", catalogue);
    }
    // Any state but Loading ends the wait, so later code must still ask whether the bridge is
    // Initialized.
    co_await WaitUntil([] { return FirebaseBridge::State() != FirebaseStateType::Loading; });

    co_await LoadConfiguration();
    co_await StartServices();
    if (!LoadContent()) {
        m_Splash->RevealError();
        co_return;
    }
    co_await LoadMainScene();
    Log::Info("Completed successfully!");
    co_await m_Splash->FadeAway();
}

Task<> Bootstrap::LoadConfiguration()
{
    // Taken before the steps below, so their time counts too: if they use 1.5 s, the wait at the
    // end lasts at most 0.5 s.
    const Seconds deadline = Clock::RealTime() + RemoteConfigWait;
    RunStep("Input Critical Error", [] {
        StartupSteps::Configuration();
        GlobalStore::Instance();
        InternetChecker::Initialize();
    });
    co_await NextFrame();
    RunStep("Localization Error", StartupSteps::Language);
    co_await NextFrame();
    // The label is localized, so this has to follow the language step.
    m_Splash->ShowLoadingText();
    m_Splash->IncrementProgress(ProgressStep);
    co_await WaitUntil([deadline] { return HasFetchEnded() || Clock::RealTime() >= deadline; });
}

Task<> Bootstrap::StartServices()
{
    RunStep("Services Error", StartupSteps::WebApi);
    RunStep("Ads Error", StartAds);
    co_await NextFrame();
    ThreadHelper::Create();
    RunStep("Navigation Error", StartupSteps::Navigation);
    co_await NextFrame();
}

bool Bootstrap::LoadContent()
{
    // The only failure that is passed up to `StartUp`.
    if (!RunStep("Leaderboard", StartupSteps::Leaderboards)) {
        return false;
    }
    RunStep("Tourney", StartupSteps::Tourneys);
    for (const auto& catalogue : StartupSteps::Collectables()) {
        RunStep("DB Error", catalogue);
    }
    RunStep("DB Error", StartupSteps::PayOwedRewards);
    RunStep("Missions Error", StartupSteps::Missions);
    RunStep("Factory Error", Factory::Initialize);
    return true;
}

Task<> Bootstrap::LoadMainScene()
{
    if (Hawk::SessionCount() < 2) {
        // This wait comes on top of the one in `LoadConfiguration`. The bar is full after a few
        // frames and then stays at 1.
        for (Seconds waited{}; !HasFetchEnded() && waited < FirstSessionExtraWait; waited += Clock::DeltaTime()) {
            m_Splash->IncrementProgress(ProgressStep);
            co_await NextFrame();
        }
    }
    if (!Hawk::AdsDisabled()) {
        co_await AdsHandler::Instance()->Start();
    }
    m_Splash->IncrementProgress(1);
    AnalyticsManager::SetUserProperty("RC_UPDATE_STATE", std::string(BoolText(Hawk::UpdateSuccess())));

    const std::string& scene = NavigationStore::Instance()->MainSceneName();
    Scenes::Define(scene, StartupSteps::BuildMainScene);
    Scenes::Load(scene);
    co_await WaitUntil([] { return !Scenes::IsLoading(); });
}

// Catches only what is thrown during the call itself; work that a step leaves running is not
// covered.
bool Bootstrap::RunStep(std::string_view heading, const std::function<void()>& step)
{
    m_Splash->IncrementProgress(ProgressStep);
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        OnError(fmt::format("{}: {}\r\n---\r\n{}", heading, error.what(), InnerMessage(error)));
        return false;
    }
}

// A later error replaces the text on the splash, while the log keeps each one.
void Bootstrap::OnError(const std::string& error)
{
    Log::Error("{}", error);
    m_Splash->SetError(error);
}

void Bootstrap::OnPause(bool paused)
{
    Dispatcher::QueueEvent(OnApplicationPause{.PauseStatus = paused});
    if (paused) {
        m_LastPauseStart = Clock::LocalTicks();
        return;
    }
    // Emptying the field means that a resume with no pause before it does nothing.
    const std::optional<Ticks> pausedAt = std::exchange(m_LastPauseStart, std::nullopt);
    if (pausedAt && Hawk::Initialized()) {
        Hawk::OnApplicationResume();
        // Counts whole hours: with a timeout of 1, a pause of 59 minutes gives 0 and keeps the
        // session, and 90 minutes gives 1 and starts a new one. The lower bound of 1 stops a
        // timeout of 0 from starting a session on every resume.
        if ((Clock::LocalTicks() - *pausedAt) / TicksPerHour >= std::max(Hawk::SessionTimeoutHours(), 1)) {
            Hawk::StartSession();
        }
    }
}

void Bootstrap::OnQuit()
{
    Hawk::Save();
    GameServicesTracker::Stop();
}

} // namespace Pipstone
