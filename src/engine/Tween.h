#pragma once

#include "base/Ref.h"
#include "base/Task.h"
#include "base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace Pipstone {

class SceneObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InOutCubic,
    OutQuart,
    InOutSine,
    InBack,
    OutBack,
    OutBounce
};
enum class LoopType { Restart, Yoyo };

/// Where a motion with this ease is at `progress`; both run from 0 to 1.
float Eased(Ease ease, float progress);

/// A change over time, or a sequence of them. It is a value: nothing moves until a task awaits it or a component runs
/// it, and it stops with that task. A motion starts from wherever its target is when its turn comes.
///
///     co_await Tween::Move(coin, target, 1s).Join(Tween::Fade(coin, 0, 0.5s));
class Tween {
public:
    static constexpr int Forever = -1;

    /// An empty sequence.
    Tween() = default;

    static Tween To(float from, float to, Seconds duration, std::function<void(float)> set);
    static Tween Move(Ref<SceneObject> target, Vec2 position, Seconds duration);
    static Tween MoveOnCanvas(Ref<SceneObject> target, Vec2 canvasPosition, Seconds duration);
    static Tween Resize(Ref<SceneObject> target, Vec2 size, Seconds duration);
    static Tween Scale(Ref<SceneObject> target, float scale, Seconds duration);
    /// Turns to exactly this angle, through whole turns if need be.
    static Tween Rotate(Ref<SceneObject> target, float degrees, Seconds duration);
    static Tween Fade(Ref<SceneObject> target, float opacity, Seconds duration);
    /// Moves a number that the target's template declares.
    static Tween Field(Ref<SceneObject> target, std::string name, float value, Seconds duration);
    static Tween Interval(Seconds duration);
    static Tween Callback(std::function<void()> action);

    /// The default is `OutQuad`. It shapes this tween's own motion, not those added to it.
    Tween& SetEase(Ease ease);
    /// Takes the end value as a difference from the start.
    Tween& SetRelative();
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);

    /// Adds a tween after everything so far.
    Tween& Append(Tween next);
    /// Adds a tween that starts together with the one added last.
    Tween& Join(Tween other);
    Tween& Insert(Seconds at, Tween other);

    /// With its loops; infinite for one that loops for ever.
    Seconds Duration() const;
    /// Shows the state at a time since the start, for a player that keeps its own time.
    void Seek(Seconds time);

    /// Plays a copy from the next frame on, and for one frame at least.
    Task<> operator co_await() const;

private:
    using Motion = std::function<void(float easedProgress)>;
    using MotionFactory = std::function<Motion(bool relative)>;

    Tween(Seconds duration, MotionFactory begin);

    template <class Value, class Getter, class Setter>
    static Tween Toward(Ref<SceneObject> target, Value end, Seconds duration, Getter get, Setter set);
    static Task<> Play(Tween tween);

    void ShowPass(Seconds time);

    MotionFactory m_Begin;
    Motion m_Motion;
    Seconds m_MotionLength{};
    Seconds m_PassLength{};
    Seconds m_StartInParent{};
    Ease m_Ease = Ease::OutQuad;
    bool m_Relative = false;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    std::function<void()> m_OnComplete;
    std::vector<Tween> m_Children;
    std::optional<Seconds> m_Time;
    Seconds m_PassTime{};
    double m_Pass = 0;
    bool m_MotionDone = false;
};

} // namespace Pipstone
