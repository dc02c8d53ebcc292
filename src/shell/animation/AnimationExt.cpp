/*
 * Moves an object across the canvas a step per frame, in a task that belongs to the application.
 * MoveTowards starts it, and Move ends it on arrival or once the object is inactive or gone.
 */
#include "shell/animation/AnimationExt.h"

#include "base/Task.h"

namespace Pipstone {
namespace {

Task<> Move(Ref<SceneObject> target, Vec2 to, Seconds delay, std::function<void()> onComplete)
{
    const Seconds arrival = Clock::GameTime() + delay;
    const float distance = target ? (to - target->CanvasPosition()).Length() : 0;
    while (target && target->IsActive()) {
        const Vec2 position = target->CanvasPosition();
        if (delay <= 0s || Clock::GameTime() > arrival || AnimationExt::ApproximatelyVector(position, to)) {
            target->SetCanvasPosition(to);
            if (onComplete) {
                onComplete();
            }
            co_return;
        }
        const Vec2 way = to - position;
        const float step = distance * static_cast<float>(Clock::DeltaTime() / delay);
        // With 100 units to cover in 2 seconds, a frame of 0.02 seconds moves 1 unit. The cap
        // keeps the object from passing the goal when a frame is long.
        target->SetCanvasPosition(position + (way * std::min(step / way.Length(), 1.0F)));
        co_await NextFrame();
    }
}

} // namespace

void AnimationExt::MoveTowards(Ref<SceneObject> target, Vec2 to, Seconds delay, std::function<void()> onComplete)
{
    ApplicationTasks().Run(Move(std::move(target), to, delay, std::move(onComplete)));
}

bool AnimationExt::ApproximatelyVector(Vec2 a, Vec2 b)
{
    constexpr float Tolerance = 0.01F;
    return std::abs(a.X - b.X) < Tolerance && std::abs(a.Y - b.Y) < Tolerance;
}

} // namespace Pipstone
