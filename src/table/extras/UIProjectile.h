#pragma once

#include "framework/essentials/Recycler.h"

namespace Pipstone {

/// A tomato, an egg or a rose: a second in the air, a second as a splash, and back to the pool.
class UIProjectile final : public PoolingObject {
public:
    void Launch(Ref<SceneObject> target);

private:
    Task<> FlyAndSplash(Vec2 canvasTarget);

    Ref<SceneObject> m_Projectile = Bind("Projectile");
    Ref<SceneObject> m_Splash = Bind("Splash");
};

} // namespace Pipstone
