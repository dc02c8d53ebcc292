#pragma once

#include "base/Clock.h"
#include "base/Signal.h"
#include "base/Task.h"

#include <string>

namespace Pipstone {

/// Runs the game a frame at a time: components, then tasks and tweens, then the templates' animations and layout.
class FrameLoop {
public:
    static void RunFrame(Seconds delta);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Moves the animations of templates, and so redraws for them, only every n-th frame. An unchanged screen is never
    /// redrawn.
    static int RenderFrameInterval();
    static void SetRenderFrameInterval(int frames);
    /// Whether this frame moves the animations of templates. Known once the components have been updated.
    static bool MovesAnimations();

    /// Tells every component, and then stops or restarts the frames.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);

    /// Tells every component once. The program ends when what `FinishBeforeQuit` was given has, or after two seconds.
    static void Quit();
    /// Runs a short task, such as a goodbye to a peer, that a quit waits for.
    static void FinishBeforeQuit(Task<> task);
    static bool IsQuitting();
    static bool HasEnded();
};

/// The named scenes. A scene is a function that makes its objects.
class Scenes {
public:
    static void Define(std::string name, std::function<void()> build);

    /// At the start of the next frame, destroys every object that is not kept across scenes and builds this scene.
    static void Load(std::string name);
    static bool IsLoading();
    static std::string ActiveScene();

    static Signal<const std::string&>& Loaded();
};

} // namespace Pipstone
