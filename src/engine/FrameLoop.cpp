/*
 * Runs one frame at a time and keeps the state around it: pause, focus, quitting and the scene to
 * load next. Requests are mostly recorded and acted on later: Scenes::Load only stores a name,
 * which the next RunFrame picks up, and Quit notes the time, from which HasEnded decides when the
 * run is over. All of it lives in one per-run LoopState.
 */
#include "engine/FrameLoop.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "engine/qt/InputRouter.h"
#include "engine/qt/Scene.h"
#include "engine/qt/Stage.h"

#include <algorithm>
#include <map>

namespace Pipstone {
namespace {

constexpr Seconds LongestGoodbye = 2s;

struct LoopState {
    int TargetFrameRate = 60;
    int RenderFrameInterval = 1;
    bool Paused = false;
    bool Focused = true;
    std::optional<Seconds> QuitTime;
    std::vector<TaskHandle> Goodbyes;

    std::map<std::string, std::function<void()>> SceneBuilders;
    std::optional<std::string> NextScene;
    std::string ActiveScene;
    Signal<const std::string&> SceneLoaded;
};

LoopState& State()
{
    return PerRun<LoopState>();
}

void LoadNextScene()
{
    // Must be called only while NextScene is set. It is emptied before the builder runs, so a
    // builder that calls Scenes::Load queues another scene for the following frame instead of
    // losing the request.
    LoopState& state = State();
    state.ActiveScene = *std::exchange(state.NextScene, std::nullopt);
    Scene::Get().DestroyAll(Scene::Reach::SceneOnly);
    // A builder that throws is logged, and the scene still counts as active and is announced as
    // loaded.
    LogFailures(state.SceneBuilders.at(state.ActiveScene));
    LogFailures([&] { state.SceneLoaded.Emit(state.ActiveScene); });
}

void TellComponents(const std::function<void(Component&)>& tell)
{
    // Disabled components hear nothing of pause, focus or quit. Each call is guarded separately,
    // so one that throws does not keep the news from the rest.
    for (const Ref<Component>& component : Scene::Get().Components()) {
        if (component && component->IsEnabled()) {
            LogFailures([&] { tell(*component); });
        }
    }
}

} // namespace

void FrameLoop::RunFrame(Seconds delta)
{
    Clock::BeginFrame(delta);
    // A scene is swapped before the components are updated, so the new scene's objects can take
    // part in this same frame.
    if (State().NextScene) {
        LoadNextScene();
    }
    Scene::Get().UpdateComponents();
    ResumeTasks();
    if (MovesAnimations()) {
        Stage::Get().Advance();
    }
    Scene::Get().FreeDestroyed();
    Stage::Get().Router().EndFrame();
}

int FrameLoop::TargetFrameRate()
{
    return State().TargetFrameRate;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond)
{
    State().TargetFrameRate = std::clamp(framesPerSecond, 1, 240);
}

int FrameLoop::RenderFrameInterval()
{
    return State().RenderFrameInterval;
}

void FrameLoop::SetRenderFrameInterval(int frames)
{
    State().RenderFrameInterval = std::max(frames, 1);
}

bool FrameLoop::MovesAnimations()
{
    // With an interval of 3, frames 3, 6 and 9 move animations. The setter keeps the interval at 1
    // or more, so this never divides by zero.
    return Clock::FrameCount() % State().RenderFrameInterval == 0;
}

void FrameLoop::SetPaused(bool paused)
{
    // The quit test comes first, so that once a quit has begun the flag is left alone.
    if (State().QuitTime || std::exchange(State().Paused, paused) == paused) {
        return;
    }
    // A pause also takes the focus away, and its end gives it back. If the focus is already as
    // wanted, nobody is told twice.
    SetFocused(!paused);
    TellComponents([paused](Component& component) { component.OnPause(paused); });
    if (paused) {
        // One last frame delivers what the components queued.
        RunFrame(0s);
    }
}

bool FrameLoop::IsPaused()
{
    return State().Paused;
}

void FrameLoop::SetFocused(bool focused)
{
    if (!State().QuitTime && std::exchange(State().Focused, focused) != focused) {
        TellComponents([focused](Component& component) { component.OnFocus(focused); });
    }
}

void FrameLoop::Quit()
{
    if (!State().QuitTime) {
        // Recorded before the components are told, so a Quit called from OnQuit does nothing.
        // Pausing ends because the goodbye tasks may need further frames to finish.
        State().QuitTime = Clock::RealTime();
        State().Paused = false;
        TellComponents([](Component& component) { component.OnQuit(); });
    }
}

void FrameLoop::FinishBeforeQuit(Task<> task)
{
    const TaskHandle goodbye = ApplicationTasks().Run(std::move(task));
    // Drops the handles of finished tasks, so the list does not grow with each call.
    std::erase_if(State().Goodbyes, [](const TaskHandle& other) { return !other.IsRunning(); });
    State().Goodbyes.push_back(goodbye);
}

bool FrameLoop::IsQuitting()
{
    return State().QuitTime.has_value();
}

bool FrameLoop::HasEnded()
{
    const LoopState& state = State();
    // With no goodbye running, the run has ended as soon as Quit was called. With one still
    // running after a quit at 10 s, it ends once the real time passes 12 s.
    return state.QuitTime && (Clock::RealTime() - *state.QuitTime > LongestGoodbye ||
                              std::ranges::none_of(state.Goodbyes, &TaskHandle::IsRunning));
}

void Scenes::Define(std::string name, std::function<void()> build)
{
    State().SceneBuilders[std::move(name)] = std::move(build);
}

void Scenes::Load(std::string name)
{
    if (!State().SceneBuilders.contains(name)) {
        throw std::invalid_argument("There is no scene called " + name);
    }
    // A second Load before the next frame replaces the first. Unknown names are refused above, so
    // the caller gets the exception and the later lookup finds its builder.
    State().NextScene = std::move(name);
}

bool Scenes::IsLoading()
{
    return State().NextScene.has_value();
}

std::string Scenes::ActiveScene()
{
    return State().ActiveScene;
}

Signal<const std::string&>& Scenes::Loaded()
{
    return State().SceneLoaded;
}

} // namespace Pipstone
