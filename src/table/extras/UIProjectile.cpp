/*
 * Shows the projectile in flight, swaps it for the splash on landing and recycles the object a
 * second later.
 */
#include "table/extras/UIProjectile.h"

#include "table/Factory.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UIProjectile);

void UIProjectile::Launch(Ref<SceneObject> target)
{
    m_Projectile->SetActive(true);
    m_Splash->SetActive(false);
    // The target's position is read once; later movement is not followed.
    Run(FlyAndSplash(target->CanvasPosition()));
}

Task<> UIProjectile::FlyAndSplash(Vec2 canvasTarget)
{
    co_await Tween::MoveOnCanvas(Object(), canvasTarget, 1s).SetEase(Ease::InOutSine);
    m_Projectile->SetActive(false);
    m_Splash->SetActive(true);
    co_await Delay(1s);
    Factory::Recycle(this);
}

} // namespace Pipstone
