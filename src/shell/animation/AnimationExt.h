#pragma once

#include "base/Clock.h"
#include "engine/SceneObject.h"

namespace Pipstone {

/// Moves that belong to no component, and so go on across scenes.
class AnimationExt {
public:
    /// Moves the object at an even speed to a point of the canvas, where it arrives after `delay`. When the object is
    /// hidden or destroyed on the way, it stops and `onComplete` is not called.
    static void MoveTowards(Ref<SceneObject> target, Vec2 to, Seconds delay, std::function<void()> onComplete = {});

    static bool ApproximatelyVector(Vec2 a, Vec2 b);
};

} // namespace Pipstone
